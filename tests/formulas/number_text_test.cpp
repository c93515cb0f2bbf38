/*
 * Checks NumberText for doubles, at 15 significant digits, and for floats, at 7, with a parallel
 * set of tables for each type. The rows are grouped by the form they lead to: positional while the
 * rounded value has a decimal exponent from -4 to 14, or to 6 for floats, and the E form outside
 * that. Ties of the last digit go to the even digit, unlike in FormatFixed. One plain test covers
 * FieldText on integers.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "formulas/value.h"
#include "tests/formulas/test_printing.h"

namespace wiretools {
namespace {

struct DoubleTextCase {
  double number;
  const char16_t* expected;
};

// The input is not shown with NumberText, which would hide the difference under test: 1.0 +
// 0x1p-52 would appear as 1.
void PrintTo(const DoubleTextCase& row, std::ostream* out) {
  *out << RoundTripText(row.number) << " -> \"" << Printable(row.expected) << '"';
}

class NumberTextOfDoubleTest : public testing::TestWithParam<DoubleTextCase> {};

TEST_P(NumberTextOfDoubleTest, WritesFifteenSignificantDigitsWithoutTrailingZeros) {
  EXPECT_EQ(NumberText(GetParam().number), GetParam().expected);
}

// 0.1 * 3 is stored slightly above 0.3, and 1.0 + 0x1p-52 is the next double after 1; both lose
// the excess at 15 digits. 0.0001 and 999999999999999 sit on the two limits of the positional
// form, with exponents -4 and 14.
INSTANTIATE_TEST_SUITE_P(
    Positional, NumberTextOfDoubleTest,
    testing::Values(DoubleTextCase{0.1 * 3, u"0.3"}, DoubleTextCase{1.0 / 3, u"0.333333333333333"},
                    DoubleTextCase{2.0 / 3, u"0.666666666666667"},
                    DoubleTextCase{0.0001, u"0.0001"}, DoubleTextCase{0.00012345, u"0.00012345"},
                    DoubleTextCase{0.000123456789012345678, u"0.000123456789012346"},
                    DoubleTextCase{999999999999999.0, u"999999999999999"},
                    DoubleTextCase{999999999999999.4, u"999999999999999"},
                    DoubleTextCase{100000000000000.0, u"100000000000000"},
                    DoubleTextCase{123456789012345.6, u"123456789012346"},
                    DoubleTextCase{1000, u"1000"}, DoubleTextCase{0.81, u"0.81"},
                    DoubleTextCase{0.1, u"0.1"}, DoubleTextCase{12.5, u"12.5"},
                    DoubleTextCase{-1.7, u"-1.7"}, DoubleTextCase{-123456.789, u"-123456.789"},
                    DoubleTextCase{1.0 + 0x1p-52, u"1"}, DoubleTextCase{0.5e-3, u"0.0005"}));

// The exponent has a sign and at least two digits, three where needed. Trailing zeros go here too:
// the smallest normal double rounds to 2.22507385850720, so only 14 digits are written. The
// smallest subnormal still shows 15, since its exact expansion is long.
INSTANTIATE_TEST_SUITE_P(
    Exponent, NumberTextOfDoubleTest,
    testing::Values(DoubleTextCase{0.00001, u"1E-05"}, DoubleTextCase{-0.00001, u"-1E-05"},
                    DoubleTextCase{0.000099999, u"9.9999E-05"}, DoubleTextCase{0.00005, u"5E-05"},
                    DoubleTextCase{1.25e-7, u"1.25E-07"}, DoubleTextCase{1e-10, u"1E-10"},
                    DoubleTextCase{3e-100, u"3E-100"}, DoubleTextCase{1.5e-300, u"1.5E-300"},
                    DoubleTextCase{1e15, u"1E+15"}, DoubleTextCase{1.5e15, u"1.5E+15"},
                    DoubleTextCase{-2.5e16, u"-2.5E+16"},
                    DoubleTextCase{123456789012345678.0, u"1.23456789012346E+17"},
                    DoubleTextCase{1e21, u"1E+21"}, DoubleTextCase{1e100, u"1E+100"},
                    DoubleTextCase{std::numeric_limits<double>::max(), u"1.79769313486232E+308"},
                    DoubleTextCase{std::numeric_limits<double>::min(), u"2.2250738585072E-308"},
                    DoubleTextCase{std::numeric_limits<double>::denorm_min(),
                                   u"4.94065645841247E-324"}));

// The longest text of each form, negative: 15 digits after "0.000", and a
// three-digit exponent.
INSTANTIATE_TEST_SUITE_P(
    LongestOfEachForm, NumberTextOfDoubleTest,
    testing::Values(DoubleTextCase{-0.000123456789012345678, u"-0.000123456789012346"},
                    DoubleTextCase{-123456789012345.6, u"-123456789012346"},
                    DoubleTextCase{-1.23456789012345e-100, u"-1.23456789012345E-100"},
                    DoubleTextCase{-std::numeric_limits<double>::denorm_min(),
                                   u"-4.94065645841247E-324"}));

// The form follows the rounded value, and an exact half of the last digit
// goes to the even digit.
INSTANTIATE_TEST_SUITE_P(
    RoundingDecidesTheForm, NumberTextOfDoubleTest,
    testing::Values(DoubleTextCase{0.00009999999999999995, u"0.0001"},
                    DoubleTextCase{0.00009999999999999991, u"9.99999999999999E-05"},
                    DoubleTextCase{999999999999999.5, u"1E+15"},
                    DoubleTextCase{1000000000000005.0, u"1E+15"},
                    DoubleTextCase{1000000000000015.0, u"1.00000000000002E+15"},
                    DoubleTextCase{1000000000000025.0, u"1.00000000000002E+15"},
                    DoubleTextCase{1000000000000035.0, u"1.00000000000004E+15"}));

// Negative zero loses its sign. Infinities and NaNs give an empty text, whatever their sign bit.
INSTANTIATE_TEST_SUITE_P(
    ZeroAndNotFinite, NumberTextOfDoubleTest,
    testing::Values(DoubleTextCase{0.0, u"0"}, DoubleTextCase{-0.0, u"0"},
                    DoubleTextCase{std::numeric_limits<double>::infinity(), u""},
                    DoubleTextCase{-std::numeric_limits<double>::infinity(), u""},
                    DoubleTextCase{std::numeric_limits<double>::quiet_NaN(), u""},
                    DoubleTextCase{-std::numeric_limits<double>::quiet_NaN(), u""}));

// Whole numbers come out without a point or an exponent; -32768 is the lowest signed 16-bit value.
TEST(NumberTextOfDoubleTest, SixteenBitFactorsAreWrittenAsTheirDigits) {
  EXPECT_EQ(FieldText(Value(1000)), u"1000");
  EXPECT_EQ(FieldText(Value(-32768)), u"-32768");
  EXPECT_EQ(FieldText(Value(1)), u"1");
}

// number has to be a float, so that the row holds the single and NumberText is called with one.
// Widened to double, 0.1f would be written with 15 digits as 0.100000001490116.
struct FloatTextCase {
  float number;
  const char16_t* expected;
};

void PrintTo(const FloatTextCase& row, std::ostream* out) {
  *out << RoundTripText(row.number) << "f -> \"" << Printable(row.expected) << '"';
}

// A fixture has one parameter type, so floats need their own. This also lets the instantiations
// below reuse the prefixes of the double tables.
class NumberTextOfFloatTest : public testing::TestWithParam<FloatTextCase> {};

TEST_P(NumberTextOfFloatTest, WritesSevenSignificantDigitsWithoutTrailingZeros) {
  EXPECT_EQ(NumberText(GetParam().number), GetParam().expected);
}

// 9999999 is the largest integer with seven digits and the upper limit of this form. 8388609 is
// 2^23 + 1, where neighbouring singles are 1 apart, so it is still exact.
INSTANTIATE_TEST_SUITE_P(
    Positional, NumberTextOfFloatTest,
    testing::Values(FloatTextCase{0.81f, u"0.81"}, FloatTextCase{1.0f / 3, u"0.3333333"},
                    FloatTextCase{2.0f / 3, u"0.6666667"}, FloatTextCase{0.1f, u"0.1"},
                    FloatTextCase{20.04f, u"20.04"}, FloatTextCase{2.69991f, u"2.69991"},
                    FloatTextCase{-2.5f, u"-2.5"}, FloatTextCase{1234567.0f, u"1234567"},
                    FloatTextCase{9999999.0f, u"9999999"}, FloatTextCase{8388609.0f, u"8388609"},
                    FloatTextCase{0.0001f, u"0.0001"}, FloatTextCase{4.799f, u"4.799"}));

// 1e7f has exponent 7, one past the positional limit. The digits come from the exact value of the
// single: the largest one begins 3.40282346 and gives 3.402823, while rounding its shorter form
// 3.4028235 to even would give 3.402824.
INSTANTIATE_TEST_SUITE_P(
    Exponent, NumberTextOfFloatTest,
    testing::Values(FloatTextCase{12345678.0f, u"1.234568E+07"}, FloatTextCase{1e7f, u"1E+07"},
                    FloatTextCase{16777216.0f, u"1.677722E+07"},
                    FloatTextCase{-16777216.0f, u"-1.677722E+07"}, FloatTextCase{1e-5f, u"1E-05"},
                    FloatTextCase{9.999999e-5f, u"9.999999E-05"},
                    FloatTextCase{std::numeric_limits<float>::max(), u"3.402823E+38"},
                    FloatTextCase{std::numeric_limits<float>::min(), u"1.175494E-38"},
                    FloatTextCase{std::numeric_limits<float>::denorm_min(), u"1.401298E-45"}));

// 10000005 and its neighbours are exact singles with an eighth digit of 5.
INSTANTIATE_TEST_SUITE_P(RoundingDecidesTheForm, NumberTextOfFloatTest,
                         testing::Values(FloatTextCase{10000005.0f, u"1E+07"},
                                         FloatTextCase{10000015.0f, u"1.000002E+07"},
                                         FloatTextCase{10000025.0f, u"1.000002E+07"},
                                         FloatTextCase{9999999.5e-11f, u"0.0001"}));

// The same rules as for doubles: no sign on zero, and an empty text for what is not finite.
INSTANTIATE_TEST_SUITE_P(
    ZeroAndNotFinite, NumberTextOfFloatTest,
    testing::Values(FloatTextCase{0.0f, u"0"}, FloatTextCase{-0.0f, u"0"},
                    FloatTextCase{std::numeric_limits<float>::infinity(), u""},
                    FloatTextCase{-std::numeric_limits<float>::infinity(), u""},
                    FloatTextCase{std::numeric_limits<float>::quiet_NaN(), u""}));

}  // namespace
}  // namespace wiretools
