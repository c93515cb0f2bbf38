// No input ends the program or leaves the model unusable: any text in any
// field, any key, any order. Every field a handler writes holds the empty text
// or a well-formed text of its pattern (tests/support/field_rules.h), never
// "inf", "nan" or a negative zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "model_fixture.h"
#include "tests/support/field_rules.h"

namespace wiretools {
namespace {

using F = Field;

// Checks every field written since the last call.
class WrittenFieldCheck : public RecordingObserver {
 public:
  explicit WrittenFieldCheck(const FrmWireTools& model) : model_(model) {}

  // Judges the text each field holds now, not the one it held at the time of the write, so it has
  // to be called after each event: a bad text overwritten by a later event would go unseen. The
  // event string only labels a failure.
  void ExpectWellFormed(const std::string& event) {
    for (Field field : written) {
      if (field == Field::CmbWire) {  // only a selection writes the list's text
        const std::vector<std::u16string>& items = model_.Items();
        EXPECT_NE(std::find(items.begin(), items.end(), model_.Text(field)), items.end()) << event;
        continue;
      }
      const std::u16string& text = model_.Text(field);
      EXPECT_TRUE(field_rules::IsWellFormed(field, text))
          << NameOf(field) << " = \"" << Utf8(text.substr(0, 120)) << "\" after " << event;
    }
    written.clear();
  }

 private:
  // Held by reference, so the model must outlive the check; both tests declare the model first.
  const FrmWireTools& model_;
};

// HostileText picks its text by position, so a new entry in the middle renumbers the tests after
// it. The long texts are all 32767 code units: 1 + 32766 for a lead character and its run, 2 +
// 32764 + 1 for the small fraction.
std::vector<std::u16string> HostileTexts() {
  // The literal with an embedded null is split so that \0 does not join the 5 in one octal escape,
  // and is given its length, 3, because the constructor would otherwise stop at the null. Of the
  // numbers, 1e39 fits a double but not a single, 1e400 fits neither, and 4.9e-324 is the smallest
  // positive double. The lone surrogates are not valid UTF-16.
  return {
      u"",
      std::u16string(32767, u'9'),
      std::u16string(32767, u'x'),
      u"1" + std::u16string(32766, u'0'),
      u"0." + std::u16string(32764, u'0') + u"1",
      u"-" + std::u16string(32766, u'7'),
      std::u16string(u"1\0"
                     u"5",
                     3),
      std::u16string(1, u'\0'),
      std::u16string(1, char16_t{0xD800}),
      u"1" + std::u16string(1, char16_t{0xDC00}),
      std::u16string(1, char16_t{0xDFFF}) + u"5",
      u"铜线一二三",
      u"\uFF11\uFF12",  // full-width digits are no digits
      u"1e306",
      u"-1e306",
      u"1e-200",
      u"1e39",
      u"-1e39",
      u"1e400",
      u"-1e400",
      u"1e-400",
      u"1e99999999999999999999",
      u"4.9e-324",
      u"-0",
      u"+.e5",
      u".",
      u"-",
      u"1e+",
      u" \t\n1 2\t3",
      u"NaN",
      u"inf",
      u"-Infinity",
      u"0x1p3",
      u"1,5",
      u"2147483646",
      u"\r\n",
  };
}

// The fields with a KeyDown row, in the order in which HostileText presses Enter, so that the
// results of one handler can be inputs of the next.
const std::vector<Field> kEnterFields = field_rules::FieldsWith(Event::KeyDown);

// The wire panel still computes the one-millimetre copper wire.
void ExpectStillUsable(FrmWireTools& model, const std::string& context) {
  // Puts back the three inputs the results depend on, the material, the length and the diameter,
  // as earlier events may have changed each of them.
  model.SelectItem(0);
  model.SetText(F::TxtWireLeng, u"1");
  model.SetText(F::TxtWireD, u"1");
  model.KeyDown(F::TxtWireD, kEnterKey, 0);
  // The weight is 0.785 * 8.95 = 7.02575 and the resistance 0.0175 / 0.785 = 0.022293, both from
  // the rounded area.
  EXPECT_EQ(Utf8(model.Text(F::TxtWireS)), "0.785") << context;
  EXPECT_EQ(Utf8(model.Text(F::TxtWireOM)), "0.022293") << context;
  EXPECT_EQ(Utf8(model.Text(F::TxtWireWeig)), "7.025750") << context;
  EXPECT_EQ(Utf8(model.Text(F::TxtAwg)), "18.2# ") << context;
}

class HostileText : public ::testing::TestWithParam<std::size_t> {};

TEST_P(HostileText, InAnyFieldThenEnterEverywhere) {
  const std::u16string hostile = HostileTexts()[GetParam()];
  for (const FieldRow& row : kFieldTable) {
    const std::string context =
        std::string(row.name) + " typed text #" + std::to_string(GetParam());
    RecordingDesktop desktop;
    FrmWireTools model(desktop);
    WrittenFieldCheck check(model);
    model.Load();
    // Something to overwrite in every panel.
    model.SetText(F::TxtWireD, u"1");
    model.SetText(F::TxtLitzD, u"0.1");
    model.SetText(F::TxtFoilTh, u"0.3");
    model.SetText(F::TxtF, u"100");
    // Set after the loading and the first typing, whose writes are not under test here.
    model.SetObserver(&check);

    model.SetText(row.field, hostile);
    // SetText reports the typed field ahead of the writes of its Change handler, so the first
    // entry is the hostile text, which need not be well formed.
    check.written.erase(check.written.begin());  // the typed text itself
    check.ExpectWellFormed(context + ", its own Change");
    for (const Field enter : kEnterFields) {
      model.KeyDown(enter, kEnterKey, 0);
      check.ExpectWellFormed(context + ", Enter in " + std::string(NameOf(enter)));
    }
    model.Tim1Timer();
    check.ExpectWellFormed(context + ", a tick");
    EXPECT_LE(desktop.Count(u"box"), 1) << context;
    ExpectStillUsable(model, context);
  }
}

// The range excludes its end, so the indexes run up to size() - 1, and a text added to the list
// gets its test without a change here.
INSTANTIATE_TEST_SUITE_P(Texts, HostileText,
                         ::testing::Range<std::size_t>(0, HostileTexts().size()));

// A long random session of typing, keys, choices, ticks and clicks.
TEST(HostileSession, RandomEventsKeepEveryWrittenFieldWellFormed) {
  RecordingDesktop desktop;
  FrmWireTools model(desktop);
  WrittenFieldCheck check(model);
  model.Load();
  model.SetObserver(&check);

  const std::vector<std::u16string> texts = [] {
    std::vector<std::u16string> all = HostileTexts();
    for (const char16_t* ordinary : {u"1", u"0.1", u"50", u"2", u"0.3", u"100", u"18", u"-1",
                                     u"0.81mm", u"20.0# ", u"铜包铝线 10A 10H", u"0.2"}) {
      all.emplace_back(ordinary);
    }
    return all;
  }();
  // The fixed seed makes the engine produce the same numbers in each run, so a failing event can
  // be reached again. How the distribution maps them is left to the standard library, so another
  // library may give another session.
  std::mt19937 random(20240601);
  auto pick = [&random](std::size_t n) {
    // Both ends of the distribution are included, hence n - 1; n must not be zero, as the
    // subtraction would wrap round.
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  for (int event = 0; event < 3000; ++event) {
    const Field field = kFieldTable[pick(kFieldCount)].field;
    const std::string name = "event " + std::to_string(event);
    switch (pick(7)) {
      case 0:
      case 1:
        model.SetText(field, texts[pick(texts.size())]);
        // The typed field holds what the user typed; only its Change is checked.
        check.written.erase(check.written.begin());
        break;
      case 2:
        model.KeyDown(kEnterFields[pick(kEnterFields.size())], kEnterKey,
                      static_cast<std::int16_t>(pick(8)));
        break;
      case 3:
        // Can give any 16-bit key code: the subtraction is unsigned and wraps for draws below
        // 32768, and the cast brings it back, so a draw of 0 gives -32768 and 32781 gives 13,
        // Enter.
        model.KeyDown(field, static_cast<std::int16_t>(pick(65536) - 32768),
                      static_cast<std::int16_t>(pick(8)));
        break;
      case 4:
        // Gives -2 to 4, so negative indexes are tried too.
        model.SelectItem(static_cast<int>(pick(7)) - 2);
        break;
      case 5:
        model.Tim1Timer();
        break;
      default:
        model.Click("Label6", static_cast<std::int16_t>(pick(7)));
        break;
    }
    check.ExpectWellFormed(name);
    // EXPECT failures do not stop a test; returning here leaves the first failing event as the
    // last one reported.
    if (::testing::Test::HasFailure()) {
      return;
    }
  }
  EXPECT_FALSE(model.Ended());
  ExpectStillUsable(model, "after the session");
}

// Results beyond the double or single range show as empty fields.
class Overflow : public EnterCaseTest {};

TEST_P(Overflow, ShowsTheTextsAndChangesNothingElse) {
  RunEnterCase(GetParam());
}

// Writes out a long number: Digits(u"702575", 73, u".000000") is 7.02575e78, the weight of a wire
// of diameter 1e39. The zeros are expected in place of the further digits that the exact value of
// the double would have.
std::u16string Digits(std::u16string_view lead, std::size_t zeros, std::u16string_view tail) {
  return std::u16string(lead) + std::u16string(zeros, u'0') + std::u16string(tail);
}

// A double ends near 1.8e308 and a single near 3.4e38. So 1e200 squared, 1e300 / 1e-10 = 1e310 and
// 2 * 1e308 overflow and leave their fields empty, whereas a resistance divided by an infinite
// area comes out as 0.000000. An empty side counts as zero in the step after it: once the foil's
// width is lost, Enter in the length makes the cross-section 0.000.
INSTANTIATE_TEST_SUITE_P(
    Cases, Overflow,
    ::testing::Values(
        // The diameter narrows beyond the single range: no area, no gauge.
        EnterCase{"WireDiameterBeyondSingle",
                  {Type(F::TxtWireD, u"1e39")},
                  F::TxtWireD,
                  {{F::TxtWireS, u""},
                   {F::TxtWireOM, u"0.000000"},
                   {F::TxtWireWeig, Digits(u"702575", 73, u".000000")},
                   {F::TxtWireDCR, u"0.000000"},
                   {F::TxtAwg, u""},
                   {F::TxtFoilS, u""}}},
        // The square of the diameter overflows: the weight is infinite.
        EnterCase{"WireAreaOverflows",
                  {Type(F::TxtWireD, u"1e200")},
                  F::TxtWireD,
                  {{F::TxtWireS, u""},
                   {F::TxtWireOM, u"0.000000"},
                   {F::TxtWireWeig, u""},
                   {F::TxtWireDCR, u"0.000000"},
                   {F::TxtAwg, u""},
                   {F::TxtFoilS, u""}}},
        EnterCase{"WireLengthOverflows",
                  {Type(F::TxtWireD, u"1"), Type(F::TxtWireLeng, u"1e306")},
                  F::TxtWireLeng,
                  {{F::TxtWireS, u"0.785"},
                   {F::TxtWireOM, u"0.022293"},
                   {F::TxtWireWeig, u""},
                   {F::TxtWireDCR, u""},
                   {F::TxtAwg, u"18.2# "}}},
        EnterCase{
            "LitzLengthOverflows",
            {Type(F::TxtWireD, u"1"), Type(F::TxtLitzD, u"0.1"), Type(F::TxtLitzLeng, u"1e306")},
            F::TxtLitzLeng,
            {{F::TxtLitzP, u"100"},
             {F::TxtLitzS, u"0.785"},
             {F::TxtLitzDCR, u""},
             {F::TxtLitzWeig, u""}}},
        // 10^78 strands of 1 mm: the equivalent diameter 1e39 has no single.
        EnterCase{"LitzEquivalentDiameterBeyondSingle",
                  {Type(F::TxtWireD, u"1e39"), Type(F::TxtLitzD, u"1")},
                  F::TxtLitzD,
                  {{F::TxtLitzP, Digits(u"1", 78, u"")},
                   {F::TxtLitzS, u""},
                   {F::TxtLitzDCR, u"0.000000"},
                   {F::TxtLitzWeig, Digits(u"702575", 73, u".000000")}}},
        // The count (D/d)^2 overflows: no count, so no bundle.
        EnterCase{"LitzCountOverflows",
                  {Type(F::TxtWireD, u"1e200"), Type(F::TxtLitzD, u"1e-200")},
                  F::TxtLitzD,
                  {{F::TxtLitzP, u""},
                   {F::TxtLitzS, u"0.000"},
                   {F::TxtLitzDCR, u""},
                   {F::TxtLitzWeig, u"0.000000"}}},
        EnterCase{
            "FoilLengthOverflows",
            {Type(F::TxtFoilS, u"2"), Type(F::TxtFoilTh, u"0.3"), Type(F::TxtFoilLeng, u"1e306")},
            F::TxtFoilTh,
            {{F::TxtFoilWd, u"6.7"}, {F::TxtFoilWeig, u""}, {F::TxtFoilDCR, u""}}},
        // The width overflows and shows empty, not as a rounded "0.0".
        EnterCase{"FoilWidthOverflows",
                  {Type(F::TxtFoilS, u"1e300"), Type(F::TxtFoilTh, u"1e-10")},
                  F::TxtFoilTh,
                  {{F::TxtFoilWd, u""},
                   {F::TxtFoilWeig, Digits(u"895", 298, u".000")},
                   {F::TxtFoilDCR, u"0.000000"}}},
        EnterCase{"FoilWidthOverflowsOnEnterInLength",
                  {Type(F::TxtFoilS, u"1e300"), Type(F::TxtFoilTh, u"1e-10")},
                  F::TxtFoilLeng,
                  {{F::TxtFoilWd, u""},
                   {F::TxtFoilS, u"0.000"},
                   {F::TxtFoilWeig, u"0.000"},
                   {F::TxtFoilDCR, u""}}},
        // 1e309 Hz has a depth of 0 mm.
        EnterCase{"FrequencyOverflows",
                  {Type(F::TxtF, u"1e306")},
                  F::TxtF,
                  {{F::TxtHfT, u"0.000"}, {F::TxtHftMax, u"0.000"}}},
        EnterCase{"DepthTooSmallForAFrequency",
                  {Type(F::TxtF, u"7"), Type(F::TxtHfT, u"1e-200")},
                  F::TxtHfT,
                  {{F::TxtF, u""}, {F::TxtHftMax, u"0.000"}}},
        EnterCase{"TwiceTheDepthOverflows",
                  {Type(F::TxtHfT, u"1e308")},
                  F::TxtHfT,
                  {{F::TxtF, u"0.0"}, {F::TxtHftMax, u""}}}),
    CaseName);

}  // namespace
}  // namespace wiretools
