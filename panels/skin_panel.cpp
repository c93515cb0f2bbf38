// The skin-effect panel: skin depth of copper from the frequency and back, and
// the largest useful conductor size, twice the depth.
#include "formulas/skin_depth.h"
#include "panels/frm_wire_tools.h"

namespace wiretools {

namespace {

constexpr double kHertzPerKilohertz = 1000.0;
// Hertz to kilohertz by multiplying, which rounds differently from / 1000.
constexpr double kKilohertzPerHertz = 0.001;

}  // namespace

void FrmWireTools::TxtFEnter() {
  const double frequencyKHz = ReadNumber(Field::TxtF);
  if (frequencyKHz > 0) {
    SetText(Field::TxtHfT, FormatFixed(Value(CopperSkinDepthMm(frequencyKHz * kHertzPerKilohertz)),
                                       Pattern::Thousandths));
  }
  // Twice the depth as displayed, also when the depth was not recomputed.
  SetText(Field::TxtHftMax,
          FormatFixed(Value(2 * ReadNumber(Field::TxtHfT)), Pattern::Thousandths));
}

void FrmWireTools::TxtHfTEnter() {
  const double depthMm = ReadNumber(Field::TxtHfT);
  if (depthMm > 0) {
    const double frequencyHz = CopperSkinDepthFrequencyHz(depthMm);
    SetText(Field::TxtF, FormatFixed(Value(frequencyHz * kKilohertzPerHertz), Pattern::Tenths));
  }
  SetText(Field::TxtHftMax,
          FormatFixed(Value(2 * ReadNumber(Field::TxtHfT)), Pattern::Thousandths));
}

}  // namespace wiretools
