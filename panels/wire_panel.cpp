// The enamelled-wire panel: RecalculateWire and the Enter handlers of TxtWireD and TxtAwg.
#include "formulas/conductor.h"
#include "panels/frm_wire_tools.h"

namespace wiretools {

// The diameter and the length are read afresh for every output, as the user
// could see them; the material is chosen once per run, by the list's text.
void FrmWireTools::RecalculateWire() {
  if (ended_) {
    return;
  }
  // RoundArea works on the single-precision diameter, widened exactly.
  Write(Field::TxtWireS, conductor::RoundArea(Narrow(ReadNumber(Field::TxtWireD))));

  const MaterialConstants material = SelectMaterial(Text(Field::CmbWire), materialNames_);

  // 1 x 1000 mm: the resistance of one metre.
  Write(Field::TxtWireOM, conductor::ConductorResistance(ReadNumber(Field::TxtWireD), Value(1),
                                                         Value(1000), material.resistivity));

  Write(Field::TxtWireWeig,
        conductor::ConductorWeight(ReadNumber(Field::TxtWireD), Value(1),
                                   ReadNumber(Field::TxtWireLeng) * kMillimetresPerMetre,
                                   material.density));

  Write(Field::TxtWireDCR,
        conductor::ConductorResistance(ReadNumber(Field::TxtWireD), Value(1),
                                       ReadNumber(Field::TxtWireLeng) * kMillimetresPerMetre,
                                       material.resistivity));

  Write(Field::TxtAwg, conductor::DiameterToGauge(Narrow(ReadNumber(Field::TxtWireD))));
}

// The foil panel gets the new cross-section as text only; it recomputes on
// its own next Enter.
void FrmWireTools::TxtWireDEnter() {
  RecalculateWire();
  SetText(Field::TxtFoilS, Text(Field::TxtWireS));
}

// The diameter comes back as "1.02mm"; ReadNumber stops at the unit on its
// next use. Writing TxtWireD recalculates nothing.
void FrmWireTools::TxtAwgEnter() {
  Write(Field::TxtWireD, conductor::GaugeToDiameter(Narrow(ReadNumber(Field::TxtAwg))));
}

}  // namespace wiretools
