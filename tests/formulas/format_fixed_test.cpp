/*
 * Checks FormatFixed against literal expected texts. One parameterized test compares a single row,
 * and the instantiations feed it rows grouped by what decides the result: padding, halves, large
 * magnitudes, lost signs, empty input and texts. The expected texts follow two roundings in
 * sequence, first to 15 significant digits and then to the decimals of the pattern, with halves
 * away from zero. The plain tests at the end cover what a literal row cannot hold well: output fed
 * back as input, and texts whose length is computed.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <type_traits>

#include "formulas/value.h"
#include "tests/formulas/test_printing.h"

namespace wiretools {
namespace {

// The rows are aggregates, so a plain number or an empty Value() can stand in the first place and
// is converted there. expected points at string literals, which live for the whole run, so copies
// of a row stay valid.
struct FixedCase {
  Value value;
  Pattern pattern;
  const char16_t* expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of FixedCase. Without it a failing row would be shown as raw bytes.
void PrintTo(const FixedCase& row, std::ostream* out) {
  PrintTo(row.value, out);
  *out << " with " << static_cast<int>(row.pattern) << " decimals -> \"" << Printable(row.expected)
       << '"';
}

// The fixture holds no state; it only ties the parameter type to the test and its instantiations.
// Each instantiation needs a prefix of its own. The plain TESTs further down share the suite name
// but do not use this class and have no parameter.
class FormatFixedTest : public testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixedTest, WritesThePatternsDecimals) {
  const FixedCase& row = GetParam();
  // This compares the characters, not the pointer, so the length counts too: a missing or extra
  // trailing zero fails.
  EXPECT_EQ(FormatFixed(row.value, row.pattern), row.expected);
}

// The first five rows keep 7.6 and change only the pattern, which shows both the rounding to 8 and
// the padding with zeros. 0.785375 at three decimals drops a 3 and stays 0.785. Zero still gets
// its decimals, and -7.6 goes to -8 because the magnitude is rounded.
INSTANTIATE_TEST_SUITE_P(EveryPattern, FormatFixedTest,
                         testing::Values(FixedCase{7.6, Pattern::Whole, u"8"},
                                         FixedCase{7.6, Pattern::Tenths, u"7.6"},
                                         FixedCase{7.6, Pattern::Hundredths, u"7.60"},
                                         FixedCase{7.6, Pattern::Thousandths, u"7.600"},
                                         FixedCase{7.6, Pattern::Millionths, u"7.600000"},
                                         FixedCase{0.5, Pattern::Thousandths, u"0.500"},
                                         FixedCase{12345.6, Pattern::Thousandths, u"12345.600"},
                                         FixedCase{0.785375, Pattern::Thousandths, u"0.785"},
                                         FixedCase{7.02575, Pattern::Millionths, u"7.025750"},
                                         FixedCase{1000, Pattern::Millionths, u"1000.000000"},
                                         FixedCase{0.0, Pattern::Whole, u"0"},
                                         FixedCase{0.0, Pattern::Tenths, u"0.0"},
                                         FixedCase{0.0, Pattern::Millionths, u"0.000000"},
                                         FixedCase{-1.25, Pattern::Hundredths, u"-1.25"},
                                         FixedCase{-7.6, Pattern::Whole, u"-8"}));

// Halves go away from zero, judged on the 15-digit decimal form of the
// double, not on its binary value: 1.0005, 1.005, 2.675, 0.15 and 1.45 are all
// stored just below the half.
INSTANTIATE_TEST_SUITE_P(
    HalvesAwayFromZero, FormatFixedTest,
    testing::Values(
        FixedCase{2.5, Pattern::Whole, u"3"}, FixedCase{-2.5, Pattern::Whole, u"-3"},
        FixedCase{0.5, Pattern::Whole, u"1"}, FixedCase{3.5, Pattern::Whole, u"4"},
        FixedCase{0.125, Pattern::Hundredths, u"0.13"},
        FixedCase{-0.125, Pattern::Hundredths, u"-0.13"},
        FixedCase{1.0005, Pattern::Thousandths, u"1.001"},
        FixedCase{1.005, Pattern::Hundredths, u"1.01"},
        FixedCase{2.675, Pattern::Hundredths, u"2.68"}, FixedCase{0.15, Pattern::Tenths, u"0.2"},
        FixedCase{1.45, Pattern::Tenths, u"1.5"}, FixedCase{-1.45, Pattern::Tenths, u"-1.5"},
        FixedCase{0.0000005, Pattern::Millionths, u"0.000001"},
        FixedCase{7.025749999999999, Pattern::Thousandths, u"7.026"},
        FixedCase{9.5, Pattern::Whole, u"10"}, FixedCase{0.9995, Pattern::Thousandths, u"1.000"},
        FixedCase{999999.9999995, Pattern::Millionths, u"1000000.000000"}));

// After the rounding to 15 digits only the first dropped digit counts. 2.4496 at one decimal drops
// a 4 and gives 2.4; rounding digit by digit from the right would pass through 2.45 and give 2.5.
// 1234567.8901234567 first becomes 1234567.89012346, then drops the 4 and ends in .890123.
INSTANTIATE_TEST_SUITE_P(
    BelowTheHalf, FormatFixedTest,
    testing::Values(FixedCase{2.4496, Pattern::Tenths, u"2.4"},
                    FixedCase{0.0000004999, Pattern::Millionths, u"0.000000"},
                    FixedCase{1.00049999999999, Pattern::Thousandths, u"1.000"},
                    FixedCase{0.1234567890123456789, Pattern::Millionths, u"0.123457"},
                    FixedCase{1234567.8901234567, Pattern::Millionths, u"1234567.890123"},
                    FixedCase{4.60925, Pattern::Thousandths, u"4.609"}));

// Digits beyond the fifteenth significant one are written as zeros.
INSTANTIATE_TEST_SUITE_P(
    LargeNumbers, FormatFixedTest,
    testing::Values(FixedCase{1e20, Pattern::Thousandths, u"100000000000000000000.000"},
                    FixedCase{123456789012345678.0, Pattern::Whole, u"123456789012346000"},
                    FixedCase{-123456789012345678.0, Pattern::Tenths, u"-123456789012346000.0"},
                    FixedCase{999999999999999.5, Pattern::Whole, u"1000000000000000"},
                    FixedCase{1e15, Pattern::Millionths, u"1000000000000000.000000"},
                    FixedCase{1234567890123.4567, Pattern::Hundredths, u"1234567890123.46"}));

// A negative number that rounds to zero is written without a minus sign.
INSTANTIATE_TEST_SUITE_P(NegativeRoundingToZero, FormatFixedTest,
                         testing::Values(FixedCase{-0.4, Pattern::Whole, u"0"},
                                         FixedCase{-0.04, Pattern::Tenths, u"0.0"},
                                         FixedCase{-0.004, Pattern::Hundredths, u"0.00"},
                                         FixedCase{-0.0004, Pattern::Thousandths, u"0.000"},
                                         FixedCase{-0.0000004, Pattern::Millionths, u"0.000000"},
                                         FixedCase{-1e-300, Pattern::Whole, u"0"},
                                         FixedCase{-0.0, Pattern::Thousandths, u"0.000"},
                                         FixedCase{-0.0005, Pattern::Thousandths, u"-0.001"},
                                         FixedCase{-0.0000005, Pattern::Millionths, u"-0.000001"}));

// An empty value, an infinity and a NaN all give an empty text, whatever the pattern. That keeps
// them apart from zero, which is written with its decimals.
INSTANTIATE_TEST_SUITE_P(
    EmptyAndNotFinite, FormatFixedTest,
    testing::Values(FixedCase{Value(), Pattern::Thousandths, u""},
                    FixedCase{Value(), Pattern::Whole, u""},
                    FixedCase{std::numeric_limits<double>::infinity(), Pattern::Thousandths, u""},
                    FixedCase{-std::numeric_limits<double>::infinity(), Pattern::Whole, u""},
                    FixedCase{std::numeric_limits<double>::quiet_NaN(), Pattern::Millionths, u""}));

// A text is formatted as the number it holds, so a formatted result formatted
// again is rounded twice: 2.4496 shows "2.450" with three decimals, and that
// text shows "2.5" with one, where the number itself shows "2.4".
INSTANTIATE_TEST_SUITE_P(TextsRoundTwice, FormatFixedTest,
                         testing::Values(FixedCase{Value(u"2.450"), Pattern::Tenths, u"2.5"},
                                         FixedCase{Value(u"5.150"), Pattern::Tenths, u"5.2"},
                                         FixedCase{Value(u"0.515"), Pattern::Thousandths, u"0.515"},
                                         FixedCase{Value(u"-3.925"), Pattern::Tenths, u"-3.9"},
                                         FixedCase{Value(u"-3.950"), Pattern::Tenths, u"-4.0"},
                                         FixedCase{Value(u"7.026"), Pattern::Thousandths, u"7.026"},
                                         FixedCase{Value(u"0.045"), Pattern::Hundredths, u"0.05"},
                                         FixedCase{Value(u"1E-05"), Pattern::Millionths,
                                                   u"0.000010"}));

// The longest text of every pattern, from each way the text is made: the
// largest double written out in full, and the longest of the whole-number
// arithmetic, where 15 nines and a fraction carry to 16 digits.
INSTANTIATE_TEST_SUITE_P(
    LongestTextOfEveryPattern, FormatFixedTest,
    testing::Values(
        FixedCase{-std::numeric_limits<double>::max(), Pattern::Hundredths,
                  u"-179769313486232"
                  u"000000000000000000000000000000000000000000000000000000000000000000000000000000"
                  u"000000000000000000000000000000000000000000000000000000000000000000000000000000"
                  u"000000000000000000000000000000000000000000000000000000000000000000000000000000"
                  u"000000000000000000000000000000000000000000000000000000000000.00"},
        FixedCase{-std::numeric_limits<double>::max(), Pattern::Millionths,
                  u"-179769313486232"
                  u"000000000000000000000000000000000000000000000000000000000000000000000000000000"
                  u"000000000000000000000000000000000000000000000000000000000000000000000000000000"
                  u"000000000000000000000000000000000000000000000000000000000000000000000000000000"
                  u"000000000000000000000000000000000000000000000000000000000000.000000"},
        FixedCase{-999999999999999.9, Pattern::Whole, u"-1000000000000000"},
        FixedCase{-999999999999999.9, Pattern::Tenths, u"-1000000000000000.0"},
        FixedCase{-999999999999999.9, Pattern::Hundredths, u"-1000000000000000.00"},
        FixedCase{-999999999999999.9, Pattern::Thousandths, u"-1000000000000000.000"},
        FixedCase{-999999999999999.9, Pattern::Millionths, u"-1000000000000000.000000"}));

// Runs the whole chain on real output, where the table of texts starts from literals. It therefore
// also depends on the first call keeping the trailing zero and on Value accepting the returned
// string.
TEST(FormatFixedTest, FormattingAResultAgainRoundsTwice) {
  const std::u16string threeDecimals = FormatFixed(2.4496, Pattern::Thousandths);
  EXPECT_EQ(threeDecimals, u"2.450");
  // The text holds 2.450, so the first digit dropped is now a 5 and goes up. The 4 that decided
  // the direct call below is gone.
  EXPECT_EQ(FormatFixed(Value(threeDecimals), Pattern::Tenths), u"2.5");
  EXPECT_EQ(FormatFixed(2.4496, Pattern::Tenths), u"2.4");
}

// The largest double is about 1.8 x 10^308 and so has 309 integer digits: the 15 that are kept and
// 294 zeros. The rounded figure is slightly larger than the double itself, so it exists only as
// text and must not pass through a double again.
TEST(FormatFixedTest, TheLargestDoubleShowsAllItsIntegerDigits) {
  const std::u16string integerDigits = u"179769313486232" + std::u16string(294, u'0');
  EXPECT_EQ(FormatFixed(std::numeric_limits<double>::max(), Pattern::Whole), integerDigits);
  EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::max(), Pattern::Tenths),
            u"-" + integerDigits + u".0");
  // 10^300 has no exact double, and the stored value has other digits further down. The rounding
  // to 15 digits is what makes them zeros here.
  EXPECT_EQ(FormatFixed(1e300, Pattern::Millionths), u"1" + std::u16string(300, u'0') + u".000000");
}

// Room for any value of the pattern's type, not only the patterns named so
// far: the most decimals there can be, on the longest integer parts.
TEST(FormatFixedTest, TheMostDecimalsOfThePatternTypeFit) {
  // Taken from the underlying type, so the limit follows if the type of Pattern changes.
  constexpr auto kMostDecimals = std::numeric_limits<std::underlying_type_t<Pattern>>::max();
  const auto pattern = static_cast<Pattern>(kMostDecimals);
  // The parentheses select the constructor that takes a count and a character; braces would take
  // the two arguments as two characters of text.
  const std::u16string decimals(kMostDecimals, u'0');
  // This is the longest text of all: a sign, 309 integer digits, the point and the most decimals.
  // Fewer characters of room anywhere would cut it.
  EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::max(), pattern),
            u"-179769313486232" + std::u16string(294, u'0') + u"." + decimals);
  // Here the 15 nines and the fraction carry to 10^15 in the first rounding, so the integer part
  // grows to 16 digits before the decimals are added.
  EXPECT_EQ(FormatFixed(-999999999999999.9, pattern), u"-1000000000000000." + decimals);
}

}  // namespace
}  // namespace wiretools
