// The event dispatch table: Enter (key code 13) in the rows that have it,
// whatever the shift state; nothing for any other key or field; and every
// row's event writes exactly the fields its row names.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "model_fixture.h"
#include "tests/support/field_rules.h"

namespace wiretools {
namespace {

// A state in which every Enter row would change something.
void FillEveryPanel(FrmWireTools& model) {
  model.SetText(Field::TxtWireD, u"1");
  model.SetText(Field::TxtWireLeng, u"2");
  model.SetText(Field::TxtAwg, u"20");
  model.SetText(Field::TxtLitzD, u"0.1");
  model.SetText(Field::TxtLitzP, u"50");
  model.SetText(Field::TxtLitzLeng, u"3");
  // The foil texts do not agree with each other: 2 / 0.3 shows as 6.7, not 5, and 2 / 5 as 0.400,
  // not 0.3, so Enter in the thickness or in the width has a text to change.
  model.SetText(Field::TxtFoilS, u"2");
  model.SetText(Field::TxtFoilTh, u"0.3");
  model.SetText(Field::TxtFoilWd, u"5");
  model.SetText(Field::TxtFoilLeng, u"4");
  model.SetText(Field::TxtF, u"100");
  model.SetText(Field::TxtHfT, u"0.5");
}

// 12 and 14 sit on either side of Enter's 13; 141 is 128 + 13 and 269 is 256 + 13, so a comparison
// of only the low seven or eight bits would take them for Enter, and -13 would pass one that
// ignored the sign.
constexpr std::int16_t kOtherKeys[] = {0,
                                       8,
                                       9,
                                       10,
                                       12,
                                       14,
                                       27,
                                       32,
                                       48,
                                       108,
                                       141,
                                       269,
                                       -13,
                                       std::numeric_limits<std::int16_t>::min(),
                                       std::numeric_limits<std::int16_t>::max()};

// StartedModel already is a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second ::testing::Test base.
class EveryField : public StartedModel, public ::testing::WithParamInterface<FieldRow> {};

TEST_P(EveryField, KeysOtherThanEnterChangeNothing) {
  FillEveryPanel(model);
  const FieldTexts before = Snapshot(model);
  RecordingObserver observer;
  // Attached after the panels are filled, so that written holds only what the keys cause.
  model.SetObserver(&observer);
  for (std::int16_t key : kOtherKeys) {
    for (std::int16_t shift : std::initializer_list<std::int16_t>{0, 1, 2, 4, 7}) {
      model.KeyDown(GetParam().field, key, shift);
    }
  }
  // A text changed and then changed back shows up in this list but not in the comparison with the
  // snapshot.
  EXPECT_TRUE(observer.written.empty());
  ExpectShown({}, before);
  EXPECT_TRUE(desktop.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Fields, EveryField, ::testing::ValuesIn(kFieldTable),
                         [](const ::testing::TestParamInfo<FieldRow>& row) {
                           return std::string(row.param.name);
                         });

TEST_F(StartedModel, EnterInAFieldWithoutAKeyDownRowChangesNothing) {
  FillEveryPanel(model);
  const FieldTexts before = Snapshot(model);
  int fields = 0;
  for (const FieldRow& row : kFieldTable) {
    if (FindRow(row.field, Event::KeyDown) == nullptr) {
      Enter(row.field);
      ++fields;
    }
  }
  // Fails if each field has a KeyDown row, since the loop would then have pressed nothing and the
  // checks below would prove nothing.
  ASSERT_GT(fields, 0);
  ExpectShown({}, before);
  EXPECT_TRUE(desktop.calls.empty());
}

struct EnterRow {
  Field field;
  std::int16_t shift;
};

void PrintTo(const EnterRow& row, std::ostream* os) {
  *os << NameOf(row.field) << " shift " << row.shift;
}

class EnterWithShift : public ::testing::TestWithParam<EnterRow> {};

// Shift, Ctrl, Alt or any combination: the same texts as a plain Enter.
TEST_P(EnterWithShift, ActsAsAPlainEnter) {
  RecordingDesktop plainDesktop;
  RecordingDesktop shiftedDesktop;
  FrmWireTools plain(plainDesktop);
  FrmWireTools shifted(shiftedDesktop);
  for (FrmWireTools* model : {&plain, &shifted}) {
    model->Load();
    FillEveryPanel(*model);
  }
  const FieldTexts before = Snapshot(plain);
  plain.KeyDown(GetParam().field, kEnterKey, 0);
  shifted.KeyDown(GetParam().field, kEnterKey, GetParam().shift);
  // Without this, a handler that did nothing in any shift state would pass the comparison below.
  ASSERT_NE(Snapshot(plain), before) << "this Enter row changed nothing";
  EXPECT_EQ(Snapshot(shifted), Snapshot(plain));
}

// Pairs each field that has a KeyDown row with five shift states. Zero is left out because it is
// the baseline the test compares with; 7 sets the three low bits and -1 all sixteen.
std::vector<EnterRow> EnterRows() {
  std::vector<EnterRow> rows;
  for (Field field : field_rules::FieldsWith(Event::KeyDown)) {
    for (std::int16_t shift : std::initializer_list<std::int16_t>{1, 2, 4, 7, -1}) {
      rows.push_back({field, shift});
    }
  }
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Rows, EnterWithShift, ::testing::ValuesIn(EnterRows()),
                         [](const ::testing::TestParamInfo<EnterRow>& row) {
                           // -1 becomes "ShiftMinus1", as a minus sign is not allowed in a gtest
                           // name.
                           return std::string(NameOf(row.param.field)) + "_Shift" +
                                  (row.param.shift < 0 ? "Minus" : "") +
                                  std::to_string(row.param.shift < 0 ? -row.param.shift
                                                                     : row.param.shift);
                         });

std::string RowName(const DispatchRow& row) {
  // Indexed by the enumerator's value, so the strings have to stand in the order of the Event
  // enumerators, and a new event needs an entry here.
  constexpr const char* kEvents[] = {"Load", "Unload", "Timer", "Change", "Click", "KeyDown"};
  return std::string(row.name) + "_" + kEvents[static_cast<int>(row.event)];
}

// Raises the row's event as the window would: a Change as the user's edit of
// the field, a Click of the list as the choice of another item.
void Raise(FrmWireTools& model, const DispatchRow& row) {
  switch (row.source) {
    case Source::Form:
      if (row.event == Event::Load) {
        model.Load();
      } else {
        std::int16_t cancel = 0;
        model.Unload(cancel);
      }
      return;
    case Source::Timer:
      model.Tim1Timer();
      return;
    case Source::Field:
      if (row.event == Event::KeyDown) {
        model.KeyDown(row.field, kEnterKey, 0);
      } else if (row.event == Event::Change) {
        // Appending makes the new text differ from the old one whatever the field held.
        model.SetText(row.field, model.Text(row.field) + u"5");
      } else {
        model.SelectItem(model.SelectedIndex() == 1 ? 2 : 1);
      }
      return;
    case Source::LabelArray:
    case Source::Menu:
      EXPECT_TRUE(model.Click(row.name, 0));
      return;
  }
}

}  // namespace

// Stands outside the unnamed namespace because gtest finds PrintTo by argument-dependent lookup,
// which searches the namespace of DispatchRow but not an unnamed one nested in it.
void PrintTo(const DispatchRow& row, std::ostream* os) {
  *os << RowName(row);
}

namespace {

class EveryRow : public ::testing::TestWithParam<DispatchRow> {};

// The fields the view is told of are the row's writes, no more and no less:
// the fuzz targets and the window rely on them. The user's own edit or
// choice, which raises the event, is no write of the handler's.
TEST_P(EveryRow, WritesExactlyTheFieldsOfItsRow) {
  const DispatchRow& row = GetParam();
  RecordingDesktop desktop;
  FrmWireTools model(desktop);
  // Load runs on a fresh model because it is itself the event under test; the other rows get a
  // loaded and filled one to act on.
  if (row.event != Event::Load) {
    model.Load();
    FillEveryPanel(model);
  }
  RecordingObserver observer;
  model.SetObserver(&observer);
  Raise(model, row);
  const bool usersOwn = row.source == Source::Field && row.event != Event::KeyDown;
  if (usersOwn) {
    ASSERT_FALSE(observer.written.empty());
    EXPECT_EQ(observer.written.front(), row.field);
    // Only the first entry goes, so a handler that writes the same field again is still caught.
    observer.written.erase(observer.written.begin());
  }
  FieldSet written;
  for (Field field : observer.written) {
    written = written | FieldSet{field};
  }
  // Going over the whole field table catches a missing write as well as an extra one.
  for (const FieldRow& field : kFieldTable) {
    EXPECT_EQ(written.Contains(field.field), row.writes.Contains(field.field)) << field.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, EveryRow, ::testing::ValuesIn(kDispatchTable),
                         [](const ::testing::TestParamInfo<DispatchRow>& row) {
                           return RowName(row.param);
                         });

// Besides fields, the timer and the form, the names include near misses: a label name with a small
// first letter, one with an index glued on, and the empty string.
TEST_F(StartedModel, ClickIsTakenOnlyFromALabelArrayOrAMenuCommand) {
  FillEveryPanel(model);
  const FieldTexts before = Snapshot(model);
  for (std::string_view control : {"TxtWireD", "CmbWire", "Tim1", "FrmWireTools", "Lbt", "Label24",
                                   "label5", "p", "", "Label5_1"}) {
    EXPECT_FALSE(model.Click(control, 0)) << control;
  }
  ExpectShown({}, before);
  EXPECT_TRUE(desktop.calls.empty());
}

}  // namespace
}  // namespace wiretools
