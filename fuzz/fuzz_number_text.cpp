// ReadNumber on arbitrary UTF-16 text; NumberText, FormatFixed (every
// pattern), the read-back, FieldText and narrowing on arbitrary doubles and
// singles. The doubles come both from raw bytes (every bit pattern, NaNs and
// subnormals included) and from the text itself, so decimal seeds such as
// "1.0005" or "2.4496" steer the rounding boundaries.
//
// Each text is checked against its grammar and against an independent
// decimal model built on std::to_chars, which rounds to nearest with ties to
// even on the exact binary value.
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "formulas/value.h"
#include "fuzz/fuzz_support.h"

namespace wiretools::fuzz {
namespace {

constexpr std::array<Pattern, 5> kPatterns{Pattern::Whole, Pattern::Tenths, Pattern::Hundredths,
                                           Pattern::Thousandths, Pattern::Millionths};

// The number ReadNumber must give: the accepted prefix rebuilt as ASCII and
// converted by the C library (the "C" locale, so '.' is the point).
double ExpectedReadNumber(std::u16string_view text) {
  std::u16string kept;
  for (char16_t c : text) {
    if (c != u' ' && c != u'\t' && c != u'\n') {
      kept += c;
    }
  }
  std::string ascii;
  std::size_t i = 0;
  if (i < kept.size() && (kept[i] == u'+' || kept[i] == u'-')) {
    ascii += static_cast<char>(kept[i++]);
  }
  bool anyDigit = false;
  bool point = false;
  for (; i < kept.size(); ++i) {
    if (IsDigit(kept[i])) {
      anyDigit = true;
    } else if (kept[i] == u'.' && !point) {
      point = true;
    } else {
      break;
    }
    ascii += static_cast<char>(kept[i]);
  }
  if (!anyDigit) {
    return 0;
  }
  if (i < kept.size() && (kept[i] == u'E' || kept[i] == u'e')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < kept.size() && (kept[j] == u'+' || kept[j] == u'-')) {
      exponent += static_cast<char>(kept[j++]);
    }
    const std::size_t digitsFrom = j;
    while (j < kept.size() && IsDigit(kept[j])) {
      exponent += static_cast<char>(kept[j++]);
    }
    if (j > digitsFrom) {
      ascii += exponent;
    }
  }
  return std::strtod(ascii.c_str(), nullptr);
}

// The decimal digits and exponent of x at `significant` digits:
// x ~ digits[0].digits[1..] x 10^exponent.
template <typename Number>
void Decimal(Number x, int significant, std::string& digits, int& exponent, bool& negative) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x,
                                    std::chars_format::scientific, significant - 1);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  negative = text.front() == '-';
  if (negative) {
    text.remove_prefix(1);
  }
  const std::size_t e = text.find('e');
  digits.clear();
  for (char c : text.substr(0, e)) {
    if (c != '.') {
      digits += c;
    }
  }
  exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
}

template <typename Number>
std::u16string ExpectedNumberText(Number x, int significant, int positionalBelow) {
  if (!std::isfinite(x)) {
    return u"";
  }
  if (x == 0) {
    return u"0";
  }
  std::string digits;
  int exponent = 0;
  bool negative = false;
  Decimal(x, significant, digits, exponent, negative);
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
  }
  std::string text = negative ? "-" : "";
  if (exponent >= -4 && exponent < positionalBelow) {
    if (exponent >= 0) {
      const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= integerDigits) {
        text += digits + std::string(integerDigits - digits.size(), '0');
      } else {
        text += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
      }
    } else {
      text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
  } else {
    text += digits.substr(0, 1);
    if (digits.size() > 1) {
      text += "." + digits.substr(1);
    }
    char exponentText[8];
    std::snprintf(exponentText, sizeof exponentText, "E%c%02d", exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    text += exponentText;
  }
  return Widen(text);
}

// FormatFixed by hand: 15 digits, then half away from zero at `decimals`.
std::u16string ExpectedFixed(double x, int decimals) {
  if (!std::isfinite(x)) {
    return u"";
  }
  std::string digits;  // 15 digits standing for digits x 10^(exponent - 14)
  int exponent = 0;
  bool negative = false;
  Decimal(x, 15, digits, exponent, negative);
  const int scale = 14 - exponent;  // decimals the 15 digits carry
  std::string kept;                 // the result's digits, standing for kept x 10^-decimals
  if (scale <= decimals) {
    kept = digits + std::string(static_cast<std::size_t>(decimals - scale), '0');
  } else {
    const int cut = scale - decimals;
    if (cut <= 15) {
      kept = digits.substr(0, static_cast<std::size_t>(15 - cut));
      const bool up = digits[static_cast<std::size_t>(15 - cut)] >= '5';
      if (up) {
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0 && kept[static_cast<std::size_t>(i)] == '9'; --i) {
          kept[static_cast<std::size_t>(i)] = '0';
        }
        if (i < 0) {
          kept.insert(kept.begin(), '1');
        } else {
          ++kept[static_cast<std::size_t>(i)];
        }
      }
    }
  }
  const std::size_t firstNonZero = kept.find_first_not_of('0');
  kept = firstNonZero == std::string::npos ? "" : kept.substr(firstNonZero);
  const bool zero = kept.empty();
  const auto width = static_cast<std::size_t>(decimals) + 1;
  if (kept.size() < width) {
    kept.insert(0, width - kept.size(), '0');
  }
  std::string text = negative && !zero ? "-" : "";
  const std::size_t integerDigits = kept.size() - static_cast<std::size_t>(decimals);
  text += kept.substr(0, integerDigits);
  if (decimals > 0) {
    text += "." + kept.substr(integerDigits);
  }
  return Widen(text);
}

// Nearest single, ties to even; beyond the single range infinity, except
// what still rounds to FLT_MAX.
float ExpectedNarrow(double x) {
  constexpr double kFloatMax = std::numeric_limits<float>::max();
  // FLT_MAX plus half its unit in the last place: from here on (the tie
  // included, FLT_MAX being odd) the nearest single is infinity.
  const double overflowFrom = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
  if (std::isnan(x)) {
    return std::numeric_limits<float>::quiet_NaN();
  }
  if (std::fabs(x) >= overflowFrom) {
    return std::copysign(std::numeric_limits<float>::infinity(),
                         static_cast<float>(x > 0 ? 1 : -1));
  }
  if (std::fabs(x) > kFloatMax) {
    return x > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
  }
  return static_cast<float>(x);
}

bool SameNumber(double a, double b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

void CheckDouble(double x) {
  const std::u16string text = NumberText(x);
  if (!std::isfinite(x)) {
    Check(text.empty(), "NumberText of a non-finite number is empty", text);
  } else {
    Check(IsNumberText(text, 15), "NumberText grammar", text);
    Check(text == ExpectedNumberText(x, 15, 15), "NumberText digits", text);
  }
  Check(FieldText(Value(x)) == text, "FieldText of a number is its NumberText", text);

  // The read-back is the number taken to 15 digits; a non-finite number reads
  // back as itself.
  const double readBack = ReadBackAt15Digits(Value(x));
  const double expectedBack = std::isfinite(x) ? ToSignificantDigits(x, 15) : x;
  Check(SameNumber(readBack, expectedBack), "read-back is x to 15 digits", text);
  if (std::isfinite(x)) {
    Check(SameNumber(ReadNumber(text), expectedBack), "ReadNumber(NumberText(x))", text);
  }

  for (Pattern pattern : kPatterns) {
    const int decimals = static_cast<int>(pattern);
    const std::u16string fixed = FormatFixed(Value(x), pattern);
    if (!std::isfinite(x)) {
      Check(fixed.empty(), "FormatFixed of a non-finite number is empty", fixed);
      continue;
    }
    Check(IsFixedText(fixed, decimals), "FormatFixed grammar", fixed);
    Check(fixed == ExpectedFixed(x, decimals), "FormatFixed digits", fixed);
    // Formatting its own text again changes nothing, as long as the text
    // still reads as a finite number (15 digits of DBL_MAX do not).
    if (std::isfinite(ReadNumber(fixed))) {
      Check(FormatFixed(Value(fixed), pattern) == fixed, "FormatFixed of its own text", fixed);
    }
  }

  const float narrowed = Narrow(x);
  Check(SameNumber(static_cast<double>(narrowed), static_cast<double>(ExpectedNarrow(x))),
        "Narrow is the nearest single", text);
}

void CheckSingle(float x) {
  const std::u16string text = NumberText(x);
  if (!std::isfinite(x)) {
    Check(text.empty(), "NumberText of a non-finite single is empty", text);
    return;
  }
  Check(IsNumberText(text, 7), "NumberText grammar (single)", text);
  Check(text == ExpectedNumberText(x, 7, 7), "NumberText digits (single)", text);
  Check(SameNumber(ReadNumber(text), ToSignificantDigits(x, 7)), "single through its 7 digits",
        text);
}

void CheckText(const std::u16string& text) {
  const double number = ReadNumber(text);
  Check(SameNumber(number, ExpectedReadNumber(text)), "ReadNumber", text);
  Check(FieldText(Value(text)) == text, "FieldText of a text is the text", text);
  Check(SameNumber(ReadBackAt15Digits(Value(text)), number), "read-back of a text", text);
  // Whatever a text holds, formatting it gives a well-formed text or none.
  for (Pattern pattern : kPatterns) {
    const std::u16string fixed = FormatFixed(Value(text), pattern);
    Check(fixed.empty() || IsFixedText(fixed, static_cast<int>(pattern)),
          "FormatFixed of a text: grammar", fixed);
  }
  CheckDouble(number);
  CheckDouble(-number);
}

}  // namespace
}  // namespace wiretools::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wiretools;
  using namespace wiretools::fuzz;

  // The whole input as UTF-16 units (a trailing odd byte is a unit of its own).
  std::u16string units;
  for (std::size_t i = 0; i < size; i += 2) {
    const unsigned high = i + 1 < size ? data[i + 1] : 0U;
    units += static_cast<char16_t>(data[i] | (high << 8));
  }
  CheckText(units);
  // The same bytes as Latin-1, so that ASCII seeds are readable number texts.
  CheckText(std::u16string(data, data + size));

  ByteReader reader(data, size);
  while (reader.Remaining() >= 8) {
    CheckDouble(reader.Double());
  }
  ByteReader singles(data, size);
  while (singles.Remaining() >= 4) {
    CheckSingle(singles.Float());
  }

  Check(FormatFixed(Value(), Pattern::Thousandths).empty(), "FormatFixed of empty");
  Check(ReadBackAt15Digits(Value()) == 0, "read-back of empty");
  return 0;
}
