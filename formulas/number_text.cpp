#include <cmath>
#include <string>

#include "formulas/decimal_digits.h"
#include "formulas/value.h"

namespace wiretools {
namespace {

using detail::DecimalDigits;
using detail::ToSignificant;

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
template <typename Floating>
std::u16string PlainText(Floating x, int significant, int positionalLimit) {
  if (!std::isfinite(x)) {
    return {};
  }
  if (x == 0) {
    return u"0";
  }
  const DecimalDigits d = ToSignificant(x, significant);
  std::u16string out;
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
    return out;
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
  for (char c : std::to_string(magnitude)) {
    out += Wide(c);
  }
  return out;
}

}  // namespace

std::u16string NumberText(double x) {
  return PlainText(x, 15, 15);
}

std::u16string NumberText(float x) {
  return PlainText(x, 7, 7);
}

std::u16string FormatFixed(const Value& value, Pattern pattern) {
  if (value.IsEmpty()) {
    return {};
  }
  const double x = AsNumber(value);
  if (!std::isfinite(x)) {
    return {};
  }
  const int decimals = static_cast<int>(pattern);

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

  std::u16string out;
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
  return out;
}

}  // namespace wiretools
