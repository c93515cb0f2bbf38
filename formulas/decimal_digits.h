// Internal: a finite number taken to a count of significant decimal digits.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace wiretools::detail {

// The powers of ten that are exact doubles, 10^0 to 10^22.
inline constexpr std::array<double, 23> kExactPowers{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// digits[0..count) without trailing zeros, value = d0.d1d2... x 10^exponent.
struct DecimalDigits {
  std::array<char, 20> digits{};
  int count = 0;
  int exponent = 0;
  bool negative = false;
};

// |x| ~ n x 10^-scale with n the nearest integer of `significant` digits
// (ties to even on the exact value; n is 10^significant when it carried).
struct ScaledDecimal {
  std::uint64_t n;
  int scale;  // 0 to 22
};

// Known exactly when |x| times an exact power of ten (10^0 to 10^22) gives
// those digits: roughly 1E-8 <= |x| < 1E15 for 15 digits. Otherwise nothing.
std::optional<ScaledDecimal> ScaleExactly(double magnitude, int significant);

// Nearest to `significant` digits (7 or 15), ties to even on the exact binary
// value, as std::to_chars with that precision does. x finite and not zero.
DecimalDigits ToSignificant(double x, int significant);

// x taken to `significant` digits and back to the nearest double: what
// reading its text back gives. x finite; 0 stays 0.
double RoundToSignificant(double x, int significant);

}  // namespace wiretools::detail
