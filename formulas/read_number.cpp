#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>

#include "formulas/decimal_digits.h"
#include "formulas/value.h"

namespace wiretools {
namespace {

// Exact halfway points between doubles need at most 767 significant digits;
// keeping 800 and a sticky digit for anything dropped keeps rounding exact.
constexpr int kKeptDigits = 800;
// Decimal exponents beyond these are far outside the double range.
constexpr std::int64_t kOverflowExponent = 400;
constexpr std::int64_t kUnderflowExponent = -400;
constexpr std::int64_t kExponentCap = 1'000'000'000;
constexpr int kExactDigits = 15;

bool IsDropped(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n';
}
bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// Walks the text with blanks, tabs and line feeds dropped wherever they stand.
class Cursor {
 public:
  explicit Cursor(std::u16string_view text) : text_(text) { Skip(); }
  bool AtEnd() const { return pos_ >= text_.size(); }
  std::size_t Position() const { return pos_; }
  void MoveTo(std::size_t pos) {
    pos_ = pos;
    Skip();
  }
  char16_t Peek() const { return AtEnd() ? u'\0' : text_[pos_]; }
  void Advance() {
    ++pos_;
    Skip();
  }

 private:
  void Skip() {
    while (pos_ < text_.size() && IsDropped(text_[pos_])) {
      ++pos_;
    }
  }
  std::u16string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

double ReadNumber(std::u16string_view text) {
  Cursor cursor(text);
  bool negative = false;
  if (cursor.Peek() == u'+' || cursor.Peek() == u'-') {
    negative = cursor.Peek() == u'-';
    cursor.Advance();
  }

  // The mantissa as 0.d1d2d3... x 10^pointExponent.
  // Filled only as far as the digits go: no need to clear it on every call.
  std::array<char, kKeptDigits + 32> buffer;  // NOLINT(cppcoreguidelines-pro-type-member-init)
  buffer[0] = '0';
  buffer[1] = '.';
  int kept = 0;
  std::uint64_t mantissa = 0;  // the first kept digits as an integer, while they fit
  bool sticky = false;
  bool anyDigit = false;
  bool seenPoint = false;
  std::int64_t pointExponent = 0;
  // One pass over the digits; blanks between them are dropped on the way.
  std::size_t pos = cursor.Position();
  for (; pos < text.size() && kept < kKeptDigits; ++pos) {
    const char16_t c = text[pos];
    if (IsDigit(c)) {
      anyDigit = true;
      if (kept == 0 && c == u'0') {
        // A leading zero only moves the point.
        if (seenPoint) {
          --pointExponent;
        }
        continue;
      }
      buffer[2 + static_cast<std::size_t>(kept)] = static_cast<char>(c);
      if (kept < kExactDigits) {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - u'0');
      }
      ++kept;
      if (!seenPoint) {
        ++pointExponent;
      }
    } else if (c == u'.' && !seenPoint) {
      seenPoint = true;
    } else if (!IsDropped(c)) {
      break;
    }
  }
  // Digits beyond the kept ones only tell whether anything non-zero follows
  // and, before the point, how far the point moves.
  unsigned nonZero = 0;
  std::size_t integerDigits = 0;
  for (; pos < text.size(); ++pos) {
    const char16_t c = text[pos];
    const unsigned digit = static_cast<unsigned>(c) - u'0';
    if (digit < 10) {
      nonZero |= digit;
      integerDigits += seenPoint ? 0 : 1;
    } else if (c == u'.' && !seenPoint) {
      seenPoint = true;
    } else if (!IsDropped(c)) {
      break;
    }
  }
  sticky = nonZero != 0;
  pointExponent +=
      static_cast<std::int64_t>(std::min(integerDigits, static_cast<std::size_t>(kExponentCap)));
  cursor.MoveTo(pos);
  if (!anyDigit) {
    return 0.0;
  }

  std::int64_t exponent = 0;
  if (cursor.Peek() == u'E' || cursor.Peek() == u'e') {
    cursor.Advance();
    bool exponentNegative = false;
    if (cursor.Peek() == u'+' || cursor.Peek() == u'-') {
      exponentNegative = cursor.Peek() == u'-';
      cursor.Advance();
    }
    while (IsDigit(cursor.Peek())) {
      if (exponent < kExponentCap) {
        exponent = exponent * 10 + (cursor.Peek() - u'0');
      }
      cursor.Advance();
    }
    if (exponentNegative) {
      exponent = -exponent;
    }
  }
  if (kept == 0) {
    return 0.0;
  }

  const std::int64_t decimalExponent = pointExponent + exponent;
  const double infinity = std::numeric_limits<double>::infinity();
  if (decimalExponent > kOverflowExponent) {
    return negative ? -infinity : infinity;
  }
  if (decimalExponent < kUnderflowExponent) {
    return negative ? -0.0 : 0.0;
  }

  // Up to 15 digits are an exact double, and so is 10^22: one multiplication
  // or division of the two is the nearest double to the decimal.
  const std::int64_t scale = decimalExponent - kept;
  if (kept <= kExactDigits && !sticky && scale >= -22 && scale <= 22) {
    const double digits = static_cast<double>(mantissa);
    const double power = detail::kExactPowers[static_cast<std::size_t>(scale < 0 ? -scale : scale)];
    const double magnitude = scale < 0 ? digits / power : digits * power;
    return negative ? -magnitude : magnitude;
  }

  std::size_t length = 2 + static_cast<std::size_t>(kept);
  if (sticky) {
    buffer[length++] = '1';
  }
  buffer[length++] = 'e';
  const auto [end, ec] =
      std::to_chars(buffer.data() + length, buffer.data() + buffer.size(), decimalExponent);
  (void)ec;  // the buffer always has room for the exponent
  double magnitude = 0.0;
  const auto parsed = std::from_chars(buffer.data(), end, magnitude);
  if (parsed.ec == std::errc::result_out_of_range) {
    magnitude = decimalExponent > 0 ? infinity : 0.0;
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace wiretools
