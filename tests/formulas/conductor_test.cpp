/*
 * Checks the conductor formulas against tables that pair arguments with the text a field must
 * show. Each parameterised test hands one row to its formula and passes the result to
 * ExpectResult, which tells three outcomes apart: the empty Value of a failed guard, arithmetic
 * that leaves the field empty, and an exact text. The PrintTo overloads end in PrintExpected, so a
 * failing row is reported with its arguments and its expected outcome. The plain tests at the end
 * feed results back in as numbers, the way the panels do. No test changes shared state, so they
 * can run in any order.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "formulas/conductor.h"
#include "formulas/value.h"
#include "tests/formulas/test_printing.h"

namespace wiretools {
namespace {

using namespace conductor;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// An expected text of nullptr: the guard failed and the formula gives the
// empty Value. The empty text: the arithmetic has no finite result, and the
// field shows empty whatever kind of Value carries that.
constexpr const char16_t* kEmptyValue = nullptr;

// The null test has to come first, because the next branch dereferences the pointer. A row
// expecting nullptr fails on a result that merely shows as empty, so a lost guard is noticed even
// where the field would look the same.
void ExpectResult(const Value& result, const char16_t* expected) {
  if (expected == kEmptyValue) {
    EXPECT_TRUE(result.IsEmpty()) << testing::PrintToString(result);
  } else if (*expected == u'\0') {
    EXPECT_EQ(FieldText(result), u"") << testing::PrintToString(result);
  } else {
    // The expected Value is built from text, not from a number, so the rows spell out trailing
    // zeros, units and the space after the hash.
    EXPECT_EQ(result, Value(expected));
  }
}

// Null is tested before the text is printed, as in ExpectResult. "empty" without quotes stands for
// the empty Value, while the empty text prints as a pair of quotes.
void PrintExpected(const char16_t* expected, std::ostream* out) {
  if (expected == kEmptyValue) {
    *out << " -> empty";
  } else {
    *out << " -> \"" << Printable(expected) << '"';
  }
}

// The single-precision formulas take the single the caller narrowed.
struct SingleCase {
  float argument;
  // Only the pointer is stored. That is enough because the rows point at string literals, which
  // live as long as the program.
  const char16_t* expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of SingleCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const SingleCase& row, std::ostream* out) {
  *out << RoundTripText(row.argument) << 'f';
  PrintExpected(row.expected, out);
}

constexpr float kFloatInfinity = std::numeric_limits<float>::infinity();
constexpr float kFloatNaN = std::numeric_limits<float>::quiet_NaN();

// One fixture per formula, although three of them share SingleCase: an instantiation runs every
// TEST_P of its fixture, so a shared fixture would also run the gauge rows through RoundArea.
class RoundAreaTest : public testing::TestWithParam<SingleCase> {};

// 10 mm gives 5 x 5 x 3.1415 = 78.5375, shown as "78.538"; with pi as 3.14 it would be "78.500".
// There is no guard here: 0 gives "0.000", and squaring drops the sign of a negative diameter.
TEST_P(RoundAreaTest, GivesTheCrossSectionWithPiAs3_1415) {
  ExpectResult(RoundArea(GetParam().argument), GetParam().expected);
}

// 4.799 mm enters as the single 4.79899978637695..., whose cross-section
// 18.0874995750783 rounds down; the typed double would give "18.088".
INSTANTIATE_TEST_SUITE_P(Diameters, RoundAreaTest,
                         testing::Values(SingleCase{1.0f, u"0.785"}, SingleCase{0.81f, u"0.515"},
                                         SingleCase{2.0f, u"3.142"}, SingleCase{10.0f, u"78.538"},
                                         SingleCase{0.0f, u"0.000"}, SingleCase{-1.0f, u"0.785"},
                                         SingleCase{-0.81f, u"0.515"},
                                         SingleCase{4.799f, u"18.087"}, SingleCase{0.02f, u"0.000"},
                                         SingleCase{kFloatInfinity, u""},
                                         SingleCase{kFloatNaN, u""}));

class GaugeToDiameterTest : public testing::TestWithParam<SingleCase> {};

// The diameter falls as the gauge grows, down to "0mm" at gauge 70. Trailing zeros are dropped, so
// gauge 20.04 gives "0.8mm" and not "0.80mm". Zero, negative zero and negative gauges give the
// empty Value, while the smallest positive single still passes the guard and gives "8.09mm".
TEST_P(GaugeToDiameterTest, GivesTheDiameterWithAtMostTwoDecimalsAndMm) {
  ExpectResult(GaugeToDiameter(GetParam().argument), GetParam().expected);
}

// The gauge is read back through its 7-digit text: the singles nearest 2.69991
// and 8.06426 taken as they are would give "5.93mm" and "3.2mm".
INSTANTIATE_TEST_SUITE_P(
    Gauges, GaugeToDiameterTest,
    testing::Values(SingleCase{20.0f, u"0.81mm"}, SingleCase{10.0f, u"2.56mm"},
                    SingleCase{30.0f, u"0.26mm"}, SingleCase{40.0f, u"0.08mm"},
                    SingleCase{60.0f, u"0.01mm"}, SingleCase{70.0f, u"0mm"},
                    SingleCase{20.04f, u"0.8mm"}, SingleCase{1.0f, u"7.21mm"},
                    SingleCase{2.69991f, u"5.92mm"}, SingleCase{8.06426f, u"3.19mm"},
                    SingleCase{std::numeric_limits<float>::denorm_min(), u"8.09mm"},
                    SingleCase{std::numeric_limits<float>::max(), u"0mm"},
                    SingleCase{0.0f, kEmptyValue}, SingleCase{-0.0f, kEmptyValue},
                    SingleCase{-1.0f, kEmptyValue}, SingleCase{-20.0f, kEmptyValue}));

class DiameterToGaugeTest : public testing::TestWithParam<SingleCase> {};

// Unlike the diameter text, the gauge keeps its zero decimal, as in "20.0# ". The two conversions
// are not exact inverses: gauge 10 gives "2.56mm", but 2.56 mm gives "10.1# ". A thick wire does
// not come back at all, since 10 mm gives "-1.7# " and GaugeToDiameter rejects negative gauges.
TEST_P(DiameterToGaugeTest, GivesTheGaugeWithOneDecimalAndHash) {
  ExpectResult(DiameterToGauge(GetParam().argument), GetParam().expected);
}

// The diameter is read back through its 7-digit text: the singles nearest
// 8.94258 and 15.2109 taken as they are would give "-0.8# " and "-5.4# ".
// From about 8.2 mm to 8.25 mm the gauge is negative but rounds to zero.
INSTANTIATE_TEST_SUITE_P(
    Diameters, DiameterToGaugeTest,
    testing::Values(
        SingleCase{0.81f, u"20.0# "}, SingleCase{1.0f, u"18.2# "}, SingleCase{0.1f, u"38.2# "},
        SingleCase{2.56f, u"10.1# "}, SingleCase{10.0f, u"-1.7# "}, SingleCase{8.94258f, u"-0.7# "},
        SingleCase{15.2109f, u"-5.3# "}, SingleCase{8.22f, u"0.0# "}, SingleCase{8.3f, u"-0.1# "},
        SingleCase{std::numeric_limits<float>::denorm_min(), u"912.6# "},
        SingleCase{std::numeric_limits<float>::max(), u"-750.1# "}, SingleCase{0.0f, kEmptyValue},
        SingleCase{-0.5f, kEmptyValue}, SingleCase{-0.0f, kEmptyValue}));

// ConductorResistance and ConductorWeight: diameter, two length factors and
// the material constant.
struct ConductorCase {
  // The members are Values because the formulas take numbers, field texts such as "0.81mm" and the
  // empty Value alike.
  Value diameter;
  // The two factors are multiplied to give the length in mm; the panels pass 1 as the first.
  Value lengthFactorA;
  Value lengthFactorB;
  // Resistivity in the resistance rows (0.0175) and density in the weight rows (8.95).
  Value constant;
  const char16_t* expected;
};

void PrintTo(const ConductorCase& row, std::ostream* out) {
  *out << '(';
  // This picks the overload for Value by the argument's type, so it does not call itself.
  PrintTo(row.diameter, out);
  *out << ", ";
  PrintTo(row.lengthFactorA, out);
  *out << ", ";
  PrintTo(row.lengthFactorB, out);
  *out << ", ";
  PrintTo(row.constant, out);
  *out << ')';
  PrintExpected(row.expected, out);
}

class ConductorResistanceTest : public testing::TestWithParam<ConductorCase> {};

// 1 mm has 0.5 x 0.5 x 3.14 = 0.785 mm2, and 0.0175 x 1000 / 0.785 / 1000 gives "0.022293". The
// rows fix pi at 3.14 here, not the 3.1415 of RoundArea, which would give "0.022282".
TEST_P(ConductorResistanceTest, GivesOhmsOfTheLengthWithSixDecimals) {
  const ConductorCase& row = GetParam();
  ExpectResult(
      ConductorResistance(row.diameter, row.lengthFactorA, row.lengthFactorB, row.constant),
      row.expected);
}

// Only the diameter is guarded. A negative length gives a negative resistance, and an empty length
// or constant counts as 0 and gives "0.000000" instead of the empty Value.
INSTANTIATE_TEST_SUITE_P(Wires, ConductorResistanceTest,
                         testing::Values(ConductorCase{1.0, 1, 1000, 0.0175, u"0.022293"},
                                         ConductorCase{0.81, 1, 1000, 0.0175, u"0.033978"},
                                         ConductorCase{1.0, 1, 10000, 0.0175, u"0.222930"},
                                         ConductorCase{1.0, 1, 1000.0 * 2.5, 0.0175, u"0.055732"},
                                         ConductorCase{1.0, 1, -1000, 0.0175, u"-0.022293"},
                                         ConductorCase{1.0, 1, 1000, Value(u"0.0175"), u"0.022293"},
                                         ConductorCase{1.0, 1, 1000, Value(), u"0.000000"},
                                         ConductorCase{1.0, 1, Value(), 0.0175, u"0.000000"}));

// The diameter and the length factors enter through their field texts.
INSTANTIATE_TEST_SUITE_P(
    ReadBack, ConductorResistanceTest,
    testing::Values(ConductorCase{Value(u"0.81mm"), 1, 1000, 0.0175, u"0.033978"},
                    ConductorCase{1.0, Value(u"1 000"), 1, 0.0175, u"0.022293"},
                    ConductorCase{1.0, 1, Value(u"1000m"), 0.0175, u"0.022293"}));

// The guard acts on the number read from the argument, so "abc" and "0.000" are turned away like
// 0. NaN must also give the empty Value and not reach the division. Several instantiations of one
// fixture need different first names.
INSTANTIATE_TEST_SUITE_P(DiameterNotPositive, ConductorResistanceTest,
                         testing::Values(ConductorCase{0.0, 1, 1000, 0.0175, kEmptyValue},
                                         ConductorCase{-1.0, 1, 1000, 0.0175, kEmptyValue},
                                         ConductorCase{Value(), 1, 1000, 0.0175, kEmptyValue},
                                         ConductorCase{Value(u"abc"), 1, 1000, 0.0175, kEmptyValue},
                                         ConductorCase{Value(u"0.000"), 1, 1000, 0.0175,
                                                       kEmptyValue},
                                         ConductorCase{-kInfinity, 1, 1000, 0.0175, kEmptyValue},
                                         ConductorCase{kNaN, 1, 1000, 0.0175, kEmptyValue}));

// Below about 1E-161 mm the cross-section underflows to zero and the division
// has no finite result.
INSTANTIATE_TEST_SUITE_P(NoFiniteResult, ConductorResistanceTest,
                         testing::Values(ConductorCase{1e-200, 1, 1000, 0.0175, u""},
                                         ConductorCase{1e-200, 1, 1000, Value(), u""},
                                         ConductorCase{1.0, 1e300, 1e300, 0.0175, u""}));

class ConductorWeightTest : public testing::TestWithParam<ConductorCase> {};

// 0.785 mm2 x 1000 mm x 8.95 / 1000 gives "7.025750", again with pi as 3.14. Nothing is divided by
// the diameter, so no guard is needed: 0 or an empty diameter weighs "0.000000", and -1 weighs the
// same as 1 because it is squared. A tiny negative weight rounds to zero without a minus sign.
TEST_P(ConductorWeightTest, GivesGramsOfTheLengthWithSixDecimals) {
  const ConductorCase& row = GetParam();
  ExpectResult(ConductorWeight(row.diameter, row.lengthFactorA, row.lengthFactorB, row.constant),
               row.expected);
}

// An overflowing length or the largest double (whose text
// 1.79769313486232E+308 reads back as infinity) has no finite weight: the field
// shows empty, not a zero weight.
INSTANTIATE_TEST_SUITE_P(
    Wires, ConductorWeightTest,
    testing::Values(ConductorCase{1.0, 1, 1000, 8.95, u"7.025750"},
                    ConductorCase{0.81, 1, 1000, 8.95, u"4.609595"},
                    ConductorCase{0.0, 1, 1000, 8.95, u"0.000000"},
                    ConductorCase{Value(), 1, 1000, 8.95, u"0.000000"},
                    ConductorCase{1.0, 1, 1000, Value(), u"0.000000"},
                    ConductorCase{-1.0, 1, 1000, 8.95, u"7.025750"},
                    ConductorCase{1.0, 1, -1000, 8.95, u"-7.025750"},
                    ConductorCase{1.0, 1, -1e-9, 8.95, u"0.000000"},
                    ConductorCase{1.0, 1, 1000, Value(u"8.95"), u"7.025750"},
                    // The squared half diameter is an exact tie, rounded to even.
                    ConductorCase{380269300.0, 1, 1000, 3.32, u"376868874749713000.000000"},
                    ConductorCase{Value(u"0.81mm"), 1, 1000, 8.95, u"4.609595"},
                    ConductorCase{1e200, 1, 1000, 8.95, u""},
                    ConductorCase{std::numeric_limits<double>::max(), 1, 1000, 8.95, u""},
                    ConductorCase{1.0, 1, kInfinity, 8.95, u""}));

// LitzStrandCount, LitzStrandDiameter and FoilOtherSide take two Values.
struct PairCase {
  // The meaning and order depend on the formula, as noted at each table. In all three the second
  // member is the one whose guard decides on the empty Value.
  Value first;
  Value second;
  const char16_t* expected;
};

void PrintTo(const PairCase& row, std::ostream* out) {
  *out << '(';
  PrintTo(row.first, out);
  *out << ", ";
  PrintTo(row.second, out);
  *out << ')';
  PrintExpected(row.expected, out);
}

class LitzStrandCountTest : public testing::TestWithParam<PairCase> {};

TEST_P(LitzStrandCountTest, GivesTheWholeNumberOfStrands) {
  ExpectResult(LitzStrandCount(GetParam().first, GetParam().second), GetParam().expected);
}

// (wire diameter, strand diameter). 10.5 squared is 110.25; a wire diameter of
// 0, as an empty field reads, gives 0 strands. The largest double passes the
// guard: its text 1.79769313486232E+308 reads back as infinity.
INSTANTIATE_TEST_SUITE_P(
    Strands, LitzStrandCountTest,
    testing::Values(PairCase{1.0, 0.1, u"100"}, PairCase{0.81, 0.1, u"66"},
                    PairCase{1.0, 0.3, u"11"}, PairCase{0.81, 0.2, u"16"},
                    PairCase{1.05, 0.1, u"110"}, PairCase{0.0, 0.1, u"0"},
                    PairCase{Value(), 0.1, u"0"}, PairCase{-1.0, 0.1, u"100"},
                    PairCase{0.1, 1.0, u"0"}, PairCase{0.75, 1.0, u"1"},
                    PairCase{Value(u"0.81"), Value(u"0.1"), u"66"}, PairCase{1e200, 1.0, u""},
                    PairCase{1.0, std::numeric_limits<double>::denorm_min(), u""},
                    PairCase{1.0, std::numeric_limits<double>::max(), u"0"}));

// The pair of zeros shows that the guard on the strand diameter wins over the "0" that a zero wire
// diameter otherwise gives.
INSTANTIATE_TEST_SUITE_P(StrandDiameterNotPositive, LitzStrandCountTest,
                         testing::Values(PairCase{1.0, 0.0, kEmptyValue},
                                         PairCase{1.0, -0.1, kEmptyValue},
                                         PairCase{1.0, Value(), kEmptyValue},
                                         PairCase{1.0, Value(u"abc"), kEmptyValue},
                                         PairCase{0.0, 0.0, kEmptyValue}));

class LitzStrandDiameterTest : public testing::TestWithParam<PairCase> {};

// The wire diameter is divided by the root of the count: 0.81 / sqrt(7) = 0.306 gives "0.31". It
// is not squared, so its sign survives, as in "-0.20", unless the result rounds to zero.
TEST_P(LitzStrandDiameterTest, GivesTheStrandDiameterWithTwoDecimals) {
  ExpectResult(LitzStrandDiameter(GetParam().first, GetParam().second), GetParam().expected);
}

// (wire diameter, strand count). A count below 1 is accepted.
INSTANTIATE_TEST_SUITE_P(
    Strands, LitzStrandDiameterTest,
    testing::Values(PairCase{1.0, 100.0, u"0.10"}, PairCase{0.81, 7.0, u"0.31"},
                    PairCase{0.81, 16.0, u"0.20"}, PairCase{1.0, 3.0, u"0.58"},
                    PairCase{0.0, 4.0, u"0.00"}, PairCase{Value(), 4.0, u"0.00"},
                    PairCase{1.0, 0.25, u"2.00"}, PairCase{0.81, 66.0, u"0.10"},
                    PairCase{0.81, Value(u"16"), u"0.20"}, PairCase{-0.81, 16.0, u"-0.20"},
                    PairCase{0.001, 100.0, u"0.00"}, PairCase{-0.001, 100.0, u"0.00"}));

// A count that is not positive or not finite has no strand diameter.
INSTANTIATE_TEST_SUITE_P(
    CountNotPositive, LitzStrandDiameterTest,
    testing::Values(PairCase{0.81, 0.0, kEmptyValue}, PairCase{0.81, -0.0, kEmptyValue},
                    PairCase{0.81, -1.0, kEmptyValue}, PairCase{0.81, Value(), kEmptyValue},
                    PairCase{0.81, Value(u"0"), kEmptyValue}, PairCase{0.0, 0.0, kEmptyValue},
                    PairCase{0.81, kNaN, kEmptyValue}, PairCase{0.81, kInfinity, kEmptyValue},
                    PairCase{0.81, -kInfinity, kEmptyValue}));

class FoilOtherSideTest : public testing::TestWithParam<PairCase> {};

// This is a plain division, 0.785 / 0.2 = 3.925. A negative cross-section keeps its sign in the
// result, but -0.0001 rounds to "0.000" without one.
TEST_P(FoilOtherSideTest, GivesTheOtherSideWithThreeDecimals) {
  ExpectResult(FoilOtherSide(GetParam().first, GetParam().second), GetParam().expected);
}

// (cross-section, known side). Only the divisor is guarded.
INSTANTIATE_TEST_SUITE_P(
    Foils, FoilOtherSideTest,
    testing::Values(PairCase{0.515, 0.1, u"5.150"}, PairCase{0.785, 0.2, u"3.925"},
                    PairCase{1.0, 3.0, u"0.333"}, PairCase{0.0, 0.1, u"0.000"},
                    PairCase{Value(), 0.1, u"0.000"}, PairCase{-0.785, 0.2, u"-3.925"},
                    PairCase{-0.0001, 1.0, u"0.000"}, PairCase{Value(u"0.515mm"), 0.1, u"5.150"},
                    PairCase{Value(u"0.515"), Value(u"0.1"), u"5.150"},
                    PairCase{1e300, 1e-300, u""}));

INSTANTIATE_TEST_SUITE_P(SideNotPositive, FoilOtherSideTest,
                         testing::Values(PairCase{0.515, 0.0, kEmptyValue},
                                         PairCase{0.515, -1.0, kEmptyValue},
                                         PairCase{0.515, Value(), kEmptyValue},
                                         PairCase{0.515, Value(u"0.000"), kEmptyValue},
                                         PairCase{0.0, 0.0, kEmptyValue}));

// FoilWeight and FoilResistance: the material constant, the cross-section and
// the length in mm.
struct FoilCase {
  // The constant comes first here but last in ConductorCase, following the argument order of the
  // formulas. All members are Values, so swapped arguments would still compile.
  Value constant;
  Value crossSection;
  Value length;
  const char16_t* expected;
};

void PrintTo(const FoilCase& row, std::ostream* out) {
  *out << '(';
  PrintTo(row.constant, out);
  *out << ", ";
  PrintTo(row.crossSection, out);
  *out << ", ";
  PrintTo(row.length, out);
  *out << ')';
  PrintExpected(row.expected, out);
}

class FoilWeightTest : public testing::TestWithParam<FoilCase> {};

// 8.95 x 2 mm2 x 3000 mm / 1000 gives "53.700". The foil weight has three decimals where
// ConductorWeight has six, so 0.785 mm2 over one metre shows "7.026" here and "7.025750" there.
TEST_P(FoilWeightTest, GivesGramsOfTheLengthWithThreeDecimals) {
  const FoilCase& row = GetParam();
  ExpectResult(FoilWeight(row.constant, row.crossSection, row.length), row.expected);
}

// 0.785 x 8.95 is stored just below 7.02575; its 15-digit form is the half.
INSTANTIATE_TEST_SUITE_P(
    Foils, FoilWeightTest,
    testing::Values(FoilCase{8.95, 1.0, 1000.0, u"8.950"}, FoilCase{8.95, 0.785, 1000.0, u"7.026"},
                    FoilCase{8.95, 0.515, 1000.0, u"4.609"}, FoilCase{8.95, 2.0, 3000.0, u"53.700"},
                    FoilCase{8.95, 0.0, 1000.0, u"0.000"}, FoilCase{Value(), 1.0, 1000.0, u"0.000"},
                    FoilCase{8.95, 1.0, -1000.0, u"-8.950"},
                    FoilCase{8.95, -1e-9, 1000.0, u"0.000"},
                    FoilCase{Value(u"8.95"), Value(u"0.785"), Value(u"1000"), u"7.026"},
                    FoilCase{8.95, Value(u"0.785 mm"), 1000.0, u"7.026"},
                    FoilCase{8.95, 1e300, 1e300, u""}, FoilCase{8.95, 1.0, kInfinity, u""}));

class FoilResistanceTest : public testing::TestWithParam<FoilCase> {};

// 0.0175 x 2000 mm / 0.515 mm2 / 1000 gives "0.067961". For 0.785 mm2 and one metre the result
// equals that of the 1 mm wire in the ConductorResistance rows.
TEST_P(FoilResistanceTest, GivesOhmsOfTheLengthWithSixDecimals) {
  const FoilCase& row = GetParam();
  ExpectResult(FoilResistance(row.constant, row.crossSection, row.length), row.expected);
}

// The smallest positive cross-section passes the guard, but the quotient overflows, so that row
// expects an empty field and not the empty Value.
INSTANTIATE_TEST_SUITE_P(
    Foils, FoilResistanceTest,
    testing::Values(
        FoilCase{0.0175, 1.0, 1000.0, u"0.017500"}, FoilCase{0.0175, 0.785, 1000.0, u"0.022293"},
        FoilCase{0.0175, 0.515, 2000.0, u"0.067961"}, FoilCase{Value(), 1.0, 1000.0, u"0.000000"},
        FoilCase{Value(u"0.0175"), 1.0, 1000.0, u"0.017500"},
        FoilCase{0.0175, Value(u"0.785"), Value(u"1000"), u"0.022293"},
        FoilCase{0.0175, 1.0, -1000.0, u"-0.017500"}, FoilCase{0.0175, 1.0, Value(), u"0.000000"},
        FoilCase{0.0175, std::numeric_limits<double>::denorm_min(), 1000.0, u""}));

// Without the guard a negative cross-section would give a negative resistance; here only the
// length may make the result negative.
INSTANTIATE_TEST_SUITE_P(CrossSectionNotPositive, FoilResistanceTest,
                         testing::Values(FoilCase{0.0175, 0.0, 1000.0, kEmptyValue},
                                         FoilCase{0.0175, -1.0, 1000.0, kEmptyValue},
                                         FoilCase{0.0175, Value(), 1000.0, kEmptyValue},
                                         FoilCase{0.0175, Value(u"-0.785"), 1000.0, kEmptyValue}));

// The panels read these results back and format them again.
TEST(ConductorResultsTest, ReadBackAsTheNumbersThePanelsUse) {
  // Reading stops at the unit or the hash, so the suffixes do no harm when a result is used as
  // input.
  EXPECT_EQ(ReadNumber(GaugeToDiameter(20.0f).Text()), 0.81);
  EXPECT_EQ(ReadNumber(DiameterToGauge(Narrow(0.81)).Text()), 20.0);
  EXPECT_EQ(ReadNumber(DiameterToGauge(10.0f).Text()), -1.7);
  // The value is rounded twice: the formula gives "5.150", and that text, not the unrounded
  // quotient, is formatted to "5.2".
  EXPECT_EQ(FormatFixed(FoilOtherSide(0.515, 0.1), Pattern::Tenths), u"5.2");
  EXPECT_EQ(FormatFixed(FoilWeight(8.95, 0.785, 1000.0), Pattern::Thousandths), u"7.026");
}

// The count is rounded from 65.61 to 66, yet 0.81 / sqrt(66) = 0.0997 still rounds to "0.10". This
// does not hold for every count: 100 strands of a 0.81 mm wire give 0.081, shown as "0.08", and
// that diameter gives 103 strands.
TEST(ConductorResultsTest, AStrandCountFedBackGivesTheStrandDiameter) {
  const Value count = LitzStrandCount(0.81, 0.1);
  // An assertion that ends the test, because the next check means nothing with another count.
  ASSERT_EQ(count, Value(u"66"));
  EXPECT_EQ(LitzStrandDiameter(0.81, ReadNumber(count.Text())), Value(u"0.10"));
}

}  // namespace
}  // namespace wiretools
