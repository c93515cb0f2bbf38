// The event dispatch table: Enter (key code 13) in the rows that have it,
// whatever the shift state; nothing for any other key or field.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "model_fixture.h"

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
  model.SetText(Field::TxtFoilS, u"2");
  model.SetText(Field::TxtFoilTh, u"0.3");
  model.SetText(Field::TxtFoilWd, u"5");
  model.SetText(Field::TxtFoilLeng, u"4");
  model.SetText(Field::TxtF, u"100");
  model.SetText(Field::TxtHfT, u"0.5");
}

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

class EveryField : public StartedModel, public ::testing::WithParamInterface<FieldRow> {};

TEST_P(EveryField, KeysOtherThanEnterChangeNothing) {
  FillEveryPanel(model);
  const FieldTexts before = Snapshot(model);
  RecordingObserver observer;
  model.SetObserver(&observer);
  for (std::int16_t key : kOtherKeys) {
    for (std::int16_t shift : std::initializer_list<std::int16_t>{0, 1, 2, 4, 7}) {
      model.KeyDown(GetParam().field, key, shift);
    }
  }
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
  for (Field field :
       {Field::TxtWireS, Field::CmbWire, Field::TxtWireOM, Field::TxtWireWeig, Field::TxtWireDCR,
        Field::TxtLitzS, Field::TxtLitzWeig, Field::TxtLitzDCR, Field::TxtFoilS, Field::TxtFoilWeig,
        Field::TxtFoilDCR, Field::TxtHftMax, Field::Txt1}) {
    Enter(field);
  }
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
  ASSERT_NE(Snapshot(plain), before) << "this Enter row changed nothing";
  EXPECT_EQ(Snapshot(shifted), Snapshot(plain));
}

std::vector<EnterRow> EnterRows() {
  std::vector<EnterRow> rows;
  for (Field field : {Field::TxtWireD, Field::TxtWireLeng, Field::TxtAwg, Field::TxtLitzD,
                      Field::TxtLitzLeng, Field::TxtLitzP, Field::TxtFoilTh, Field::TxtFoilWd,
                      Field::TxtFoilLeng, Field::TxtF, Field::TxtHfT}) {
    for (std::int16_t shift : std::initializer_list<std::int16_t>{1, 2, 4, 7, -1}) {
      rows.push_back({field, shift});
    }
  }
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Rows, EnterWithShift, ::testing::ValuesIn(EnterRows()),
                         [](const ::testing::TestParamInfo<EnterRow>& row) {
                           return std::string(NameOf(row.param.field)) + "_Shift" +
                                  (row.param.shift < 0 ? "Minus" : "") +
                                  std::to_string(row.param.shift < 0 ? -row.param.shift
                                                                     : row.param.shift);
                         });

}  // namespace
}  // namespace wiretools
