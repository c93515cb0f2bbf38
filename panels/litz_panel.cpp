// The Litz panel: the recalculation from the strand diameter and the strand
// diameter from a typed strand count.
#include "formulas/conductor.h"
#include "panels/frm_wire_tools.h"

namespace wiretools {

// Diameter of one round conductor with the cross-section of P strands of
// diameter d, from the count as TxtLitzP shows it (whole, or empty read as 0).
double FrmWireTools::LitzEquivalentDiameter() const {
  return RaisedTo(ReadNumber(Field::TxtLitzP), 0.5) * ReadNumber(Field::TxtLitzD);
}

// The count is always rederived from the two diameters first, so a count the
// user typed is overwritten; the bundle's figures follow from that whole count.
void FrmWireTools::LitzRecalculation() {
  if (ended_) {
    return;
  }
  Write(Field::TxtLitzP,
        conductor::LitzStrandCount(ReadNumber(Field::TxtWireD), ReadNumber(Field::TxtLitzD)));

  const MaterialConstants material = SelectMaterial(Text(Field::CmbWire), materialNames_);

  Write(Field::TxtLitzS, conductor::RoundArea(Narrow(LitzEquivalentDiameter())));

  Write(Field::TxtLitzDCR,
        conductor::ConductorResistance(LitzEquivalentDiameter(), Value(1),
                                       ReadNumber(Field::TxtLitzLeng) * kMillimetresPerMetre,
                                       material.resistivity));

  Write(Field::TxtLitzWeig,
        conductor::ConductorWeight(LitzEquivalentDiameter(), Value(1),
                                   ReadNumber(Field::TxtLitzLeng) * kMillimetresPerMetre,
                                   material.density));
}

// Writing TxtLitzD runs the recalculation inside the write, which replaces the
// typed count by the one the rounded strand diameter gives. A count of 0 or
// less has no strand diameter: TxtLitzD is emptied, and so is the count.
void FrmWireTools::TxtLitzPEnter() {
  Write(Field::TxtLitzD,
        conductor::LitzStrandDiameter(ReadNumber(Field::TxtWireD), ReadNumber(Field::TxtLitzP)));
}

}  // namespace wiretools
