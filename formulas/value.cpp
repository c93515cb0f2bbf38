#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

#include "formulas/decimal_digits.h"
#include "formulas/value.h"

namespace wiretools {
namespace {

// x taken to `significant` digits and back, as reading its text back would.
double RoundTrip(double x, int significant) {
  if (!std::isfinite(x)) {
    return x;
  }
  return detail::RoundToSignificant(x, significant);
}

}  // namespace

std::u16string FieldText(const Value& value) {
  if (value.IsEmpty()) {
    return {};
  }
  if (value.IsText()) {
    return value.Text();
  }
  return NumberText(value.Number());
}

double ReadBackAt15Digits(const Value& value) {
  if (value.IsEmpty()) {
    return 0.0;
  }
  if (value.IsText()) {
    return ReadNumber(value.Text());
  }
  // Same as ReadNumber(NumberText(x)) without building the text.
  return RoundTrip(value.Number(), 15);
}

double ReadBackAt7Digits(float x) {
  return RoundTrip(x, 7);
}

double UnroundedNumber(const Value& value) {
  if (value.IsEmpty()) {
    return 0.0;
  }
  if (value.IsText()) {
    return ReadNumber(value.Text());
  }
  return value.Number();
}

Value Multiply(const Value& left, const Value& right) {
  return UnroundedNumber(left) * UnroundedNumber(right);
}

Value Divide(const Value& left, const Value& right) {
  return UnroundedNumber(left) / UnroundedNumber(right);
}

double RaisedTo(double base, double exponent) {
  if (exponent == 2) {
    return base * base;
  }
  // pow(-0, 0.5) is +0 and pow(-inf, 0.5) is +inf, where sqrt keeps the sign.
  if (exponent == 0.5 && base != 0 && !std::isinf(base)) {
    return std::sqrt(base);
  }
  return std::pow(base, exponent);
}

Value Power(const Value& base, const Value& exponent) {
  return RaisedTo(UnroundedNumber(base), UnroundedNumber(exponent));
}

Value Concatenate(const Value& left, const Value& right) {
  return FieldText(left) + FieldText(right);
}

float Narrow(double x) {
  // FLT_MAX plus half its last place: from there on the nearest single is
  // infinity (the tie goes to the even neighbour, which is infinity too).
  constexpr double kOverflowFrom = 0x1.ffffffp127;
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  if (std::isnan(x)) {
    return std::numeric_limits<float>::quiet_NaN();
  }
  if (x >= kOverflowFrom) {
    return kInfinity;
  }
  if (x <= -kOverflowFrom) {
    return -kInfinity;
  }
  if (std::fabs(x) > static_cast<double>(FLT_MAX)) {
    return x > 0 ? FLT_MAX : -FLT_MAX;
  }
  return static_cast<float>(x);
}

}  // namespace wiretools
