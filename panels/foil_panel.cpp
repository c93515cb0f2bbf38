// The foil panel: width from thickness, thickness from width, and the
// cross-section of the foil as displayed, each followed by weight and resistance.
#include "formulas/conductor.h"
#include "panels/frm_wire_tools.h"

namespace wiretools {

namespace {

// The foil is always copper, whatever material CmbWire shows.
constexpr double kFoilDensity = 8.95;        // g/cm^3
constexpr double kFoilResistivity = 0.0175;  // ohm.mm^2/m
constexpr double kMillimetresPerMetre = 1000.0;

}  // namespace

// The other side comes back as a three-decimal text and is rounded again to
// tenths, so "6.250" shows as "6.3".
void FrmWireTools::TxtFoilThEnter() {
  SetText(Field::TxtFoilWd,
          FormatFixed(conductor::FoilOtherSide(Read(Field::TxtFoilS), Read(Field::TxtFoilTh)),
                      Pattern::Tenths));
  FoilWeightAndResistance();
}

void FrmWireTools::TxtFoilWdEnter() {
  SetText(Field::TxtFoilTh,
          FormatFixed(conductor::FoilOtherSide(Read(Field::TxtFoilS), Read(Field::TxtFoilWd)),
                      Pattern::Tenths));
  FoilWeightAndResistance();
}

// Always the width from the thickness; the cross-section then becomes that of
// the foil as shown, the rounded width times the thickness.
void FrmWireTools::TxtFoilLengEnter() {
  SetText(Field::TxtFoilWd,
          FormatFixed(conductor::FoilOtherSide(Read(Field::TxtFoilS), Read(Field::TxtFoilTh)),
                      Pattern::Tenths));
  SetText(Field::TxtFoilS, FormatFixed(Value(Read(Field::TxtFoilWd) * Read(Field::TxtFoilTh)),
                                       Pattern::Thousandths));
  FoilWeightAndResistance();
}

void FrmWireTools::FoilWeightAndResistance() {
  // Formatting the three-decimal weight again with the same pattern keeps it.
  SetText(Field::TxtFoilWeig,
          FormatFixed(conductor::FoilWeight(Value(kFoilDensity), Read(Field::TxtFoilS),
                                          Read(Field::TxtFoilLeng) * kMillimetresPerMetre),
                      Pattern::Thousandths));
  Write(Field::TxtFoilDCR,
        conductor::FoilResistance(Value(kFoilResistivity), Read(Field::TxtFoilS),
                                Read(Field::TxtFoilLeng) * kMillimetresPerMetre));
}

}  // namespace wiretools
