// What the label clicks, the two menu commands and the window's Unload ask of
// the desktop.
#include <gtest/gtest.h>

#include "model_fixture.h"

namespace wiretools {
namespace {

// The entry RecordingDesktop keeps for a request to open the address. Label clicks, the closing
// command and Unload are all expected to produce exactly this text.
const std::u16string kOpen = u"open www.grelk.example";

// One clickable label. The array member only views the name taken from kDispatchTable and does not
// own it.
struct LabelClick {
  std::string_view array;
  std::int16_t index;
};

// gtest finds this by argument-dependent lookup and shows a failing parameter as name(index).
void PrintTo(const LabelClick& c, std::ostream* os) {
  *os << c.array << "(" << c.index << ")";
}

class VendorLabel : public StartedModel, public ::testing::WithParamInterface<LabelClick> {};

TEST_P(VendorLabel, OneClickOpensTheVendorAddressOnce) {
  // With the wire panel filled in, the snapshot holds real results that a click could disturb.
  model.SetText(Field::TxtWireD, u"1");
  Enter(Field::TxtWireD);
  const FieldTexts before = Snapshot(model);
  EXPECT_TRUE(model.Click(GetParam().array, GetParam().index));
  EXPECT_EQ(desktop.calls, std::vector<std::u16string>{kOpen});
  ExpectShown({}, before);
}

// Every element of every label array, as the table counts them.
std::vector<LabelClick> LabelElements() {
  std::vector<LabelClick> clicks;
  for (const DispatchRow& row : kDispatchTable) {
    // The source test sits in the loop condition, so a row that is no label array yields nothing.
    // A label row with 3 elements yields the indexes 0, 1 and 2.
    for (std::int16_t index = 0; row.source == Source::LabelArray && index < row.elements;
         ++index) {
      clicks.push_back({row.name, index});
    }
  }
  return clicks;
}

INSTANTIATE_TEST_SUITE_P(Elements, VendorLabel, ::testing::ValuesIn(LabelElements()),
                         [](const ::testing::TestParamInfo<LabelClick>& row) {
                           // Elements of one array share its name, so the index is needed to keep
                           // the test names unique.
                           return std::string(row.param.array) + "_" +
                                  std::to_string(row.param.index);
                         });

TEST_F(StartedModel, PrintAsksForOnePrintAndChangesNothing) {
  const FieldTexts before = Snapshot(model);
  EXPECT_TRUE(model.Click("P"));
  EXPECT_EQ(desktop.calls, std::vector<std::u16string>{u"print"});
  ExpectShown({}, before);
  EXPECT_FALSE(model.Ended());
}

TEST_F(StartedModel, CloseOpensTheAddressShowsTheFarewellThenEnds) {
  EXPECT_TRUE(model.Click("OP"));
  // The order matters: the end request comes last, after the address and the farewell box. The
  // message itself is recorded separately in prompts.
  const std::vector<std::u16string> expected{kOpen, u"box 导线换算程序", u"end"};
  EXPECT_EQ(desktop.calls, expected);
  ASSERT_EQ(desktop.prompts.size(), 1U);
  EXPECT_EQ(Utf8(desktop.prompts[0]), "祝您工作更轻松！谢谢您的使用！再见！");
  EXPECT_TRUE(model.Ended());
}

// Once ended, no event reaches a handler and no write is taken.
TEST_F(StartedModel, AfterTheEndEverythingIsIgnored) {
  model.Click("OP");
  // Drops the requests made by the closing command, so whatever is recorded from here on comes
  // from an event that should have been ignored.
  desktop.calls.clear();
  const FieldTexts before = Snapshot(model);

  model.SetText(Field::TxtWireD, u"1");
  model.SetText(Field::TxtLitzD, u"0.1");
  model.KeyDown(Field::TxtWireD, kEnterKey, 0);
  model.SelectItem(1);
  model.AppendItem(u"x");
  model.Load();
  model.RecalculateWire();
  // Repeated ticks would also reveal an effect that needs more than one of them.
  for (int tick = 0; tick < 30; ++tick) {
    model.Tim1Timer();
  }
  // This loop clicks "OP" again too, so a second farewell or end request would appear in the
  // calls.
  for (const DispatchRow& row : kDispatchTable) {
    if (row.source == Source::LabelArray || row.source == Source::Menu) {
      model.Click(row.name, 0);
    }
  }
  std::int16_t cancel = 0;
  model.Unload(cancel);

  EXPECT_TRUE(desktop.calls.empty());
  ExpectShown({}, before);
  // A fourth item would mean AppendItem got through, and an index of 1 that SelectItem did.
  EXPECT_EQ(model.Items().size(), 3U);
  EXPECT_EQ(model.SelectedIndex(), 0);
}

TEST_F(StartedModel, UnloadOpensTheAddressAndLeavesTheCancelFlag) {
  // Unload takes the flag by reference and must hand back whatever value came in, zero or not. The
  // calls are cleared on each pass so that exactly one request is checked per Unload.
  for (std::int16_t flag : std::initializer_list<std::int16_t>{0, 1, -1}) {
    desktop.calls.clear();
    std::int16_t cancel = flag;
    model.Unload(cancel);
    EXPECT_EQ(cancel, flag);
    EXPECT_EQ(desktop.calls, std::vector<std::u16string>{kOpen});
  }
  // No farewell box on this path, and the window's own closing ends the program.
  EXPECT_EQ(desktop.Count(u"box"), 0);
  EXPECT_FALSE(model.Ended());
}

}  // namespace
}  // namespace wiretools
