// ReadNumber on arbitrary UTF-16 text; NumberText, FormatFixed (every
// pattern), the read-back, FieldText and narrowing on arbitrary doubles and
// singles. The doubles come both from raw bytes (every bit pattern, NaNs and
// subnormals included) and from the text itself, so decimal seeds such as
// "1.0005" or "2.4496" steer the rounding boundaries.
//
// Each text is checked against its grammar and against the exact decimal
// expansion of the binary value.
//
// An input is one case, so that libFuzzer's coverage tells the cases apart
// and each run stays short. The first byte says how the rest is read:
//   0x01  a double, the next 8 bytes (every bit pattern);
//   0x02  a single, the next 4 bytes;
//   0x03  a text of UTF-16 units, little-endian pairs (a trailing odd byte is
//         a unit of its own);
// any other first byte: the whole input is a text, byte by byte (Latin-1), so
// that readable seeds such as "1.0005" or "2.4496" are number texts and steer
// the rounding boundaries.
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
#include "tests/formulas/exact_decimal.h"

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

// The texts and numbers the conventions must give, from the exact decimal
// expansion (tests/formulas/exact_decimal.h), which shares no conversion with
// the code under test.
reference::SignificantDecimal Rounded(double x, int significant) {
  return reference::RoundToSignificant(reference::ExactExpansion(x), significant);
}

// Positional below 10^significant, "1.5E+15" style from there on.
std::u16string ExpectedNumberText(double x, int significant) {
  return std::isfinite(x) ? Widen(reference::PlainText(Rounded(x, significant), significant - 1))
                          : u"";
}

// 15 digits, then half away from zero at `decimals`.
std::u16string ExpectedFixed(double x, int decimals) {
  return Widen(reference::FixedText(Rounded(x, 15), decimals));
}

// x taken to `significant` digits and read back.
double ToSignificantDigits(double x, int significant) {
  return reference::NearestDouble(Rounded(x, significant));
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
    Check(text == ExpectedNumberText(x, 15), "NumberText digits", text);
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
  const auto widened = static_cast<double>(x);
  Check(text == ExpectedNumberText(widened, 7), "NumberText digits (single)", text);
  Check(SameNumber(ReadNumber(text), ToSignificantDigits(widened, 7)),
        "single through its 7 digits", text);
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
  // The number it reads is where the rounding boundaries lie. Its negation
  // is left to the fuzzer, which puts a '-' in front as readily.
  CheckDouble(number);
}

}  // namespace
}  // namespace wiretools::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wiretools;
  using namespace wiretools::fuzz;

  ByteReader reader(data, size);
  switch (size == 0 ? 0 : data[0]) {
    case 0x01:
      reader.Byte();
      CheckDouble(reader.Double());
      break;
    case 0x02:
      reader.Byte();
      CheckSingle(reader.Float());
      break;
    case 0x03: {
      std::u16string units;
      for (std::size_t i = 1; i < size; i += 2) {
        const unsigned high = i + 1 < size ? data[i + 1] : 0U;
        units += static_cast<char16_t>(data[i] | (high << 8));
      }
      CheckText(units);
      break;
    }
    default:
      CheckText(std::u16string(data, data + size));
  }

  Check(FormatFixed(Value(), Pattern::Thousandths).empty(), "FormatFixed of empty");
  Check(ReadBackAt15Digits(Value()) == 0, "read-back of empty");
  return 0;
}
