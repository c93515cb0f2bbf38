// The foil panel: width from thickness, thickness from width, and the
// cross-section of the foil as displayed, each followed by weight and resistance.
#include "formulas/module6.h"
#include "panels/frm_wire_tools.h"

namespace wiretools {

namespace {

// The foil is always copper, whatever material CmbWire shows.
constexpr double kFoilDensity = 8.95;        // g/cm^3
constexpr double kFoilResistivity = 0.0175;  // ohm.mm^2/m
constexpr double kMillimetresPerMetre = 1000.0;

// Rounds a formula's formatted result again. A result that overflowed is the
// empty text and stays empty, instead of reading as 0 and showing "0.0".
std::u16string FormatAgain(const Value& result, Pattern pattern) {
  if (FieldText(result).empty()) {
    return {};
  }
  return FormatFixed(result, pattern);
}

}  // namespace

// The other side comes back as a three-decimal text and is rounded again to
// tenths, so "6.250" shows as "6.3".
void FrmWireTools::TxtFoilThEnter() {
  SetText(Field::TxtFoilWd,
          FormatAgain(Module6::FoilOtherSide(Read(Field::TxtFoilS), Read(Field::TxtFoilTh)),
                      Pattern::Tenths));
  FoilWeightAndResistance();
}

void FrmWireTools::TxtFoilWdEnter() {
  SetText(Field::TxtFoilTh,
          FormatAgain(Module6::FoilOtherSide(Read(Field::TxtFoilS), Read(Field::TxtFoilWd)),
                      Pattern::Tenths));
  FoilWeightAndResistance();
}

// Always the width from the thickness; the cross-section then becomes that of
// the foil as shown, the rounded width times the thickness.
void FrmWireTools::TxtFoilLengEnter() {
  SetText(Field::TxtFoilWd,
          FormatAgain(Module6::FoilOtherSide(Read(Field::TxtFoilS), Read(Field::TxtFoilTh)),
                      Pattern::Tenths));
  SetText(Field::TxtFoilS, FormatFixed(Value(Read(Field::TxtFoilWd) * Read(Field::TxtFoilTh)),
                                       Pattern::Thousandths));
  FoilWeightAndResistance();
}

void FrmWireTools::FoilWeightAndResistance() {
  // Formatting the three-decimal weight again with the same pattern keeps it.
  SetText(Field::TxtFoilWeig,
          FormatAgain(Module6::FoilWeight(Value(kFoilDensity), Read(Field::TxtFoilS),
                                          Read(Field::TxtFoilLeng) * kMillimetresPerMetre),
                      Pattern::Thousandths));
  Write(Field::TxtFoilDCR,
        Module6::FoilResistance(Value(kFoilResistivity), Read(Field::TxtFoilS),
                                Read(Field::TxtFoilLeng) * kMillimetresPerMetre));
}

}  // namespace wiretools
