// The skin-effect panel: depth from frequency, frequency from depth, and twice
// the depth as displayed.
#include <gtest/gtest.h>

#include "model_fixture.h"

namespace wiretools {
namespace {

using F = Field;

class SkinPanelEnter : public EnterCaseTest {};

TEST_P(SkinPanelEnter, ShowsTheTextsAndChangesNothingElse) {
  RunEnterCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkinPanelEnter,
    ::testing::Values(
        // Depth 0.20903 mm shows "0.209"; the largest size doubles the shown text.
        EnterCase{"HundredKilohertz",
                  {Type(F::TxtF, u"100")},
                  F::TxtF,
                  {{F::TxtHfT, u"0.209"}, {F::TxtHftMax, u"0.418"}}},
        EnterCase{"OneKilohertz",
                  {Type(F::TxtF, u"1")},
                  F::TxtF,
                  {{F::TxtHfT, u"2.090"}, {F::TxtHftMax, u"4.180"}}},
        EnterCase{"DepthPointTwo",
                  {Type(F::TxtHfT, u"0.2")},
                  F::TxtHfT,
                  {{F::TxtF, u"109.2"}, {F::TxtHftMax, u"0.400"}}},
        EnterCase{"DepthOne",
                  {Type(F::TxtHfT, u"1")},
                  F::TxtHfT,
                  {{F::TxtF, u"4.4"}, {F::TxtHftMax, u"2.000"}}},
        // 100 kHz there and back is 100.025 kHz.
        EnterCase{"RoundTrip",
                  {Type(F::TxtF, u"100"), Press(F::TxtF)},
                  F::TxtHfT,
                  {{F::TxtF, u"100.0"}, {F::TxtHftMax, u"0.418"}}},
        // No depth for a frequency of 0 or less; the largest size is rewritten anyway.
        EnterCase{"FrequencyZero", {Type(F::TxtF, u"0")}, F::TxtF, {{F::TxtHftMax, u"0.000"}}},
        EnterCase{"FrequencyEmpty", {Type(F::TxtF, u"")}, F::TxtF, {{F::TxtHftMax, u"0.000"}}},
        EnterCase{"FrequencyNegative", {Type(F::TxtF, u"-5")}, F::TxtF, {{F::TxtHftMax, u"0.000"}}},
        EnterCase{
            "FrequencyNotANumber", {Type(F::TxtF, u"abc")}, F::TxtF, {{F::TxtHftMax, u"0.000"}}},
        EnterCase{"FrequencyZeroKeepsTheTypedDepth",
                  {Type(F::TxtF, u"0"), Type(F::TxtHfT, u"0.5")},
                  F::TxtF,
                  {{F::TxtHfT, u"0.5"}, {F::TxtHftMax, u"1.000"}}},
        EnterCase{"NegativeDepth",
                  {Type(F::TxtF, u"7"), Type(F::TxtHfT, u"-1")},
                  F::TxtHfT,
                  {{F::TxtF, u"7"}, {F::TxtHftMax, u"-2.000"}}},
        // Writing TxtHfT from the frequency handler does not run the depth handler.
        EnterCase{"DepthWrittenWithoutItsOwnHandler",
                  {Type(F::TxtF, u"100.03")},
                  F::TxtF,
                  {{F::TxtF, u"100.03"}, {F::TxtHfT, u"0.209"}, {F::TxtHftMax, u"0.418"}}}),
    CaseName);

}  // namespace
}  // namespace wiretools
