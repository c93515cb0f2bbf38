#include "formulas/conductor.h"

#include <cmath>

namespace wiretools::conductor {
namespace {

// Three values of pi, each kept as the formulas have always used it.
constexpr double kPiArea = 3.1415;
constexpr double kPiResistanceWeight = 3.14;
constexpr double kPiGauge = 3.1415926;
constexpr double kMillimetreScale = 0.001;  // 10^-3

double Squared(double x) {
  return RaisedTo(x, 2);
}

// A formula's formatted result. A number without a result (an overflow, 0/0)
// formats as the empty text and comes back as the empty Value, so a caller
// that formats it again keeps it empty instead of reading it as 0.
Value Result(const Value& number, Pattern pattern) {
  std::u16string text = FormatFixed(number, pattern);
  if (text.empty()) {
    return {};
  }
  return text;
}

}  // namespace

Value RoundArea(float diameterMm) {
  const double half = static_cast<double>(diameterMm) / 2;
  return Result(Squared(half) * kPiArea, Pattern::Thousandths);
}

Value ConductorResistance(const Value& diameterMm, const Value& lengthFactorA,
                          const Value& lengthFactorB, const Value& resistivity) {
  const double d = ReadBackAt15Digits(diameterMm);
  if (!(d > 0)) {
    return {};
  }
  const double a = ReadBackAt15Digits(lengthFactorA);
  const double b = ReadBackAt15Digits(lengthFactorB);
  const double lengthMm = b * a;
  const double area = Squared(d / 2) * kPiResistanceWeight;
  // The resistivity enters as it is, not through its text.
  const double p = UnroundedNumber(Multiply(resistivity, lengthMm));
  const double q = p / area;
  return Result(q * kMillimetreScale, Pattern::Millionths);
}

Value ConductorWeight(const Value& diameterMm, const Value& lengthFactorA,
                      const Value& lengthFactorB, const Value& density) {
  const double a = ReadBackAt15Digits(lengthFactorA);
  const double b = ReadBackAt15Digits(lengthFactorB);
  const double d = ReadBackAt15Digits(diameterMm);
  const double area = Squared(d / 2) * kPiResistanceWeight;
  const double volumeMm3 = area * (b * a);
  const double w = UnroundedNumber(Multiply(density, volumeMm3));
  return Result(w * kMillimetreScale, Pattern::Millionths);
}

Value GaugeToDiameter(float gauge) {
  const double g = ReadBackAt7Digits(gauge);
  if (!(g > 0)) {
    return {};
  }
  const double e = -(g / 20);
  const double p = RaisedTo(10.0, e);
  const double c = p * (2.54 / kPiGauge);
  // The factor 10 comes after the three-decimal rounding: at most two decimals.
  const Value f = Result(c, Pattern::Thousandths);
  const Value m = Multiply(f, 10);
  return Concatenate(m, u"mm");
}

Value DiameterToGauge(float diameterMm) {
  const double x = ReadBackAt7Digits(diameterMm);
  if (!(x > 0)) {
    return {};
  }
  const double l = std::log(x) / std::log(10.0);
  const double v = (1.8277 - 2 * l) * 9.97;
  // A diameter beyond the double range has no gauge: the field stays empty
  // rather than showing the bare unit.
  if (!std::isfinite(v)) {
    return {};
  }
  return Concatenate(Result(v, Pattern::Tenths), u"# ");
}

Value LitzStrandCount(const Value& wireDiameterMm, const Value& strandDiameterMm) {
  if (!(ReadBackAt15Digits(strandDiameterMm) > 0)) {
    return {};
  }
  const Value q = Divide(wireDiameterMm, strandDiameterMm);
  const Value s = Power(q, 2);
  return Result(s, Pattern::Whole);
}

Value LitzStrandDiameter(const Value& wireDiameterMm, const Value& strandCount) {
  const double count = UnroundedNumber(strandCount);
  // A count of 0 or less, or one beyond the double range, has no strand diameter.
  if (!(count > 0) || !std::isfinite(count)) {
    return {};
  }
  const Value q = Divide(wireDiameterMm, std::sqrt(count));
  return Result(q, Pattern::Hundredths);
}

Value FoilOtherSide(const Value& crossSectionMm2, const Value& knownSideMm) {
  const double side = ReadBackAt15Digits(knownSideMm);
  if (!(side > 0)) {
    return {};
  }
  return Result(ReadBackAt15Digits(crossSectionMm2) / side, Pattern::Thousandths);
}

Value FoilWeight(const Value& density, const Value& crossSectionMm2, const Value& lengthMm) {
  const double w = ReadBackAt15Digits(crossSectionMm2) * ReadBackAt15Digits(density) *
                   ReadBackAt15Digits(lengthMm) * 0.001;
  return Result(w, Pattern::Thousandths);
}

Value FoilResistance(const Value& resistivity, const Value& crossSectionMm2,
                     const Value& lengthMm) {
  const double s = ReadBackAt15Digits(crossSectionMm2);
  if (!(s > 0)) {
    return {};
  }
  const double lengthRead = ReadBackAt15Digits(lengthMm);
  const double p = UnroundedNumber(Multiply(resistivity, lengthRead));
  const double q = p / s;
  return Result(q * kMillimetreScale, Pattern::Millionths);
}

}  // namespace wiretools::conductor
