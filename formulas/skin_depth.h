// The skin effect in copper: the depth below the surface at which the current
// density has fallen to 1/e, 66.1 / sqrt(f) mm for a frequency f in Hz, and
// the frequency of a given depth.
#pragma once

namespace wiretools {

// Skin depth in mm at frequencyHz; frequencyHz > 0.
double CopperSkinDepthMm(double frequencyHz);

// The frequency in Hz whose skin depth is depthMm; depthMm > 0.
double CopperSkinDepthFrequencyHz(double depthMm);

}  // namespace wiretools
