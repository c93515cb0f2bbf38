#include <gtest/gtest.h>

#include "formulas/skin_depth.h"

namespace wiretools {
namespace {

// depth = 66.1 / sqrt(f): at squares of powers of ten the root is exact, so
// the depth is 66.1 shifted by whole decades.
struct SkinCase {
  double frequencyHz;
  double depthMm;
};

class SkinDepthTest : public testing::TestWithParam<SkinCase> {};

TEST_P(SkinDepthTest, DepthOfFrequency) {
  EXPECT_DOUBLE_EQ(CopperSkinDepthMm(GetParam().frequencyHz), GetParam().depthMm);
}

TEST_P(SkinDepthTest, FrequencyOfDepth) {
  EXPECT_DOUBLE_EQ(CopperSkinDepthFrequencyHz(GetParam().depthMm), GetParam().frequencyHz);
}

INSTANTIATE_TEST_SUITE_P(Decades, SkinDepthTest,
                         testing::Values(SkinCase{1.0, 66.1}, SkinCase{100.0, 6.61},
                                         SkinCase{1.0e4, 0.661}, SkinCase{1.0e6, 0.0661}));

}  // namespace
}  // namespace wiretools
