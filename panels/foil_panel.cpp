// The foil panel: width from thickness, thickness from width, and the
// cross-section of the foil as displayed, each followed by weight and resistance.
#include "formulas/conductor.h"
#include "panels/frm_wire_tools.h"

namespace wiretools {

// The width comes back as a three-decimal text and is rounded again to
// tenths, so "6.250" shows as "6.3".
void FrmWireTools::TxtFoilThEnter() {
  SetText(Field::TxtFoilWd, FormatFixed(conductor::FoilOtherSide(ReadNumber(Field::TxtFoilS),
                                                                 ReadNumber(Field::TxtFoilTh)),
                                        Pattern::Tenths));
  FoilWeightAndResistance();
}

// The thickness keeps the formula's three decimals: foil is 0.02 to 0.3 mm
// thick, and tenths would show most foils as "0.0" or "0.1", which a following
// Enter in the length would then take for the real thickness.
void FrmWireTools::TxtFoilWdEnter() {
  Write(Field::TxtFoilTh,
        conductor::FoilOtherSide(ReadNumber(Field::TxtFoilS), ReadNumber(Field::TxtFoilWd)));
  FoilWeightAndResistance();
}

// Always the width from the thickness; the cross-section then becomes that of
// the foil as shown, the rounded width times the thickness.
void FrmWireTools::TxtFoilLengEnter() {
  SetText(Field::TxtFoilWd, FormatFixed(conductor::FoilOtherSide(ReadNumber(Field::TxtFoilS),
                                                                 ReadNumber(Field::TxtFoilTh)),
                                        Pattern::Tenths));
  SetText(Field::TxtFoilS,
          FormatFixed(Value(ReadNumber(Field::TxtFoilWd) * ReadNumber(Field::TxtFoilTh)),
                      Pattern::Thousandths));
  FoilWeightAndResistance();
}

// The foil is always copper, whatever material CmbWire shows.
void FrmWireTools::FoilWeightAndResistance() {
  // Formatting the three-decimal weight again with the same pattern keeps it.
  SetText(Field::TxtFoilWeig,
          FormatFixed(conductor::FoilWeight(Value(kCopperDensity), ReadNumber(Field::TxtFoilS),
                                            ReadNumber(Field::TxtFoilLeng) * kMillimetresPerMetre),
                      Pattern::Thousandths));
  Write(Field::TxtFoilDCR,
        conductor::FoilResistance(Value(kCopperResistivity), ReadNumber(Field::TxtFoilS),
                                  ReadNumber(Field::TxtFoilLeng) * kMillimetresPerMetre));
}

}  // namespace wiretools
