// The Litz panel: the recalculation on every strand-diameter edit and on Enter,
// and the strand diameter from a typed count with its cascade.
#include <gtest/gtest.h>

#include "model_fixture.h"

namespace wiretools {
namespace {

using F = Field;

class LitzPanelEnter : public EnterCaseTest {};

TEST_P(LitzPanelEnter, ShowsTheTextsAndChangesNothingElse) {
  RunEnterCase(GetParam());
}

// Round wire of 1 mm, copper, TxtLitzLeng "1" unless a case says otherwise.
INSTANTIATE_TEST_SUITE_P(
    Cases, LitzPanelEnter,
    ::testing::Values(
        EnterCase{
            "LengthTwo",
            {Type(F::TxtWireD, u"1"), Type(F::TxtLitzD, u"0.1"), Type(F::TxtLitzLeng, u"2")},
            F::TxtLitzLeng,
            {{F::TxtLitzP, u"100"}, {F::TxtLitzDCR, u"0.044586"}, {F::TxtLitzWeig, u"14.051500"}}},
        // The cascade rederives the count from the rounded strand diameter.
        EnterCase{"CountFifty",
                  {Type(F::TxtWireD, u"1"), Type(F::TxtLitzP, u"50")},
                  F::TxtLitzP,
                  {{F::TxtLitzD, u"0.14"},
                   {F::TxtLitzP, u"51"},
                   {F::TxtLitzS, u"0.785"},
                   {F::TxtLitzDCR, u"0.022302"},
                   {F::TxtLitzWeig, u"7.022940"}}},
        EnterCase{"CountThreeHundred",
                  {Type(F::TxtWireD, u"1"), Type(F::TxtLitzP, u"300")},
                  F::TxtLitzP,
                  {{F::TxtLitzD, u"0.06"},
                   {F::TxtLitzP, u"278"},
                   {F::TxtLitzS, u"0.786"},
                   {F::TxtLitzDCR, u"0.022275"},
                   {F::TxtLitzWeig, u"7.031371"}}},
        EnterCase{"CountHundred",
                  {Type(F::TxtWireD, u"1"), Type(F::TxtLitzP, u"100")},
                  F::TxtLitzP,
                  {{F::TxtLitzD, u"0.10"},
                   {F::TxtLitzP, u"100"},
                   {F::TxtLitzS, u"0.785"},
                   {F::TxtLitzDCR, u"0.022293"},
                   {F::TxtLitzWeig, u"7.025750"}}},
        // Strands thinner than 0.005 mm show as "0.00", which has no count.
        EnterCase{"CountFiftyThousand",
                  {Type(F::TxtWireD, u"1"), Type(F::TxtLitzP, u"50000")},
                  F::TxtLitzP,
                  {{F::TxtLitzD, u"0.00"},
                   {F::TxtLitzP, u""},
                   {F::TxtLitzS, u"0.000"},
                   {F::TxtLitzDCR, u""},
                   {F::TxtLitzWeig, u"0.000000"}}},
        // No strand diameter for a count of 0 or less: TxtLitzD is emptied and
        // the recalculation it raises empties the count.
        EnterCase{"CountZero",
                  {Type(F::TxtWireD, u"1"), Type(F::TxtLitzD, u"0.1"), Type(F::TxtLitzP, u"0")},
                  F::TxtLitzP,
                  {{F::TxtLitzD, u""},
                   {F::TxtLitzP, u""},
                   {F::TxtLitzS, u"0.000"},
                   {F::TxtLitzDCR, u""},
                   {F::TxtLitzWeig, u"0.000000"}}},
        EnterCase{"CountNegative",
                  {Type(F::TxtWireD, u"1"), Type(F::TxtLitzD, u"0.1"), Type(F::TxtLitzP, u"-4")},
                  F::TxtLitzP,
                  {{F::TxtLitzD, u""},
                   {F::TxtLitzP, u""},
                   {F::TxtLitzS, u"0.000"},
                   {F::TxtLitzDCR, u""},
                   {F::TxtLitzWeig, u"0.000000"}}},
        // An unchanged strand-diameter text raises no Change: the typed count stays.
        EnterCase{"CountZeroWithEmptyStrandDiameter",
                  {Type(F::TxtWireD, u"1"), Type(F::TxtLitzP, u"0")},
                  F::TxtLitzP,
                  {}},
        EnterCase{"CountGivingTheSameStrandText",
                  {Type(F::TxtWireD, u"1"), Type(F::TxtLitzD, u"0.10"), Type(F::TxtLitzP, u"101")},
                  F::TxtLitzP,
                  {{F::TxtLitzD, u"0.10"}, {F::TxtLitzP, u"101"}}},
        EnterCase{"EmptyWireDiameter",
                  {Type(F::TxtLitzD, u"0.1")},
                  F::TxtLitzD,
                  {{F::TxtLitzP, u"0"},
                   {F::TxtLitzS, u"0.000"},
                   {F::TxtLitzDCR, u""},
                   {F::TxtLitzWeig, u"0.000000"}}},
        // A typed count survives only Enter in TxtLitzP itself.
        EnterCase{"TypedCountReplacedByEnterInStrandDiameter",
                  {Type(F::TxtWireD, u"1"), Type(F::TxtLitzD, u"0.1"), Type(F::TxtLitzP, u"7")},
                  F::TxtLitzD,
                  {{F::TxtLitzP, u"100"},
                   {F::TxtLitzS, u"0.785"},
                   {F::TxtLitzDCR, u"0.022293"},
                   {F::TxtLitzWeig, u"7.025750"}}},
        EnterCase{"TypedCountReplacedByEnterInLength",
                  {Type(F::TxtWireD, u"1"), Type(F::TxtLitzD, u"0.1"), Type(F::TxtLitzP, u"7")},
                  F::TxtLitzLeng,
                  {{F::TxtLitzP, u"100"},
                   {F::TxtLitzS, u"0.785"},
                   {F::TxtLitzDCR, u"0.022293"},
                   {F::TxtLitzWeig, u"7.025750"}}},
        // The round wire is read when the panel runs, not when it changes.
        EnterCase{"UsesTheWireDiameterAsItStandsNow",
                  {Type(F::TxtWireD, u"1"), Type(F::TxtLitzD, u"0.1"), Type(F::TxtWireD, u"2")},
                  F::TxtLitzD,
                  {{F::TxtLitzP, u"400"},
                   {F::TxtLitzS, u"3.142"},
                   {F::TxtLitzDCR, u"0.005573"},
                   {F::TxtLitzWeig, u"28.103000"}}},
        EnterCase{"MaterialCca10",
                  {Type(F::TxtWireD, u"1"), Type(F::CmbWire, u"铜包铝线 10A 10H"),
                   Type(F::TxtLitzD, u"0.1")},
                  F::TxtLitzD,
                  {{F::TxtLitzP, u"100"},
                   {F::TxtLitzS, u"0.785"},
                   {F::TxtLitzDCR, u"0.034943"},
                   {F::TxtLitzWeig, u"2.606200"}}},
        EnterCase{"UnknownMaterial",
                  {Type(F::TxtWireD, u"1"), Type(F::CmbWire, u"x"), Type(F::TxtLitzD, u"0.1")},
                  F::TxtLitzD,
                  {{F::TxtLitzP, u"100"},
                   {F::TxtLitzS, u"0.785"},
                   {F::TxtLitzDCR, u"0.000000"},
                   {F::TxtLitzWeig, u"0.000000"}}}),
    CaseName);

// Every keystroke is a write of the whole new text, so the panel follows it.
TEST_F(StartedModel, LitzFollowsEveryKeystrokeOfTheStrandDiameter) {
  model.SetText(Field::TxtWireD, u"1");
  for (std::u16string partial : {u"0", u"0."}) {
    model.SetText(Field::TxtLitzD, partial);
    EXPECT_EQ(Utf8(Text(Field::TxtLitzP)), "") << Utf8(partial);
    EXPECT_EQ(Utf8(Text(Field::TxtLitzS)), "0.000") << Utf8(partial);
    EXPECT_EQ(Utf8(Text(Field::TxtLitzDCR)), "") << Utf8(partial);
    EXPECT_EQ(Utf8(Text(Field::TxtLitzWeig)), "0.000000") << Utf8(partial);
  }
  model.SetText(Field::TxtLitzD, u"0.1");
  EXPECT_EQ(Utf8(Text(Field::TxtLitzP)), "100");
  EXPECT_EQ(Utf8(Text(Field::TxtLitzS)), "0.785");
  EXPECT_EQ(Utf8(Text(Field::TxtLitzDCR)), "0.022293");
  EXPECT_EQ(Utf8(Text(Field::TxtLitzWeig)), "7.025750");
}

// The cascade: the strand diameter's write runs the whole recalculation before
// the Enter handler returns, and the handler writes nothing after it.
TEST_F(StartedModel, StrandCountEnterWritesTheDiameterThenTheRecalculation) {
  RecordingObserver observer;
  model.SetText(Field::TxtWireD, u"1");
  model.SetText(Field::TxtLitzP, u"50");
  model.SetObserver(&observer);
  Enter(Field::TxtLitzP);
  const std::vector<Field> expected{Field::TxtLitzD, Field::TxtLitzP, Field::TxtLitzS,
                                    Field::TxtLitzDCR, Field::TxtLitzWeig};
  EXPECT_EQ(observer.written, expected);
}

}  // namespace
}  // namespace wiretools
