// The model's fields, its material list and the start-up sequence.
#include <gtest/gtest.h>

#include "model_fixture.h"

namespace wiretools {
namespace {

TEST(Created, FieldsHoldTheirInitialTextsAndTheListIsEmpty) {
  RecordingDesktop desktop;
  const FrmWireTools model(desktop);
  for (const FieldRow& row : kFieldTable) {
    // The three length fields start at "1", so a first calculation has a length to work with;
    // every other field starts empty.
    const bool length = row.field == Field::TxtWireLeng || row.field == Field::TxtLitzLeng ||
                        row.field == Field::TxtFoilLeng;
    EXPECT_EQ(Utf8(model.Text(row.field)), length ? "1" : "") << row.name;
  }
  EXPECT_TRUE(model.Items().empty());
  EXPECT_EQ(model.SelectedIndex(), -1);
  EXPECT_FALSE(model.Ended());
  // Construction alone asks nothing of the desktop; the timer request belongs to Load.
  EXPECT_TRUE(desktop.calls.empty());
}

TEST(FieldTable, NamesRoundTrip) {
  for (const FieldRow& row : kFieldTable) {
    EXPECT_EQ(FieldNamed(row.name), row.field) << row.name;
  }
  // A name outside the table gives nullopt, and so does "txtwired": the lookup respects case,
  // although TxtWireD is a field.
  EXPECT_EQ(FieldNamed("Lbt"), std::nullopt);
  EXPECT_EQ(FieldNamed("txtwired"), std::nullopt);
}

TEST(Load, StartsTheTimerFillsTheListAndRunsWire1Once) {
  RecordingDesktop desktop;
  RecordingObserver observer;
  FrmWireTools model(desktop);
  // The observer must be attached before Load to see the start-up writes, which is why this test
  // builds its own model instead of using StartedModel, whose constructor has already loaded.
  model.SetObserver(&observer);
  model.Load();

  EXPECT_EQ(desktop.calls, std::vector<std::u16string>{u"timer"});
  const std::vector<std::u16string> items{u"铜线", u"铜包铝线 10A 10H", u"铜包铝线 15A 15H"};
  EXPECT_EQ(model.Items(), items);
  EXPECT_EQ(model.SelectedIndex(), 0);
  EXPECT_EQ(Utf8(model.Text(Field::CmbWire)), "铜线");

  // One run of RecalculateWire from the empty diameter, after the list write.
  const std::vector<Field> written{Field::CmbWire,     Field::TxtWireS,   Field::TxtWireOM,
                                   Field::TxtWireWeig, Field::TxtWireDCR, Field::TxtAwg};
  EXPECT_EQ(observer.written, written);
  // The empty diameter counts as 0: area and weight still have a value and show formatted zeros,
  // while resistance and gauge have none at 0 and stay empty.
  EXPECT_EQ(Utf8(model.Text(Field::TxtWireS)), "0.000");
  EXPECT_EQ(Utf8(model.Text(Field::TxtWireWeig)), "0.000000");
  for (Field field : {Field::TxtWireOM, Field::TxtWireDCR, Field::TxtAwg, Field::TxtWireD,
                      Field::TxtFoilS, Field::TxtLitzP, Field::Txt1}) {
    EXPECT_EQ(Utf8(model.Text(field)), "") << NameOf(field);
  }
  for (Field field : {Field::TxtWireLeng, Field::TxtLitzLeng, Field::TxtFoilLeng}) {
    EXPECT_EQ(Utf8(model.Text(field)), "1") << NameOf(field);
  }
}

// StartedModel has loaded once and cleared the recorded calls, so a repeated Load must neither
// append the three materials again nor request a second timer.
TEST_F(StartedModel, ASecondLoadAppendsNothing) {
  model.Load();
  EXPECT_EQ(model.Items().size(), 3U);
  EXPECT_TRUE(desktop.calls.empty());
}

TEST_F(StartedModel, SelectingAnIndexOutsideTheListDoesNothing) {
  // The typed "x" matches no item, so a selection taken by mistake would overwrite it. Typing
  // leaves SelectedIndex at 0, and with three items the index 3 is the first one past the end.
  model.SetText(Field::CmbWire, u"x");
  RecordingObserver observer;
  model.SetObserver(&observer);
  for (int index : {-1, 3, 1000}) {
    model.SelectItem(index);
  }
  EXPECT_TRUE(observer.written.empty());
  EXPECT_EQ(observer.listChanges, 0);
  EXPECT_EQ(model.SelectedIndex(), 0);
  EXPECT_EQ(Utf8(Text(Field::CmbWire)), "x");
}

TEST_F(StartedModel, SelectingAnItemTellsTheObserverAndRecalculates) {
  RecordingObserver observer;
  model.SetObserver(&observer);
  model.SelectItem(2);
  EXPECT_EQ(model.SelectedIndex(), 2);
  EXPECT_EQ(Utf8(Text(Field::CmbWire)), "铜包铝线 15A 15H");
  EXPECT_EQ(observer.listChanges, 1);
  // The selection writes CmbWire, and that Change runs RecalculateWire. TxtFoilS is absent because
  // only Enter in TxtWireD copies the area there.
  const std::vector<Field> written{Field::CmbWire,     Field::TxtWireS,   Field::TxtWireOM,
                                   Field::TxtWireWeig, Field::TxtWireDCR, Field::TxtAwg};
  EXPECT_EQ(observer.written, written);
}

// Writing the text a field already holds is a write, but raises no Change.
TEST_F(StartedModel, ChangeRunsOnlyWhenTheTextDiffers) {
  model.SetText(Field::TxtWireD, u"1");
  model.SetText(Field::TxtLitzD, u"0.1");
  // The 7 serves as a marker: a Litz recalculation would replace it with (1 / 0.1) squared = 100.
  model.SetText(Field::TxtLitzP, u"7");
  RecordingObserver observer;
  model.SetObserver(&observer);

  model.SetText(Field::TxtLitzD, u"0.1");
  EXPECT_EQ(observer.written, std::vector<Field>{Field::TxtLitzD});
  EXPECT_EQ(Utf8(Text(Field::TxtLitzP)), "7");

  // "0.10" is the same number as "0.1" but a different text. The comparison is on text, so the
  // recalculation runs and the marker gives way to 100.
  model.SetText(Field::TxtLitzD, u"0.10");
  EXPECT_EQ(Utf8(Text(Field::TxtLitzP)), "100");
}

// Fields without a Change row take any text without further processing.
class TypingWithoutChangeRow : public StartedModel,
                               public ::testing::WithParamInterface<FieldRow> {};

TEST_P(TypingWithoutChangeRow, ChangesOnlyThatField) {
  const Field field = GetParam().field;
  // Enter fills the outputs first, so an unwanted recalculation would show. For TxtWireD itself,
  // typing 2.5 must leave the area at the 0.785 of diameter 1.
  model.SetText(Field::TxtWireD, u"1");
  Enter(Field::TxtWireD);
  const FieldTexts before = Snapshot(model);
  model.SetText(field, u"2.5");
  ExpectShown({{field, u"2.5"}}, before);
  EXPECT_TRUE(desktop.calls.empty());
}

// The cases come from the dispatch table, so a field that gains a Change row leaves this suite
// without an edit here.
std::vector<FieldRow> FieldsWithoutChangeRow() {
  std::vector<FieldRow> rows;
  for (const FieldRow& row : kFieldTable) {
    if (FindRow(row.field, Event::Change) == nullptr) {
      rows.push_back(row);
    }
  }
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Fields, TypingWithoutChangeRow,
                         ::testing::ValuesIn(FieldsWithoutChangeRow()),
                         [](const ::testing::TestParamInfo<FieldRow>& row) {
                           // The name becomes part of the test's name, where gtest accepts only
                           // letters, digits and underscores and requires each to be unique.
                           return std::string(row.param.name);
                         });

TEST_F(StartedModel, WritesAreReportedOneByOne) {
  RecordingObserver observer;
  model.SetObserver(&observer);
  model.SetText(Field::TxtWireD, u"1");
  Enter(Field::TxtWireD);
  // The first entry is the typing itself; Enter then adds the five results of RecalculateWire and,
  // last, the copy of the area into TxtFoilS.
  const std::vector<Field> written{Field::TxtWireD,    Field::TxtWireS,   Field::TxtWireOM,
                                   Field::TxtWireWeig, Field::TxtWireDCR, Field::TxtAwg,
                                   Field::TxtFoilS};
  EXPECT_EQ(observer.written, written);

  // A null observer detaches the old one, so the write of "2" must leave its record at seven
  // entries.
  model.SetObserver(nullptr);
  model.SetText(Field::TxtWireD, u"2");
  EXPECT_EQ(observer.written.size(), written.size());
}

}  // namespace
}  // namespace wiretools
