// The tagged value the conductor formulas take and give, and the number/text
// conventions through which field texts become numbers and numbers become texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace wiretools {

// Empty, a number (IEEE-754 double) or a text (UTF-16).
// Empty counts as 0 in arithmetic and shows as the empty text.
class Value {
 public:
  Value() = default;
  Value(double number) : content_(number) {}  // NOLINT(google-explicit-constructor)
  // The 16-bit factors 1 and 1000 callers pass behave exactly as doubles.
  Value(int number)
      : content_(static_cast<double>(number)) {}             // NOLINT(google-explicit-constructor)
  Value(std::u16string text) : content_(std::move(text)) {}  // NOLINT(google-explicit-constructor)
  Value(const char16_t* text) : content_(std::u16string(text)) {}  // NOLINT

  bool IsEmpty() const { return std::holds_alternative<std::monostate>(content_); }
  bool IsNumber() const { return std::holds_alternative<double>(content_); }
  bool IsText() const { return std::holds_alternative<std::u16string>(content_); }

  // Precondition: IsNumber() / IsText().
  double Number() const { return std::get<double>(content_); }
  const std::u16string& Text() const { return std::get<std::u16string>(content_); }

  friend bool operator==(const Value&, const Value&) = default;

 private:
  std::variant<std::monostate, double, std::u16string> content_;
};

// The fixed-decimal patterns FormatFixed knows; the enumerator's value is the
// count of decimals written. Its type bounds that count, and with it the room
// FormatFixed's texts are built in.
enum class Pattern : std::uint8_t {
  Whole = 0,        // "0"
  Tenths = 1,       // "0.0"
  Hundredths = 2,   // "0.00"
  Thousandths = 3,  // "0.000"
  Millionths = 6,   // "0.000000"
};

// Four readers turn a text or a Value into a double. They differ only in the
// rounding they apply on the way:
//   ReadNumber          none: the double nearest to the number the text holds
//   UnroundedNumber     none: a Value's number as it is, a text's ReadNumber
//   ReadBackAt15Digits  a number taken to 15 significant digits, as its field text
//   ReadBackAt7Digits   a single-precision number taken to 7 significant digits
// (the model's ReadNumber(Field) is ReadNumber of the field's text).

// Leading decimal number of a field text after dropping spaces, tabs and line
// feeds: [sign] digits with at most one '.', [E|e [sign] digits]. Stops at the
// first other character; no digit at all reads as 0. '.' is the decimal point
// whatever the locale. Beyond the double range it gives +-infinity.
double ReadNumber(std::u16string_view text);

// At most 15 significant digits, no trailing zeros, positional for
// 1E-4 <= |x| < 1E15 and "1.5E+15" style otherwise. Not finite: empty text.
std::u16string NumberText(double x);
// The same with 7 significant digits and positional up to 1E7.
std::u16string NumberText(float x);

// The number to 15 significant digits, rounded half away from zero to the
// pattern's decimals. Empty gives the empty text; a text is formatted as the
// number it holds (so formatting a result again rounds twice). A number that
// is not finite gives the empty text.
std::u16string FormatFixed(const Value& value, Pattern pattern);

// What a field shows for a value: empty -> "", text unchanged, number -> NumberText.
std::u16string FieldText(const Value& value);

// The number a field showing the value would read as: ReadNumber(FieldText(v)),
// that is a number taken to 15 significant digits; a text reads as ReadNumber.
// A number that is not finite reads back as itself, so an overflow stays an
// overflow instead of turning into the 0 its empty text would read as.
double ReadBackAt15Digits(const Value& value);

// The read-back of a single-precision number: through its 7-digit text.
// Not finite: the number itself.
double ReadBackAt7Digits(float x);

// The value as an operand of arithmetic, unrounded: empty 0, a number itself,
// a text the number it holds.
double UnroundedNumber(const Value& value);

// base raised to exponent, as one IEEE operation: the double nearest to the
// exact power where that is known exactly (a square is base * base, a power
// of 0.5 the square root), the math library's pow otherwise. The library's pow
// misrounds some exact ties of squares, and compilers replace pow(x, 2) by
// x * x only when optimising, so both are pinned here.
double RaisedTo(double base, double exponent);

// Value arithmetic; the results of the first three are numbers.
Value Multiply(const Value& left, const Value& right);
Value Divide(const Value& left, const Value& right);
Value Power(const Value& base, const Value& exponent);
// FieldText(left) followed by FieldText(right).
Value Concatenate(const Value& left, const Value& right);

// Nearest single-precision number (ties to even); beyond the single range
// +-infinity, never undefined behaviour.
float Narrow(double x);

}  // namespace wiretools
