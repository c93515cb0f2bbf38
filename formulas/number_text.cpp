#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include "formulas/decimal_digits.h"
#include "formulas/value.h"

namespace wiretools {
namespace {

using detail::DecimalDigits;
using detail::ToSignificant;

// The longest text of each shape, worked out from its parts: a builder's
// room follows from what it builds, never from a count in a comment.

// The integer digits of the largest finite double, 1.8E+308.
constexpr std::size_t kLargestIntegerDigits =
    static_cast<std::size_t>(std::numeric_limits<double>::max_exponent10) + 1;
// The digits of a decimal exponent of a finite double (E-324 to E+308).
constexpr std::size_t kExponentDigits = 3;
// The digits of the 15-digit integer of ScaleExactly, which may carry to 10^15.
constexpr std::size_t kScaledDigits = 16;
// The most decimals a pattern can ask for: the range of its type, so that
// every pattern there is, or is added, fits the builders below.
constexpr int kMostDecimals = std::numeric_limits<std::underlying_type_t<Pattern>>::max();

// NumberText with `significant` digits, positional while the decimal
// exponent lies in [-4, positionalLimit): the longest of "-ddd.ddd",
// "-0.000ddd" and "-d.dddE+ddd".
constexpr std::size_t PlainTextLength(int significant, int positionalLimit) {
  const auto digits = static_cast<std::size_t>(significant);
  const auto integerDigits = static_cast<std::size_t>(positionalLimit);
  const std::size_t positional = 1 + (digits > integerDigits ? digits : integerDigits) + 1;
  const std::size_t small = 1 + 2 + 3 + digits;
  const std::size_t exponent = 1 + digits + 1 + 2 + kExponentDigits;
  std::size_t longest = positional > small ? positional : small;
  return longest > exponent ? longest : exponent;
}

// FormatFixed's text at `decimals` places: a sign, the integer digits, a
// point and the decimals; integerDigits is the most the number can have.
constexpr std::size_t FixedTextLength(std::size_t integerDigits, int decimals) {
  return 1 + integerDigits + 1 + static_cast<std::size_t>(decimals);
}

// Builds a text on the stack and makes the string once, so that a short
// result stays in the string's own buffer without a heap allocation. Its
// room is the longest text of the shape it builds; the count comes first, so
// that a write past the end leaves the object and the sanitizers see it.
template <std::size_t Capacity>
class TextBuilder {
 public:
  TextBuilder& operator+=(char16_t c) {
    assert(length_ < Capacity);
    units_[length_++] = c;
    return *this;
  }
  std::u16string Str() const { return std::u16string(units_.data(), length_); }

 private:
  std::size_t length_ = 0;
  std::array<char16_t, Capacity> units_;
};

char16_t Wide(char c) {
  return static_cast<char16_t>(c);
}

// Digit of the given decimal place (10^place), '0' outside the digits.
char16_t DigitAt(const DecimalDigits& d, int place) {
  const int index = d.exponent - place;
  return index >= 0 && index < d.count ? Wide(d.digits[static_cast<std::size_t>(index)]) : u'0';
}

// Plain text of a number with `significant` digits, positional while the
// decimal exponent lies in [-4, positionalLimit).
template <int significant, int positionalLimit, typename Floating>
std::u16string PlainText(Floating x) {
  static_assert(static_cast<std::size_t>(significant) <=
                std::tuple_size_v<decltype(DecimalDigits::digits)>);
  if (!std::isfinite(x)) {
    return {};
  }
  if (x == 0) {
    return u"0";
  }
  const DecimalDigits d = ToSignificant(static_cast<double>(x), significant);
  TextBuilder<PlainTextLength(significant, positionalLimit)> out;
  if (d.negative) {
    out += u'-';
  }
  if (d.exponent >= -4 && d.exponent < positionalLimit) {
    const int lastPlace = d.exponent - d.count + 1;
    for (int place = d.exponent > 0 ? d.exponent : 0; place >= 0; --place) {
      out += DigitAt(d, place);
    }
    if (lastPlace < 0) {
      out += u'.';
      for (int place = -1; place >= lastPlace; --place) {
        out += DigitAt(d, place);
      }
    }
    return out.Str();
  }
  out += Wide(d.digits[0]);
  if (d.count > 1) {
    out += u'.';
    for (int i = 1; i < d.count; ++i) {
      out += Wide(d.digits[static_cast<std::size_t>(i)]);
    }
  }
  out += u'E';
  out += d.exponent < 0 ? u'-' : u'+';
  const int magnitude = std::abs(d.exponent);
  if (magnitude < 10) {
    out += u'0';
  }
  std::array<char, 8> exponentDigits{};
  const auto written = std::to_chars(exponentDigits.data(),
                                     exponentDigits.data() + exponentDigits.size(), magnitude);
  for (const char* p = exponentDigits.data(); p < written.ptr; ++p) {
    out += Wide(*p);
  }
  return out.Str();
}

constexpr std::array<std::uint64_t, 17> kPowersOfTen{1,
                                                     10,
                                                     100,
                                                     1000,
                                                     10000,
                                                     100000,
                                                     1000000,
                                                     10000000,
                                                     100000000,
                                                     1000000000,
                                                     10000000000,
                                                     100000000000,
                                                     1000000000000,
                                                     10000000000000,
                                                     100000000000000,
                                                     1000000000000000,
                                                     10000000000000000};

// The 15-digit integer n x 10^-scale rounded half away from zero to
// `decimals` places, in whole-number arithmetic.
std::u16string FixedFromScaled(const detail::ScaledDecimal& scaled, bool negative, int decimals) {
  // n's digits, then zeros up to the decimals.
  std::array<char, kScaledDigits + static_cast<std::size_t>(kMostDecimals)>
      digits;  // NOLINT(cppcoreguidelines-pro-type-member-init)
  std::size_t length = 0;
  bool zero = false;
  if (scaled.scale > decimals) {
    const int dropped = scaled.scale - decimals;
    std::uint64_t kept = 0;
    // n < 10^16, so dropping 17 or more digits leaves less than a tenth of a half.
    if (dropped <= 16) {
      const std::uint64_t unit = kPowersOfTen[static_cast<std::size_t>(dropped)];
      kept = scaled.n / unit;
      if (2 * (scaled.n % unit) >= unit) {
        ++kept;
      }
    }
    zero = kept == 0;
    length = static_cast<std::size_t>(
        std::to_chars(digits.data(), digits.data() + digits.size(), kept).ptr - digits.data());
  } else {
    length = static_cast<std::size_t>(
        std::to_chars(digits.data(), digits.data() + digits.size(), scaled.n).ptr - digits.data());
    for (int i = scaled.scale; i < decimals; ++i) {
      digits[length++] = '0';
    }
  }

  // digits x 10^-decimals
  const auto fraction = static_cast<std::size_t>(decimals);
  TextBuilder<FixedTextLength(kScaledDigits, kMostDecimals)> out;
  if (negative && !zero) {
    out += u'-';
  }
  if (length > fraction) {
    for (std::size_t i = 0; i < length - fraction; ++i) {
      out += Wide(digits[i]);
    }
  } else {
    out += u'0';
  }
  if (fraction > 0) {
    out += u'.';
    for (std::size_t i = length; i < fraction; ++i) {
      out += u'0';
    }
    for (std::size_t i = length > fraction ? length - fraction : 0; i < length; ++i) {
      out += Wide(digits[i]);
    }
  }
  return out.Str();
}

}  // namespace

std::u16string NumberText(double x) {
  return PlainText<15, 15>(x);
}

std::u16string NumberText(float x) {
  return PlainText<7, 7>(x);
}

std::u16string FormatFixed(const Value& value, Pattern pattern) {
  if (value.IsEmpty()) {
    return {};
  }
  const double x = UnroundedNumber(value);
  if (!std::isfinite(x)) {
    return {};
  }
  const int decimals = static_cast<int>(pattern);
  if (const auto scaled = detail::ScaleExactly(std::fabs(x), 15)) {
    return FixedFromScaled(*scaled, x < 0, decimals);
  }

  // The 15-digit decimal form, then rounded half away from zero at 10^-decimals.
  DecimalDigits d;
  bool zero = x == 0;
  if (!zero) {
    d = ToSignificant(x, 15);
    const int kept = d.exponent + decimals + 1;  // digits at places >= 10^-decimals
    if (kept < d.count) {
      const bool up = kept >= 0 && d.digits[static_cast<std::size_t>(kept)] >= '5';
      d.count = kept > 0 ? kept : 0;
      if (up) {
        int i = d.count - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
          d.digits[static_cast<std::size_t>(i)] = '0';
          --i;
        }
        if (i >= 0) {
          ++d.digits[static_cast<std::size_t>(i)];
        } else {
          // Carry past the first digit: 9.99 -> 10.0, or 0.0006 -> 0.001.
          for (int j = d.count; j > 0; --j) {
            d.digits[static_cast<std::size_t>(j)] = d.digits[static_cast<std::size_t>(j - 1)];
          }
          d.digits[0] = '1';
          ++d.count;
          d.exponent = kept > 0 ? d.exponent + 1 : -decimals;
        }
      }
    }
    zero = d.count == 0;
  }

  TextBuilder<FixedTextLength(kLargestIntegerDigits, kMostDecimals)> out;
  // A number that rounds to zero shows without a sign.
  if (!zero && d.negative) {
    out += u'-';
  }
  for (int place = !zero && d.exponent > 0 ? d.exponent : 0; place >= 0; --place) {
    out += zero ? u'0' : DigitAt(d, place);
  }
  if (decimals > 0) {
    out += u'.';
    for (int place = -1; place >= -decimals; --place) {
      out += zero ? u'0' : DigitAt(d, place);
    }
  }
  return out.Str();
}

}  // namespace wiretools
