#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "formulas/value.h"
#include "tests/formulas/test_printing.h"

namespace wiretools {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct ReadCase {
  const char16_t* text;
  double expected;
};

void PrintTo(const ReadCase& row, std::ostream* out) {
  *out << '"' << Printable(row.text) << '"';
}

class ReadNumberTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumberTest, ReadsTheLeadingNumberOfTheText) {
  const ReadCase& row = GetParam();
  EXPECT_EQ(ReadNumber(row.text), row.expected);
}

// Texts the panels write and read back.
INSTANTIATE_TEST_SUITE_P(FieldTexts, ReadNumberTest,
                         testing::Values(ReadCase{u"0.81mm", 0.81}, ReadCase{u"20.0# ", 20.0},
                                         ReadCase{u"-1.7# ", -1.7}, ReadCase{u"1", 1.0},
                                         ReadCase{u"0.515", 0.515}, ReadCase{u"1E-05", 0.00001},
                                         ReadCase{u"1.5E+15", 1.5e15},
                                         ReadCase{u"0.333333333333333", 0.333333333333333},
                                         ReadCase{u"1.23456789012346E+17", 1.23456789012346e17}));

INSTANTIATE_TEST_SUITE_P(Notation, ReadNumberTest,
                         testing::Values(ReadCase{u"-.5", -0.5}, ReadCase{u".5", 0.5},
                                         ReadCase{u"5.", 5.0}, ReadCase{u"+3", 3.0},
                                         ReadCase{u"-0.25", -0.25}, ReadCase{u"007", 7.0},
                                         ReadCase{u"1E3", 1000.0}, ReadCase{u"1e3", 1000.0},
                                         ReadCase{u"1e+3", 1000.0}, ReadCase{u"2.5e-3", 0.0025},
                                         ReadCase{u"1e0005", 1e5}, ReadCase{u".5e1", 5.0},
                                         ReadCase{u"5.e1", 50.0}, ReadCase{u"-1.5E+2", -150.0}));

// Blanks, tabs and line feeds vanish wherever they stand, also inside the
// number and between the marker and the exponent.
INSTANTIATE_TEST_SUITE_P(Blanks, ReadNumberTest,
                         testing::Values(ReadCase{u" 12", 12.0}, ReadCase{u"1 000", 1000.0},
                                         ReadCase{u"\t1\n2", 12.0}, ReadCase{u"- 5", -5.0},
                                         ReadCase{u"1 . 5", 1.5}, ReadCase{u"1 e 3", 1000.0},
                                         ReadCase{u"1e - 3", 0.001}, ReadCase{u"  \t\n", 0.0},
                                         ReadCase{u"\n\n-\t.\t5\n", -0.5}));

// Reading stops at the first character that does not continue the number.
INSTANTIATE_TEST_SUITE_P(StopsAtTheFirstOtherCharacter, ReadNumberTest,
                         testing::Values(ReadCase{u"1,5", 1.0}, ReadCase{u"1.2.3", 1.2},
                                         ReadCase{u"12abc", 12.0}, ReadCase{u"1e", 1.0},
                                         ReadCase{u"1e+", 1.0}, ReadCase{u"1E-", 1.0},
                                         ReadCase{u"1.5e", 1.5}, ReadCase{u"1ex", 1.0},
                                         ReadCase{u"1e2.5", 100.0}, ReadCase{u"1e2e3", 100.0},
                                         ReadCase{u"1e+-3", 1.0}, ReadCase{u"1\r2", 1.0},
                                         ReadCase{u"1\u00a02", 1.0}, ReadCase{u"3\u30002", 3.0},
                                         ReadCase{u"2-3", 2.0}, ReadCase{u"2+3", 2.0}));

// No number at all reads as 0; there are no radix prefixes, no "D" exponent,
// no digits but the ASCII ones and no words for special values.
INSTANTIATE_TEST_SUITE_P(
    NoNumber, ReadNumberTest,
    testing::Values(ReadCase{u"", 0.0}, ReadCase{u"abc", 0.0}, ReadCase{u".", 0.0},
                    ReadCase{u"-", 0.0}, ReadCase{u"+", 0.0}, ReadCase{u"+-5", 0.0},
                    ReadCase{u"--5", 0.0}, ReadCase{u"e5", 0.0}, ReadCase{u".e5", 0.0},
                    ReadCase{u"-e5", 0.0}, ReadCase{u"mm", 0.0}, ReadCase{u"# ", 0.0},
                    ReadCase{u",5", 0.0}, ReadCase{u"\uff11\uff12", 0.0}, ReadCase{u"\u0661", 0.0},
                    ReadCase{u"inf", 0.0}, ReadCase{u"nan", 0.0}, ReadCase{u"infinity", 0.0}));

INSTANTIATE_TEST_SUITE_P(OtherNotations, ReadNumberTest,
                         testing::Values(ReadCase{u"0x10", 0.0}, ReadCase{u"0X1A", 0.0},
                                         ReadCase{u"&H10", 0.0}, ReadCase{u"1D3", 1.0},
                                         ReadCase{u"1d3", 1.0}, ReadCase{u"0b101", 0.0},
                                         ReadCase{u"0x1p3", 0.0}, ReadCase{u"1_000", 1.0}));

// The double nearest to the decimal read, also where a short reading would
// round the wrong way, and at the ends of the double range.
INSTANTIATE_TEST_SUITE_P(
    NearestDouble, ReadNumberTest,
    testing::Values(ReadCase{u"0.1000000000000000055511151231257827", 0.1},
                    ReadCase{u"9007199254740993", 9007199254740992.0},
                    ReadCase{u"9007199254740993.0000000000000000001", 9007199254740994.0},
                    ReadCase{u"9007199254740995", 9007199254740996.0},
                    ReadCase{u"1.7976931348623157E+308", std::numeric_limits<double>::max()},
                    ReadCase{u"2.2250738585072014E-308", std::numeric_limits<double>::min()},
                    ReadCase{u"4.9406564584124654E-324", std::numeric_limits<double>::denorm_min()},
                    ReadCase{u"2.4703282292062328E-324", std::numeric_limits<double>::denorm_min()},
                    ReadCase{u"2.4703282292062327E-324", 0.0}, ReadCase{u"1e-400", 0.0},
                    ReadCase{u"-1e-400", 0.0}, ReadCase{u"0e99999999999999999999", 0.0},
                    ReadCase{u"1e-99999999999999999999", 0.0}));

// Beyond the double range: infinity with the sign of the number, which then
// formats as the empty text.
INSTANTIATE_TEST_SUITE_P(BeyondTheDoubleRange, ReadNumberTest,
                         testing::Values(ReadCase{u"1e400", kInfinity},
                                         ReadCase{u"-1e400", -kInfinity},
                                         ReadCase{u"1.79769313486232E+308", kInfinity},
                                         ReadCase{u"-1.79769313486232E+308", -kInfinity},
                                         ReadCase{u"1e99999999999999999999", kInfinity},
                                         ReadCase{u"-1e+99999999999999999999", -kInfinity}));

TEST(ReadNumberTest, ManyDigitsAreReadAsOneDecimal) {
  // 1 followed by 400 zeros overflows; the same digits after "0." and 399
  // zeros are 1E-400, which the exponent brings back to 1.
  EXPECT_EQ(ReadNumber(u"1" + std::u16string(400, u'0')), kInfinity);
  EXPECT_EQ(ReadNumber(u"0." + std::u16string(399, u'0') + u"1"), 0.0);
  EXPECT_EQ(ReadNumber(u"0." + std::u16string(399, u'0') + u"1e400"), 1.0);
  EXPECT_EQ(ReadNumber(u"1" + std::u16string(400, u'0') + u"e-400"), 1.0);
  EXPECT_EQ(ReadNumber(u"0.5" + std::u16string(1000, u'0') + u"1"), 0.5);
  EXPECT_EQ(ReadNumber(u"12345678901234567890123456789"), 12345678901234567890123456789.0);
}

// Seconds for one pass of what is given, the fastest of a few runs: other
// load only slows a run.
template <typename Pass>
double FastestSeconds(Pass pass) {
  double best = std::numeric_limits<double>::max();
  for (int run = 0; run < 5; ++run) {
    const auto start = std::chrono::steady_clock::now();
    pass();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    best = std::min(best, elapsed.count());
  }
  return std::max(best, 1e-9);
}

// A read of the text over a plain scan of it, measured side by side: what the
// machine and its memory make a long text cost cancels out, so that only how
// the reading grows is left.
double ReadOverScan(const std::u16string& text) {
  const double read = FastestSeconds([&text] { EXPECT_FALSE(std::isnan(ReadNumber(text))); });
  volatile std::ptrdiff_t fives = 0;
  const double scan =
      FastestSeconds([&text, &fives] { fives = std::count(text.begin(), text.end(), u'5'); });
  return read / scan;
}

// A field can hold any text a user pastes. Sixteen times the text must cost
// about sixteen times the time, as a plain scan of it does; a reading that
// rescans the text (erasing blanks one at a time, say) costs about 256 times.
TEST(ReadNumberTest, ReadsLongTextsInLinearTime) {
  const std::size_t length = 1 << 16;
  const auto blanksThen5 = [](std::size_t n) {
    std::u16string text;
    for (std::size_t i = 0; i < n; ++i) {
      text += (i % 3 == 0) ? u' ' : (i % 3 == 1 ? u'\t' : u'\n');
    }
    return text + u"5";
  };
  const auto digitsWithBlanks = [](std::size_t n) {
    std::u16string text = u"0.";
    for (std::size_t i = 0; i < n; ++i) {
      text += (i % 2 == 0) ? u' ' : u'0';
    }
    return text + u"1e" + std::u16string(n, u' ') + u"7";
  };

  ASSERT_EQ(ReadNumber(blanksThen5(length * 16)), 5.0);
  ASSERT_EQ(ReadNumber(digitsWithBlanks(length * 16)), 0.0);
  ASSERT_EQ(ReadNumber(u"1" + std::u16string(length * 16, u'0')), kInfinity);

  // Against the scan, a linear reading grows about 1 times; one that
  // rescans the text grows about 16 times.
  const double blanksGrowth =
      ReadOverScan(blanksThen5(length * 16)) / ReadOverScan(blanksThen5(length));
  const double digitsGrowth =
      ReadOverScan(digitsWithBlanks(length * 16)) / ReadOverScan(digitsWithBlanks(length));
  EXPECT_LT(blanksGrowth, 6.0);
  EXPECT_LT(digitsGrowth, 6.0);
}

}  // namespace
}  // namespace wiretools
