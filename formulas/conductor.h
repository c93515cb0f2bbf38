// The ten conductor formulas. Units: diameters, widths and thicknesses in mm,
// cross-sections in mm^2, lengths in mm (callers pass metres x 1000),
// resistivity in ohm.mm^2/m, density in g/cm^3; results in ohms and grams.
// Every result is empty or a formatted text.
#pragma once

#include "formulas/value.h"

namespace wiretools::conductor {

// Cross-section from the diameter, pi taken as 3.1415. "0.000".
Value RoundArea(float diameterMm);

// Resistance of the length a x b mm, pi taken as 3.14. "0.000000"; empty when
// the diameter does not read back as positive.
Value ConductorResistance(const Value& diameterMm, const Value& lengthFactorA,
                          const Value& lengthFactorB, const Value& resistivity);

// Weight of the length a x b mm, pi taken as 3.14. "0.000000".
Value ConductorWeight(const Value& diameterMm, const Value& lengthFactorA,
                      const Value& lengthFactorB, const Value& density);

// AWG gauge to diameter: at most two decimals followed by "mm"; empty for a
// gauge that is not positive.
Value GaugeToDiameter(float gauge);

// Diameter to AWG gauge: "0.0" followed by "# "; empty for a diameter that is
// not positive.
Value DiameterToGauge(float diameterMm);

// Strands of the given diameter that replace the wire. "0"; empty when the
// strand diameter does not read back as positive.
Value LitzStrandCount(const Value& wireDiameterMm, const Value& strandDiameterMm);

// Strand diameter when the wire is split into the given count. "0.00"; empty
// for a count that is not positive.
Value LitzStrandDiameter(const Value& wireDiameterMm, const Value& strandCount);

// The other side of a rectangle of the cross-section. "0.000"; empty when the
// known side does not read back as positive.
Value FoilOtherSide(const Value& crossSectionMm2, const Value& knownSideMm);

// Foil weight of the length. "0.000".
Value FoilWeight(const Value& density, const Value& crossSectionMm2, const Value& lengthMm);

// Foil resistance of the length. "0.000000"; empty when the cross-section does
// not read back as positive.
Value FoilResistance(const Value& resistivity, const Value& crossSectionMm2, const Value& lengthMm);

}  // namespace wiretools::conductor
