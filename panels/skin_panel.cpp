// The skin-effect panel: skin depth of copper from the frequency and back, and
// the largest useful conductor size, twice the depth.
#include "panels/frm_wire_tools.h"

namespace wiretools {

namespace {

// Skin depth in mm is 66.1 / sqrt(frequency in Hz).
constexpr double kCopperSkinCoefficient = 66.1;  // mm.sqrt(Hz)
constexpr double kHertzPerKilohertz = 1000.0;
// Hertz to kilohertz by multiplying, which rounds differently from / 1000.
constexpr double kKilohertzPerHertz = 0.001;

}  // namespace

void FrmWireTools::TxtFEnter() {
  const double frequencyKHz = ReadNumber(Field::TxtF);
  if (frequencyKHz > 0) {
    const double rootHz = RaisedTo(frequencyKHz * kHertzPerKilohertz, 0.5);
    SetText(Field::TxtHfT,
            FormatFixed(Value(kCopperSkinCoefficient / rootHz), Pattern::Thousandths));
  }
  // Twice the depth as displayed, also when the depth was not recomputed.
  SetText(Field::TxtHftMax,
          FormatFixed(Value(2 * ReadNumber(Field::TxtHfT)), Pattern::Thousandths));
}

void FrmWireTools::TxtHfTEnter() {
  const double depthMm = ReadNumber(Field::TxtHfT);
  if (depthMm > 0) {
    const double frequencyHz = RaisedTo(kCopperSkinCoefficient / depthMm, 2);
    SetText(Field::TxtF, FormatFixed(Value(frequencyHz * kKilohertzPerHertz), Pattern::Tenths));
  }
  SetText(Field::TxtHftMax,
          FormatFixed(Value(2 * ReadNumber(Field::TxtHfT)), Pattern::Thousandths));
}

}  // namespace wiretools
