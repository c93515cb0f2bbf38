// The ten conductor formulas on arbitrary arguments: empty Values, every
// double (infinities, NaNs, subnormals, values whose products overflow), and
// texts. Each result must be empty or a well-formed text of its pattern, and
// a guarded formula must give the empty Value when its guard fails.
#include <cmath>
#include <cstdint>
#include <string>

#include "formulas/conductor.h"
#include "formulas/value.h"
#include "fuzz/fuzz_support.h"

namespace wiretools::fuzz {
namespace {

Value NextValue(ByteReader& reader) {
  switch (reader.Byte() % 4) {
    case 0:
      return {};
    case 1:
      return reader.Double();
    case 2:
      // A number read from a short text: the decimal magnitudes fields hold.
      return ReadNumber(reader.Text(24));
    default:
      return reader.Text(24);
  }
}

bool IsFixedOrEmpty(const Value& result, int decimals, std::u16string_view suffix = {}) {
  if (result.IsEmpty()) {
    return true;
  }
  if (!result.IsText()) {
    return false;
  }
  std::u16string_view text = result.Text();
  if (text.empty()) {
    return true;
  }
  if (text.size() < suffix.size() || text.substr(text.size() - suffix.size()) != suffix) {
    return false;
  }
  return IsFixedText(text.substr(0, text.size() - suffix.size()), decimals);
}

// NumberText of a number with at most two decimals, then "mm".
bool IsGaugeDiameter(const Value& result) {
  return result.IsEmpty() || (result.IsText() && field_rules::IsGaugeDiameterText(result.Text()));
}

// Guards compare the read-back with 0; NaN fails "greater than 0" as well.
// A number that is not finite reads back as itself.
bool GuardFails(const Value& argument) {
  return !(ReadBackAt15Digits(argument) > 0);
}
bool GuardFails(float argument) {
  const double readBack = std::isfinite(argument) ? ReadNumber(NumberText(argument)) : argument;
  return !(readBack > 0);
}

}  // namespace
}  // namespace wiretools::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wiretools;
  using namespace wiretools::fuzz;
  ByteReader reader(data, size);
  const float single = Narrow(UnroundedNumber(NextValue(reader)));
  const Value a = NextValue(reader);
  const Value b = NextValue(reader);
  const Value c = NextValue(reader);
  const Value d = NextValue(reader);

  Check(IsFixedOrEmpty(conductor::RoundArea(single), 3), "RoundArea", NumberText(single));

  const Value gauge = conductor::DiameterToGauge(single);
  Check(IsFixedOrEmpty(gauge, 1, u"# "), "DiameterToGauge",
        gauge.IsText() ? gauge.Text() : std::u16string());
  if (GuardFails(single)) {
    Check(FieldText(gauge).empty(), "DiameterToGauge guard");
  }
  const Value diameter = conductor::GaugeToDiameter(single);
  Check(IsGaugeDiameter(diameter), "GaugeToDiameter",
        diameter.IsText() ? diameter.Text() : std::u16string());
  if (GuardFails(single)) {
    Check(FieldText(diameter).empty(), "GaugeToDiameter guard");
  }

  const Value resistance = conductor::ConductorResistance(a, b, c, d);
  Check(IsFixedOrEmpty(resistance, 6), "ConductorResistance", FieldText(resistance));
  if (GuardFails(a)) {
    Check(FieldText(resistance).empty(), "ConductorResistance guard");
  }
  const Value weight = conductor::ConductorWeight(a, b, c, d);
  Check(IsFixedOrEmpty(weight, 6), "ConductorWeight", FieldText(weight));

  const Value count = conductor::LitzStrandCount(a, b);
  Check(IsFixedOrEmpty(count, 0), "LitzStrandCount", FieldText(count));
  if (GuardFails(b)) {
    Check(FieldText(count).empty(), "LitzStrandCount guard");
  }
  const Value strand = conductor::LitzStrandDiameter(a, b);
  Check(IsFixedOrEmpty(strand, 2), "LitzStrandDiameter", FieldText(strand));
  if (!(UnroundedNumber(b) > 0)) {
    Check(FieldText(strand).empty(), "LitzStrandDiameter of a count not above 0");
  }

  const Value side = conductor::FoilOtherSide(a, b);
  Check(IsFixedOrEmpty(side, 3), "FoilOtherSide", FieldText(side));
  if (GuardFails(b)) {
    Check(FieldText(side).empty(), "FoilOtherSide guard");
  }
  const Value foilWeight = conductor::FoilWeight(a, b, c);
  Check(IsFixedOrEmpty(foilWeight, 3), "FoilWeight", FieldText(foilWeight));
  const Value foilResistance = conductor::FoilResistance(a, b, c);
  Check(IsFixedOrEmpty(foilResistance, 6), "FoilResistance", FieldText(foilResistance));
  if (GuardFails(b)) {
    Check(FieldText(foilResistance).empty(), "FoilResistance guard");
  }
  return 0;
}
