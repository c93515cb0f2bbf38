#include "formulas/skin_depth.h"

#include "formulas/value.h"

namespace wiretools {

namespace {

constexpr double kCopperSkinCoefficient = 66.1;  // mm.sqrt(Hz)

}  // namespace

// Both through RaisedTo, as the panel's displayed digits were pinned with it.
double CopperSkinDepthMm(double frequencyHz) {
  return kCopperSkinCoefficient / RaisedTo(frequencyHz, 0.5);
}

double CopperSkinDepthFrequencyHz(double depthMm) {
  return RaisedTo(kCopperSkinCoefficient / depthMm, 2);
}

}  // namespace wiretools
