// An independent reference for the decimal texts of doubles. Every finite
// double is m x 2^e, so its decimal expansion is finite; it is computed here
// with big-integer arithmetic of our own, never with the library conversions
// the code under test may use, and the expected texts are built from it.
#pragma once

#include <string>

namespace wiretools::reference {

// The exact expansion of |x|, as far as rounding to at most 27 digits needs
// it: its leading digits (no leading zero; all of them when there are fewer
// than 28), whether a non-zero digit follows them, and the power of ten of the
// first digit. Zero is "0" with exponent 0.
struct ExactDecimal {
  bool negative = false;
  std::string leadingDigits;
  bool nonZeroTail = false;
  int exponent = 0;
};

// Precondition: x is finite.
ExactDecimal ExactExpansion(double x);

// d1.d2d3... x 10^exponent with no trailing zeros in digits; zero is "0" with
// exponent 0.
struct SignificantDecimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// Nearest decimal of at most `count` significant digits, ties to even.
SignificantDecimal RoundToSignificant(const ExactDecimal& exact, int count);

// Positional for exponents from -4 to maxPositionalExponent, otherwise
// "1.5E+15" style; zero is "0" whatever its sign.
std::string PlainText(const SignificantDecimal& decimal, int maxPositionalExponent);

// The decimal rounded half away from zero to `decimals` places, written with
// exactly that many; no minus sign when the rounded value is zero.
std::string FixedText(const SignificantDecimal& decimal, int decimals);

// "d.ddde<exponent>", the form std::from_chars reads.
std::string ScientificText(const SignificantDecimal& decimal);

// The nearest double to the decimal; beyond the range (the largest doubles
// round up past it at 15 digits) infinity.
double NearestDouble(const SignificantDecimal& decimal);

}  // namespace wiretools::reference
