// The tick of Tim1: the clock label, the counter Txt1, and the notice every
// 22nd count, at most one box at a time.
#include <gtest/gtest.h>

#include <algorithm>

#include "model_fixture.h"
#include "panels/vendor_settings.h"

namespace wiretools {
namespace {

TEST_F(StartedModel, BeforeTheFirstTickTheCounterIsEmptyAndTheClockUntouched) {
  EXPECT_EQ(Utf8(Text(Field::Txt1)), "");
  EXPECT_EQ(desktop.Count(u"font"), 0);
  EXPECT_EQ(desktop.Count(u"caption"), 0);
}

TEST_F(StartedModel, EachTickSetsFontThenSizeThenCaptionAndCounts) {
  model.Tim1Timer();
  const std::vector<std::u16string> first{u"font times new roman", u"size",
                                          u"caption 现在是：10:20:30"};
  EXPECT_EQ(desktop.calls, first);
  EXPECT_EQ(desktop.fontSizes, std::vector<double>{24});
  EXPECT_EQ(Utf8(Text(Field::Txt1)), "1");

  desktop.calls.clear();
  desktop.timeOfDay = u"下午 3:04:05";
  model.Tim1Timer();
  const std::vector<std::u16string> second{u"font times new roman", u"size",
                                           u"caption 现在是：下午 3:04:05"};
  EXPECT_EQ(desktop.calls, second);
  EXPECT_EQ(desktop.fontSizes, (std::vector<double>{24, 24}));
  EXPECT_EQ(Utf8(Text(Field::Txt1)), "2");
}

TEST_F(StartedModel, NoticeAtEvery22ndTickOnly) {
  std::vector<int> ticksWithBox;
  for (int tick = 1; tick <= 100; ++tick) {
    const int boxesBefore = desktop.Count(u"box");
    model.Tim1Timer();
    if (desktop.Count(u"box") != boxesBefore) {
      ticksWithBox.push_back(tick);
    }
  }
  EXPECT_EQ(ticksWithBox, (std::vector<int>{22, 44, 66, 88}));
  EXPECT_EQ(Utf8(Text(Field::Txt1)), "100");
}

TEST_F(StartedModel, TheNoticeComesInsideTheTickAfterTheClock) {
  for (int tick = 1; tick < 22; ++tick) {
    model.Tim1Timer();
  }
  desktop.calls.clear();
  model.Tim1Timer();
  const std::vector<std::u16string> tick22{u"font times new roman", u"size",
                                           u"caption 现在是：10:20:30", u"box 导线换算程序"};
  EXPECT_EQ(desktop.calls, tick22);
  EXPECT_EQ(desktop.boxStyles, std::vector<std::int32_t>{kNoticeStyle});
  ASSERT_EQ(desktop.prompts.size(), 1U);
  EXPECT_EQ(desktop.prompts[0], NoticePrompt());
}

TEST(Notice, PromptStyleAndCaption) {
  EXPECT_EQ(
      Utf8(NoticePrompt()),
      "让您提升10倍工作效率的好帮手！Vorlani专家系统----真正省时、省事、省人的变压器专家系统！"
      "\n\r\n\r"
      "让使用者工作更轻松，让经营者经营更省心更放心-----是我们Grelk人不断追求的目标！"
      "\n\r\n\r"
      " 24小时咨询手机:000-5550-0100 电话:0000-5550101,0000-5550102 传真:0000-5550109");
  EXPECT_EQ(Utf8(kApplicationTitle), "导线换算程序");
}

// The fields of a Windows message-box style value.
struct BoxStyle {
  int buttons;        // 0: a single OK button
  int icon;           // 0: none
  int defaultButton;  // 0 for the first button, 3 for the fourth
  int modality;       // 0: modal for the application
};

constexpr BoxStyle Decoded(std::int32_t style) {
  return {style & 0xF, (style >> 4) & 0xF, (style >> 8) & 0xF, (style >> 12) & 0x3};
}

// What the window shows for both boxes: one OK button, no icon, modal for
// the application. The notice also names a fourth button as the default,
// which with one button changes nothing; no other bit is set.
TEST(MessageBoxStyles, BothBoxesAskForOneOkButtonWithoutIcon) {
  RecordingDesktop desktop;
  FrmWireTools model(desktop);
  model.Load();
  model.SetText(Field::Txt1, u"22");
  model.Click("OP");
  ASSERT_EQ(desktop.prompts.size(), 2U);
  ASSERT_EQ(desktop.prompts[0], NoticePrompt());
  ASSERT_EQ(Utf8(desktop.prompts[1]), "祝您工作更轻松！谢谢您的使用！再见！");
  for (std::int32_t style : desktop.boxStyles) {
    const BoxStyle decoded = Decoded(style);
    EXPECT_EQ(decoded.buttons, 0) << style;
    EXPECT_EQ(decoded.icon, 0) << style;
    EXPECT_EQ(decoded.modality, 0) << style;
    EXPECT_EQ(style & ~0x3FFF, 0) << style;
  }
  EXPECT_EQ(Decoded(desktop.boxStyles[0]).defaultButton, 3);
  EXPECT_EQ(Decoded(desktop.boxStyles[1]).defaultButton, 0);
}

TEST(Notice, PromptHasTwoLfCrLfCrBreaksAndNoOtherControlCharacter) {
  const std::u16string prompt = NoticePrompt();
  EXPECT_EQ(std::count(prompt.begin(), prompt.end(), u'\n'), 4);
  EXPECT_EQ(std::count(prompt.begin(), prompt.end(), u'\r'), 4);
  EXPECT_EQ(prompt.find(u"\r\n\r\n"), std::u16string::npos);
  const std::size_t first = prompt.find(u"\n\r\n\r");
  ASSERT_NE(first, std::u16string::npos);
  EXPECT_NE(prompt.find(u"\n\r\n\r", first + 4), std::u16string::npos);
  EXPECT_NE(prompt.back(), u'\n');
  EXPECT_NE(prompt.back(), u'\r');
}

// The counter is compared as a 32-bit integer, rounded half to even. A typed
// counter raises the check as the tick's write does.
struct CounterCase {
  std::string name;
  std::u16string counter;
  bool notice;
};

void PrintTo(const CounterCase& c, std::ostream* os) {
  *os << c.name;
}

class NoticeCheck : public StartedModel, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(NoticeCheck, ShowsTheNoticeWhenTheRoundedCountIsAMultipleOf22) {
  model.SetText(Field::Txt1, GetParam().counter);
  EXPECT_EQ(desktop.Count(u"box"), GetParam().notice ? 1 : 0);
  EXPECT_EQ(desktop.prompts, GetParam().notice ? std::vector<std::u16string>{NoticePrompt()}
                                               : std::vector<std::u16string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Counters, NoticeCheck,
    ::testing::Values(CounterCase{"TwentyOne", u"21", false}, CounterCase{"TwentyTwo", u"22", true},
                      CounterCase{"TwentyThree", u"23", false},
                      CounterCase{"FortyFour", u"44", true}, CounterCase{"Zero", u"0", true},
                      CounterCase{"HalfUpToEven", u"21.5", true},
                      CounterCase{"HalfDownToEven", u"22.5", true},
                      CounterCase{"HalfToTwentyFour", u"23.5", false},
                      CounterCase{"NegativeMultiple", u"-22", true},
                      CounterCase{"NegativeNotMultiple", u"-23", false},
                      CounterCase{"LargestMultipleIn32Bits", u"2147483646", true},
                      CounterCase{"MultipleBeyond32Bits", u"2147483668", false},
                      CounterCase{"SmallestIn32Bits", u"-2147483648", false},
                      CounterCase{"BeyondTheDoubleRange", u"1e400", false},
                      CounterCase{"NotANumberReadsZero", u"abc", true}),
    [](const ::testing::TestParamInfo<CounterCase>& row) { return row.param.name; });

// With the toolkit, ticks go on inside the open box. The notice that falls due
// then is dropped; the next one after the box is closed comes as usual.
TEST_F(StartedModel, AtMostOneNoticeBoxIsOpen) {
  int depth = 0;
  int deepest = 0;
  desktop.whileBoxOpen = [&] {
    ++depth;
    deepest = std::max(deepest, depth);
    for (int i = 0; i < 22; ++i) {
      model.Tim1Timer();
    }
    --depth;
  };
  for (int tick = 1; tick <= 22; ++tick) {
    model.Tim1Timer();
  }
  EXPECT_EQ(desktop.Count(u"box"), 1);
  EXPECT_EQ(Utf8(Text(Field::Txt1)), "44");
  // The clock kept going inside the box.
  EXPECT_EQ(desktop.Count(u"caption"), 44);

  for (int tick = 45; tick <= 66; ++tick) {
    model.Tim1Timer();
  }
  EXPECT_EQ(desktop.Count(u"box"), 2);
  EXPECT_EQ(Utf8(Text(Field::Txt1)), "88");
  EXPECT_EQ(deepest, 1);
}

TEST_F(StartedModel, TicksLeaveThePanelsAlone) {
  model.SetText(Field::TxtWireD, u"1");
  Enter(Field::TxtWireD);
  model.SetText(Field::TxtLitzD, u"0.1");
  const FieldTexts before = Snapshot(model);
  for (int tick = 1; tick <= 44; ++tick) {
    model.Tim1Timer();
  }
  ExpectShown({{Field::Txt1, u"44"}}, before);
  model.SetText(Field::TxtF, u"100");
  Enter(Field::TxtF);
  EXPECT_EQ(Utf8(Text(Field::TxtHfT)), "0.209");
}

// A counter typed beyond the double range shows empty and starts again at 1.
TEST_F(StartedModel, CounterBeyondTheDoubleRangeRestarts) {
  model.SetText(Field::Txt1, u"1.7976931348623157e308");
  model.Tim1Timer();
  EXPECT_EQ(Utf8(Text(Field::Txt1)), "1.79769313486232E+308");
  model.SetText(Field::Txt1, u"1e400");
  model.Tim1Timer();
  EXPECT_EQ(Utf8(Text(Field::Txt1)), "");
  model.Tim1Timer();
  EXPECT_EQ(Utf8(Text(Field::Txt1)), "1");
}

}  // namespace
}  // namespace wiretools
