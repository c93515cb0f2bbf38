// The foil panel: its three Enter handlers, always computed as copper.
#include <gtest/gtest.h>

#include "model_fixture.h"

namespace wiretools {
namespace {

using F = Field;

// Adds nothing to EnterCaseTest but a suite name of its own, under which the cases below are
// registered.
class FoilPanelEnter : public EnterCaseTest {};

// A case lists its typed and pressed steps, the field that then gets Enter, and the texts expected
// afterwards; a field that the Enter changes has to be in that last list.
TEST_P(FoilPanelEnter, ShowsTheTextsAndChangesNothingElse) {
  RunEnterCase(GetParam());
}

// For a cross-section of 2, a thickness of 0.3 and a length of 2, the width is 2 / 0.3 = 6.67,
// shown as 6.7; the weight is 2 * 2 * 8.95 = 35.800 and the resistance 0.0175 * 2 / 2 = 0.017500.
// Enter in the length goes on from the shown 6.7: 6.7 * 0.3 = 2.010, hence 35.979 and 0.017413.
// Cases that type no length get the results of length 1, such as 2 * 8.95 = 17.900. An empty
// divisor gives an empty side, and a cross-section of zero or less an empty resistance.
INSTANTIATE_TEST_SUITE_P(
    Cases, FoilPanelEnter,
    ::testing::Values(
        // The round wire's cross-section arrives as text on Enter in TxtWireD.
        EnterCase{
            "WidthFromThicknessAfterTheWire",
            {Type(F::TxtWireD, u"1"), Press(F::TxtWireD), Type(F::TxtFoilTh, u"0.1")},
            F::TxtFoilTh,
            {{F::TxtFoilWd, u"7.9"}, {F::TxtFoilWeig, u"7.026"}, {F::TxtFoilDCR, u"0.022293"}}},
        EnterCase{
            "WidthFromThickness",
            {Type(F::TxtFoilS, u"2"), Type(F::TxtFoilTh, u"0.3"), Type(F::TxtFoilLeng, u"2")},
            F::TxtFoilTh,
            {{F::TxtFoilWd, u"6.7"}, {F::TxtFoilWeig, u"35.800"}, {F::TxtFoilDCR, u"0.017500"}}},
        // The cross-section becomes the displayed width times the thickness.
        EnterCase{"LengthRecomputesTheCrossSection",
                  {Type(F::TxtFoilS, u"2"), Type(F::TxtFoilTh, u"0.3"), Type(F::TxtFoilLeng, u"2")},
                  F::TxtFoilLeng,
                  {{F::TxtFoilWd, u"6.7"},
                   {F::TxtFoilS, u"2.010"},
                   {F::TxtFoilWeig, u"35.979"},
                   {F::TxtFoilDCR, u"0.017413"}}},
        // Always the width from the thickness, even when the width was typed last.
        EnterCase{"LengthIgnoresATypedWidth",
                  {Type(F::TxtFoilS, u"2"), Type(F::TxtFoilTh, u"0.3"), Type(F::TxtFoilWd, u"5"),
                   Type(F::TxtFoilLeng, u"2")},
                  F::TxtFoilLeng,
                  {{F::TxtFoilWd, u"6.7"},
                   {F::TxtFoilS, u"2.010"},
                   {F::TxtFoilWeig, u"35.979"},
                   {F::TxtFoilDCR, u"0.017413"}}},
        // The thickness keeps the formula's three decimals, unrounded.
        EnterCase{
            "ThicknessFromWidth",
            {Type(F::TxtFoilS, u"2"), Type(F::TxtFoilWd, u"5"), Type(F::TxtFoilLeng, u"2")},
            F::TxtFoilWd,
            {{F::TxtFoilTh, u"0.400"}, {F::TxtFoilWeig, u"35.800"}, {F::TxtFoilDCR, u"0.017500"}}},
        EnterCase{"ThinFoilKeepsItsThickness",
                  {Type(F::TxtFoilS, u"1"), Type(F::TxtFoilWd, u"20")},
                  F::TxtFoilWd,
                  {{F::TxtFoilTh, u"0.050"}, {F::TxtFoilWeig, u"8.950"}, {F::TxtFoilDCR, u"0.017500"}}},
        // Under 0.05 mm, where tenths would show nothing at all.
        EnterCase{"ThinnestFoil",
                  {Type(F::TxtFoilS, u"0.785"), Type(F::TxtFoilWd, u"39.25")},
                  F::TxtFoilWd,
                  {{F::TxtFoilTh, u"0.020"}, {F::TxtFoilWeig, u"7.026"}, {F::TxtFoilDCR, u"0.022293"}}},
        // The length's own steps then find the same foil again.
        EnterCase{"LengthAfterWidthKeepsTheFoil",
                  {Type(F::TxtFoilS, u"1"), Type(F::TxtFoilWd, u"20"), Press(F::TxtFoilWd)},
                  F::TxtFoilLeng,
                  {{F::TxtFoilWd, u"20.0"},
                   {F::TxtFoilS, u"1.000"},
                   {F::TxtFoilWeig, u"8.950"},
                   {F::TxtFoilDCR, u"0.017500"}}},
        EnterCase{"EmptyWidth",
                  {Type(F::TxtFoilS, u"2"), Type(F::TxtFoilTh, u"0.3")},
                  F::TxtFoilWd,
                  {{F::TxtFoilTh, u""}, {F::TxtFoilWeig, u"17.900"}, {F::TxtFoilDCR, u"0.008750"}}},
        // 6.2496 -> "6.250" -> "6.3": the side is rounded twice.
        EnterCase{
            "SideRoundedTwice",
            {Type(F::TxtFoilS, u"6.2496"), Type(F::TxtFoilTh, u"1")},
            F::TxtFoilTh,
            {{F::TxtFoilWd, u"6.3"}, {F::TxtFoilWeig, u"55.934"}, {F::TxtFoilDCR, u"0.002800"}}},
        EnterCase{"EmptyThickness",
                  {Type(F::TxtFoilS, u"2"), Type(F::TxtFoilWd, u"9.9")},
                  F::TxtFoilTh,
                  {{F::TxtFoilWd, u""}, {F::TxtFoilWeig, u"17.900"}, {F::TxtFoilDCR, u"0.008750"}}},
        EnterCase{"LengthWithEmptyThicknessLosesTheCrossSection",
                  {Type(F::TxtFoilS, u"2"), Type(F::TxtFoilWd, u"9.9")},
                  F::TxtFoilLeng,
                  {{F::TxtFoilWd, u""},
                   {F::TxtFoilS, u"0.000"},
                   {F::TxtFoilWeig, u"0.000"},
                   {F::TxtFoilDCR, u""}}},
        EnterCase{"EmptyCrossSection",
                  {Type(F::TxtFoilTh, u"0.3")},
                  F::TxtFoilTh,
                  {{F::TxtFoilWd, u"0.0"}, {F::TxtFoilWeig, u"0.000"}, {F::TxtFoilDCR, u""}}},
        EnterCase{"NegativeCrossSection",
                  {Type(F::TxtFoilS, u"-2"), Type(F::TxtFoilTh, u"0.5")},
                  F::TxtFoilTh,
                  {{F::TxtFoilWd, u"-4.0"}, {F::TxtFoilWeig, u"-17.900"}, {F::TxtFoilDCR, u""}}},
        EnterCase{
            "LengthNotANumber",
            {Type(F::TxtFoilS, u"2"), Type(F::TxtFoilTh, u"0.3"), Type(F::TxtFoilLeng, u"abc")},
            F::TxtFoilTh,
            {{F::TxtFoilWd, u"6.7"}, {F::TxtFoilWeig, u"0.000"}, {F::TxtFoilDCR, u"0.000000"}}},
        // The foil is copper whatever the list shows.
        EnterCase{
            "CopperWhateverTheMaterial",
            {Type(F::CmbWire, u"铜包铝线 15A 15H"), Type(F::TxtFoilS, u"2"),
             Type(F::TxtFoilTh, u"0.3"), Type(F::TxtFoilLeng, u"2")},
            F::TxtFoilTh,
            {{F::TxtFoilWd, u"6.7"}, {F::TxtFoilWeig, u"35.800"}, {F::TxtFoilDCR, u"0.017500"}}},
        // A new cross-section from the wire panel waits for the foil's own Enter.
        EnterCase{"CopiedCrossSectionDoesNotRecompute",
                  {Type(F::TxtFoilS, u"2"), Type(F::TxtFoilTh, u"0.3"), Press(F::TxtFoilTh),
                   Type(F::TxtWireD, u"2")},
                  F::TxtWireD,
                  {{F::TxtWireS, u"3.142"},
                   {F::TxtWireOM, u"0.005573"},
                   {F::TxtWireWeig, u"28.103000"},
                   {F::TxtWireDCR, u"0.005573"},
                   {F::TxtAwg, u"12.2# "},
                   {F::TxtFoilS, u"3.142"}}}),
    CaseName);

// Writes in the order the user sees them: the side first, weight, resistance.
struct WriteOrderCase {
  // Used as the suffix of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  std::string name;
  Field enter;
  // The complete list of writes in order; a field that the handler wrote twice would have to
  // appear twice.
  std::vector<Field> written;
};

// gtest calls this to describe the parameter in a failure message; without it the struct would be
// printed as raw bytes.
void PrintTo(const WriteOrderCase& c, std::ostream* os) {
  *os << c.name;
}

// Joins the started model with a parameter. StartedModel already brings in ::testing::Test, so
// TestWithParam, which brings it in too, would not fit here.
class FoilWriteOrder : public StartedModel, public ::testing::WithParamInterface<WriteOrderCase> {};

TEST_P(FoilWriteOrder, WritesEachOutputOnceInOrder) {
  RecordingObserver observer;
  // With all three foil texts filled, whichever field gets the Enter finds both the cross-section
  // and the side to compute from: 2 / 0.3 for the width, 2 / 5 for the thickness.
  model.SetText(Field::TxtFoilS, u"2");
  model.SetText(Field::TxtFoilTh, u"0.3");
  model.SetText(Field::TxtFoilWd, u"5");
  // The observer comes after the typing; set earlier, it would also list the three typed fields
  // and the comparison would fail.
  model.SetObserver(&observer);
  Enter(GetParam().enter);
  // Vector equality compares length, order and repeats, which the set comparison in the dispatch
  // table's test leaves open.
  EXPECT_EQ(observer.written, GetParam().written);
}

// Enter in the length makes one write more than the others. The width comes first, since the
// cross-section is recomputed from the shown width, 6.7 * 0.3 = 2.010; weight and resistance
// follow because they are computed from that new cross-section.
INSTANTIATE_TEST_SUITE_P(
    Handlers, FoilWriteOrder,
    ::testing::Values(
        WriteOrderCase{"Thickness",
                       Field::TxtFoilTh,
                       {Field::TxtFoilWd, Field::TxtFoilWeig, Field::TxtFoilDCR}},
        WriteOrderCase{
            "Width", Field::TxtFoilWd, {Field::TxtFoilTh, Field::TxtFoilWeig, Field::TxtFoilDCR}},
        WriteOrderCase{"Length",
                       Field::TxtFoilLeng,
                       {Field::TxtFoilWd, Field::TxtFoilS, Field::TxtFoilWeig, Field::TxtFoilDCR}}),
    [](const ::testing::TestParamInfo<WriteOrderCase>& row) { return row.param.name; });

}  // namespace
}  // namespace wiretools
