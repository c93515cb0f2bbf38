#include "formulas/decimal_digits.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>

namespace wiretools::detail {
std::optional<ScaledDecimal> ScaleExactly(double magnitude, int significant) {
  const double low = kExactPowers[static_cast<std::size_t>(significant - 1)];
  const double high = kExactPowers[static_cast<std::size_t>(significant)];
  // magnitude lies in [2^b, 2^(b+1)), so its decimal exponent is floor(b log10 2)
  // or one more; 78913 / 2^18 is log10 2 closely enough for |b| < 1700.
  const auto biased = static_cast<int>((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7FF);
  if (biased == 0) {
    return std::nullopt;  // subnormal: far outside the exact range anyway
  }
  const int binaryExponent = biased - 1023;
  int decimalExponent = (binaryExponent * 78913) >> 18;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int scale = significant - 1 - decimalExponent;
    if (scale < 0 || scale > 22) {
      return std::nullopt;
    }
    const double power = kExactPowers[static_cast<std::size_t>(scale)];
    const double hi = magnitude * power;
    const double lo = std::fma(magnitude, power, -hi);
    if (hi > high || (hi == high && lo >= 0)) {
      ++decimalExponent;
      continue;
    }
    if (hi < low || (hi == low && lo < 0)) {
      return std::nullopt;  // cannot happen with the estimate above; be safe
    }
    // Nearest integer to hi + lo, ties to even. hi - floor(hi) - 0.5 is exact,
    // and the sign of a rounded sum is the sign of the exact sum.
    const auto whole = static_cast<std::uint64_t>(hi);  // hi < 2^53: truncation is floor
    const double beyondHalf = ((hi - static_cast<double>(whole)) - 0.5) + lo;
    const std::uint64_t n =
        beyondHalf > 0 || (beyondHalf == 0 && (whole & 1) != 0) ? whole + 1 : whole;
    return ScaledDecimal{n, scale};
  }
  return std::nullopt;
}

namespace {

// A double holds a single's value exactly, so rounding the double to 7 digits
// is rounding the single.
DecimalDigits SlowDigits(double x, int significant) {
  std::array<char, 48> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), x,
                                    std::chars_format::scientific, significant - 1);
  DecimalDigits out;
  const char* p = text.data();
  if (*p == '-') {
    out.negative = true;
    ++p;
  }
  for (; p < result.ptr && *p != 'e'; ++p) {
    if (*p != '.') {
      out.digits[static_cast<std::size_t>(out.count++)] = *p;
    }
  }
  ++p;  // 'e'
  const bool exponentNegative = *p == '-';
  ++p;  // sign
  int exponent = 0;
  for (; p < result.ptr; ++p) {
    exponent = exponent * 10 + (*p - '0');
  }
  out.exponent = exponentNegative ? -exponent : exponent;
  return out;
}

}  // namespace

DecimalDigits ToSignificant(double x, int significant) {
  DecimalDigits out;
  if (const auto scaled = ScaleExactly(std::fabs(x), significant)) {
    out.negative = x < 0;
    const auto written =
        std::to_chars(out.digits.data(), out.digits.data() + out.digits.size(), scaled->n);
    out.count = static_cast<int>(written.ptr - out.digits.data());
    // One digit more than asked means the rounding carried into 10^significant.
    out.exponent = significant - 1 - scaled->scale + (out.count - significant);
  } else {
    out = SlowDigits(x, significant);
  }
  while (out.count > 1 && out.digits[static_cast<std::size_t>(out.count - 1)] == '0') {
    --out.count;
  }
  return out;
}

double RoundToSignificant(double x, int significant) {
  // Whole numbers of up to `significant` digits are their own decimal form
  // (the factors 1 and 1000, lengths, counts).
  if (std::fabs(x) < kExactPowers[static_cast<std::size_t>(significant)] && x == std::trunc(x)) {
    return x;
  }
  if (const auto scaled = ScaleExactly(std::fabs(x), significant)) {
    // n and the power are exact, so one division rounds to the nearest double.
    const double y =
        static_cast<double>(scaled->n) / kExactPowers[static_cast<std::size_t>(scaled->scale)];
    return x < 0 ? -y : y;
  }
  std::array<char, 48> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size(), x,
                                     std::chars_format::scientific, significant - 1);
  double result = 0.0;
  if (std::from_chars(text.data(), written.ptr, result).ec == std::errc::result_out_of_range) {
    // Only the largest doubles round up past the double range (1.79769313486232E+308).
    result = std::copysign(HUGE_VAL, x);
  }
  return result;
}

}  // namespace wiretools::detail
