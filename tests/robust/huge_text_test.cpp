// Texts far longer than anyone types (a pasted megabyte): reading them is
// linear, gives the number their leading part holds, and the model's
// handlers take them like any other text.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "formulas/value.h"
#include "panels/desktop.h"
#include "panels/field.h"
#include "panels/frm_wire_tools.h"
#include "tests/support/counting_desktop.h"

namespace wiretools {
namespace {

constexpr std::size_t kMegabyte = 1 << 20;

struct HugeText {
  const char* name;
  std::u16string text;
  double number;
};

std::u16string Repeat(char16_t c, std::size_t count) {
  return std::u16string(count, c);
}

std::ostream& operator<<(std::ostream& out, const HugeText& row) {
  return out << row.name;
}

class HugeTextTest : public ::testing::TestWithParam<HugeText> {};

TEST_P(HugeTextTest, ReadsInLinearTime) {
  const HugeText& row = GetParam();
  const auto start = std::chrono::steady_clock::now();
  const double number = ReadNumber(row.text);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  if (std::isinf(row.number)) {
    EXPECT_EQ(number, row.number);
  } else {
    EXPECT_DOUBLE_EQ(number, row.number);
  }
  // A megabyte in well under a second, even in a sanitizer build; a reader
  // that went back over the text per character would take hours.
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), 2000);
}

const double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Megabyte, HugeTextTest,
    ::testing::Values(HugeText{"digits", u"1" + Repeat(u'0', kMegabyte), kInfinity},
                      HugeText{"blanks_then_number", Repeat(u' ', kMegabyte) + u"2.5", 2.5},
                      HugeText{"blanks_tabs_line_feeds_between_digits",
                               [] {
                                 std::u16string text = u"1";
                                 for (std::size_t i = 0; i < kMegabyte / 3; ++i) {
                                   text += u" \t\n";
                                 }
                                 return text + u"5";
                               }(),
                               15},
                      HugeText{"leading_zeros", Repeat(u'0', kMegabyte) + u"7.25", 7.25},
                      HugeText{"tiny_fraction", u"0." + Repeat(u'0', kMegabyte) + u"1", 0},
                      HugeText{"fraction_scaled_back",
                               u"0." + Repeat(u'0', kMegabyte) + u"1e1048577", 1},
                      HugeText{"exponent_digits", u"1e" + Repeat(u'9', kMegabyte), kInfinity},
                      HugeText{"negative_exponent_digits", u"1e-" + Repeat(u'9', kMegabyte), 0},
                      HugeText{"number_then_rubbish", u"3.5" + Repeat(u'x', kMegabyte), 3.5},
                      HugeText{"signs", Repeat(u'-', kMegabyte), 0},
                      HugeText{"points", u"4" + Repeat(u'.', kMegabyte), 4}),
    [](const ::testing::TestParamInfo<HugeText>& testRow) {
      return std::string(testRow.param.name);
    });

TEST(HugeTextInTheModel, EveryInputFieldTakesAMegabyte) {
  CountingDesktop desktop;
  FrmWireTools model(desktop);
  model.Load();
  // The diameter 1 followed by a megabyte of blanks and then more digits:
  // the blanks are dropped, so the diameter reads as 10.
  model.SetText(Field::TxtWireD, u"1" + Repeat(u' ', kMegabyte) + u"0");
  model.KeyDown(Field::TxtWireD, kEnterKey, 0);
  EXPECT_EQ(model.Text(Field::TxtWireS), u"78.538");
  EXPECT_EQ(model.Text(Field::TxtFoilS), u"78.538");

  // Each edit of the strand diameter runs the Litz panel over the whole text.
  model.SetText(Field::TxtLitzD, u"1" + Repeat(u'0', kMegabyte));
  EXPECT_EQ(model.Text(Field::TxtLitzP), u"0");
  model.SetText(Field::TxtLitzP, Repeat(u'9', kMegabyte));
  model.KeyDown(Field::TxtLitzP, kEnterKey, 0);
  EXPECT_EQ(model.Text(Field::TxtLitzD), u"");

  model.SetText(Field::CmbWire, Repeat(u'铜', kMegabyte));
  EXPECT_EQ(model.Text(Field::TxtWireOM), u"0.000000");

  model.SetText(Field::TxtF, u"1e" + Repeat(u'0', kMegabyte) + u"2");
  model.KeyDown(Field::TxtF, kEnterKey, 0);
  EXPECT_EQ(model.Text(Field::TxtHfT), u"0.209");

  model.SetText(Field::Txt1, Repeat(u'0', kMegabyte) + u"21");
  model.Tim1Timer();
  EXPECT_EQ(model.Text(Field::Txt1), u"22");
}

}  // namespace
}  // namespace wiretools
