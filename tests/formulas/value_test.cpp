/*
 * Checks how a Value, which is empty, a text or a number, is shown in a field, read as a number,
 * calculated with and narrowed to float. Tables of rows feed parameterised tests, and each row
 * type has its own PrintTo so that a failure shows the row in readable form. Two ways to a number
 * are kept apart: ReadBackAt15Digits goes through the rounded field text, while UnroundedNumber
 * and the arithmetic take a double as it stands. Concatenate works on the field texts instead.
 * Expected numbers are compared exactly, without a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "formulas/value.h"
#include "tests/formulas/test_printing.h"

namespace wiretools {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// NaN compares unequal even to itself, so a result expected to be NaN is checked with std::isnan;
// EXPECT_EQ would fail on a correct result.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Rows may give a bare number such as 1000 or 0.1 + 0.2 for the value, which relies on Value
// converting implicitly from int and double. Making those constructors explicit would stop the
// tables from compiling.
struct FieldTextCase {
  Value value;
  const char16_t* expected;
};

// This overload hides the PrintTo functions of the enclosing namespace from ordinary lookup. The
// call for row.value still reaches the one for Value, because argument-dependent lookup searches
// the namespace of Value.
void PrintTo(const FieldTextCase& row, std::ostream* out) {
  PrintTo(row.value, out);
  *out << " -> \"" << Printable(row.expected) << '"';
}

class FieldTextTest : public testing::TestWithParam<FieldTextCase> {};

TEST_P(FieldTextTest, ShowsWhatAFieldHoldingTheValueShows) {
  EXPECT_EQ(FieldText(GetParam().value), GetParam().expected);
}

// Texts come back unchanged, blanks included, while numbers are rounded to 15 significant digits:
// 0.1 + 0.2 is 0.30000000000000004 as a double and shows as 0.3. Negative zero loses its sign, and
// numbers that are not finite show nothing.
INSTANTIATE_TEST_SUITE_P(
    Values, FieldTextTest,
    testing::Values(FieldTextCase{Value(), u""}, FieldTextCase{Value(u"0.81mm"), u"0.81mm"},
                    FieldTextCase{Value(u""), u""}, FieldTextCase{Value(u" 1.50 "), u" 1.50 "},
                    FieldTextCase{Value(u"20.0# "), u"20.0# "},
                    FieldTextCase{Value(u"\u7c73"), u"\u7c73"}, FieldTextCase{1000, u"1000"},
                    FieldTextCase{0.1 + 0.2, u"0.3"}, FieldTextCase{1.0 / 3, u"0.333333333333333"},
                    FieldTextCase{0.00001, u"1E-05"}, FieldTextCase{-0.0, u"0"},
                    FieldTextCase{kInfinity, u""}, FieldTextCase{kNaN, u""}));

struct ReadBackCase {
  Value value;
  double expected;
};

// The 17 digits keep close doubles apart in a failure message: 0.1 + 0.2 prints as
// 0.30000000000000004, the expected 0.3 as 0.29999999999999999.
void PrintTo(const ReadBackCase& row, std::ostream* out) {
  PrintTo(row.value, out);
  *out << " -> " << RoundTripText(row.expected);
}

class ReadBackTest : public testing::TestWithParam<ReadBackCase> {};

// Exact equality works here because the expected literals are the 15-digit decimals themselves.
// 123456789012345678 has 18 digits, so its text is 1.23456789012346E+17 and the result
// 123456789012346000. Texts give their leading number, "0.81mm" giving 0.81, or 0 if they have
// none.
TEST_P(ReadBackTest, IsTheNumberTheFieldTextReadsAs) {
  EXPECT_EQ(ReadBackAt15Digits(GetParam().value), GetParam().expected);
}

// A number is taken to its 15-digit text: 0.1 + 0.2 reads back as the double
// nearest 0.3, not as itself.
INSTANTIATE_TEST_SUITE_P(
    Values, ReadBackTest,
    testing::Values(ReadBackCase{Value(), 0.0}, ReadBackCase{0.00001, 0.00001},
                    ReadBackCase{0.1 + 0.2, 0.3}, ReadBackCase{1.0 / 3, 0.333333333333333},
                    ReadBackCase{123456789012345678.0, 123456789012346000.0},
                    ReadBackCase{1000, 1000.0}, ReadBackCase{Value(u"0.81mm"), 0.81},
                    ReadBackCase{Value(u"20.0# "), 20.0}, ReadBackCase{Value(u"abc"), 0.0},
                    ReadBackCase{Value(u""), 0.0}, ReadBackCase{Value(u"1 000"), 1000.0},
                    ReadBackCase{std::numeric_limits<double>::denorm_min(),
                                 4.94065645841247e-324}));

// A number that is not finite reads back as itself rather than as the 0 of its
// empty text, so an overflow stays an overflow in the next step.
TEST(ReadBackTest, NotFiniteNumbersReadBackAsThemselves) {
  EXPECT_EQ(ReadBackAt15Digits(kInfinity), kInfinity);
  EXPECT_EQ(ReadBackAt15Digits(-kInfinity), -kInfinity);
  EXPECT_TRUE(std::isnan(ReadBackAt15Digits(kNaN)));
}

// A finite number can come back infinite, so callers must not take a finite result for granted.
// The largest double starts 1.7976931348623157; cutting it to 15 digits rounds the last kept digit
// up from 1 to 2, which carries it over the limit.
TEST(ReadBackTest, TheLargestDoubleReadsBackBeyondTheRange) {
  // Its 15-digit text 1.79769313486232E+308 lies above the largest double.
  EXPECT_EQ(ReadBackAt15Digits(std::numeric_limits<double>::max()), kInfinity);
  EXPECT_EQ(ReadBackAt15Digits(-std::numeric_limits<double>::max()), -kInfinity);
}

// Unlike ReadBackAt15Digits, this keeps the binary error of a number: 0.1 + 0.2 stays
// 0.30000000000000004 rather than becoming 0.3. Only texts are parsed, and an empty value counts
// as 0.
TEST(UnroundedNumberTest, CountsEachKindAsANumber) {
  EXPECT_EQ(UnroundedNumber(Value()), 0.0);
  EXPECT_EQ(UnroundedNumber(0.1 + 0.2), 0.1 + 0.2);
  EXPECT_EQ(UnroundedNumber(Value(1000)), 1000.0);
  EXPECT_EQ(UnroundedNumber(Value(u"0.081")), 0.081);
  EXPECT_EQ(UnroundedNumber(Value(u"-3.925")), -3.925);
  EXPECT_EQ(UnroundedNumber(Value(u"1E-05")), 0.00001);
}

// An integer argument ends up as an ordinary double, not as a kind of its own, so the rows
// elsewhere that pass 10 or 1000 exercise the same arithmetic as 10.0 or 1000.0.
TEST(ValueTest, SixteenBitFactorsAreTheSameDoubles) {
  EXPECT_EQ(Value(1000), Value(1000.0));
  EXPECT_TRUE(Value(1).IsNumber());
  EXPECT_EQ(Value(1).Number(), 1.0);
}

struct ArithmeticCase {
  const char* operation;
  // A plain function pointer, so the lambdas in the table must not capture anything. The operation
  // runs inside the test body, not while the table is built.
  Value (*compute)();
  double expected;
};

void PrintTo(const ArithmeticCase& row, std::ostream* out) {
  *out << row.operation;
}

class ValueArithmeticTest : public testing::TestWithParam<ArithmeticCase> {};

TEST_P(ValueArithmeticTest, GivesTheDoubleResultAsANumber) {
  const ArithmeticCase& row = GetParam();
  const Value result = row.compute();
  // Stops the test before Number() is called on a result of another kind, and prints which kind
  // came back.
  ASSERT_TRUE(result.IsNumber()) << testing::PrintToString(result);
  if (std::isnan(row.expected)) {
    EXPECT_TRUE(std::isnan(result.Number()));
  } else {
    EXPECT_EQ(result.Number(), row.expected);
    // EXPECT_EQ treats 0.0 and -0.0 as equal, so the sign needs its own check. It matters for -0 ^
    // 0.5, where a bare std::sqrt would give -0.0 but the row expects 0.0. The sign of a NaN is
    // left unchecked.
    EXPECT_EQ(std::signbit(result.Number()), std::signbit(row.expected));
  }
}

// Operands enter as they are, not through their texts: 0.1 x 3 keeps its
// binary error.
INSTANTIATE_TEST_SUITE_P(
    Operations, ValueArithmeticTest,
    testing::Values(
        ArithmeticCase{"empty x 1000", [] { return Multiply(Value(), 1000); }, 0.0},
        ArithmeticCase{"empty x empty", [] { return Multiply(Value(), Value()); }, 0.0},
        ArithmeticCase{"\"0.081\" x 10", [] { return Multiply(Value(u"0.081"), 10); }, 0.81},
        ArithmeticCase{"0.1 x 3", [] { return Multiply(0.1, 3); }, 0.1 * 3},
        ArithmeticCase{"\"1.5\" x \"2\"", [] { return Multiply(Value(u"1.5"), Value(u"2")); }, 3.0},
        ArithmeticCase{"1e200 x 1e200", [] { return Multiply(1e200, 1e200); }, kInfinity},
        ArithmeticCase{"1 / 3", [] { return Divide(1, 3); }, 1.0 / 3},
        ArithmeticCase{"0.81 / \"0.1\"", [] { return Divide(0.81, Value(u"0.1")); }, 0.81 / 0.1},
        ArithmeticCase{"empty / 4", [] { return Divide(Value(), 4); }, 0.0},
        ArithmeticCase{"1 / 0", [] { return Divide(1, 0.0); }, kInfinity},
        ArithmeticCase{"-1 / empty", [] { return Divide(-1, Value()); }, -kInfinity},
        ArithmeticCase{"0 / 0", [] { return Divide(0.0, 0.0); }, kNaN},
        ArithmeticCase{"2 ^ 10", [] { return Power(2, 10); }, 1024.0},
        ArithmeticCase{"\"0.5\" ^ 2", [] { return Power(Value(u"0.5"), 2); }, 0.25},
        ArithmeticCase{"10.5 ^ 2", [] { return Power(10.5, 2); }, 110.25},
        ArithmeticCase{"empty ^ 2", [] { return Power(Value(), 2); }, 0.0},
        ArithmeticCase{"2 ^ empty", [] { return Power(2, Value()); }, 1.0},
        ArithmeticCase{"10 ^ -3", [] { return Power(10, -3); }, 0.001},
        ArithmeticCase{"4 ^ 0.5", [] { return Power(4, 0.5); }, 2.0},
        ArithmeticCase{"-8 ^ (1/3)", [] { return Power(-8, 1.0 / 3); }, kNaN},
        ArithmeticCase{"1e200 ^ 2", [] { return Power(1e200, 2); }, kInfinity},
        // The exact square 36151185130622500 lies halfway between two doubles:
        // the nearest even one, which the math library's pow misses.
        ArithmeticCase{"190134650 ^ 2", [] { return Power(190134650.0, 2); }, 36151185130622496.0},
        // Square roots are the correctly rounded sqrt, but keep pow's signs.
        ArithmeticCase{"2 ^ 0.5", [] { return Power(2, 0.5); }, 1.4142135623730951},
        ArithmeticCase{"-0 ^ 0.5", [] { return Power(-0.0, 0.5); }, 0.0},
        ArithmeticCase{"-inf ^ 0.5", [] { return Power(-kInfinity, 0.5); }, kInfinity},
        ArithmeticCase{"-4 ^ 0.5", [] { return Power(-4, 0.5); }, kNaN}));

// Both operands are taken as field texts, even when both are numbers: 1.5 and 2 give "1.52", not
// 3.5. One third brings its 15 digits, and an empty or infinite operand adds nothing, leaving just
// "mm".
TEST(ValueArithmeticTest, ConcatenatesTheFieldTexts) {
  const Value diameter = Multiply(Value(u"0.081"), 10);
  EXPECT_EQ(Concatenate(diameter, Value(u"mm")), Value(u"0.81mm"));
  EXPECT_EQ(Concatenate(Value(u"20.0"), Value(u"# ")), Value(u"20.0# "));
  EXPECT_EQ(Concatenate(1.0 / 3, Value(u"x")), Value(u"0.333333333333333x"));
  EXPECT_EQ(Concatenate(1.5, 2), Value(u"1.52"));
  EXPECT_EQ(Concatenate(Value(), Value(u"mm")), Value(u"mm"));
  EXPECT_EQ(Concatenate(Value(), Value()), Value(u""));
  EXPECT_EQ(Concatenate(kInfinity, Value(u"mm")), Value(u"mm"));
}

// The name is what a failure prints, since neighbouring inputs such as a tie and the double just
// above it are hard to tell apart as decimals.
struct NarrowCase {
  const char* name;
  double number;
  float expected;
};

void PrintTo(const NarrowCase& row, std::ostream* out) {
  *out << row.name;
}

class NarrowTest : public testing::TestWithParam<NarrowCase> {};

TEST_P(NarrowTest, GivesTheNearestSingle) {
  const NarrowCase& row = GetParam();
  const float narrowed = Narrow(row.number);
  if (std::isnan(row.expected)) {
    EXPECT_TRUE(std::isnan(narrowed));
  } else {
    EXPECT_EQ(narrowed, row.expected);
    // Keeps the two zeros apart: -1e-46 is too small for a float and must become -0.0f, while
    // 1e-46 becomes 0.0f.
    EXPECT_EQ(std::signbit(narrowed), std::signbit(row.expected));
  }
}

constexpr float kFloatMax = std::numeric_limits<float>::max();
constexpr float kFloatInfinity = std::numeric_limits<float>::infinity();
// Halfway between the largest single and the next power of two, 2^128: from
// there on the nearest single is infinity.
constexpr double kOverflowThreshold = 0x1.ffffffp127;

// Ties go to the float with the even significand. 1 + 2^-24 lies midway between 1 and 1 + 2^-23
// and goes down to 1; 1 + 3 x 2^-24 lies midway between 1 + 2^-23 and 1 + 2^-22 and goes up.
// Adding 2^-52 to the first breaks the tie, so it rounds up. By the same rule 2^-150, half the
// smallest float, becomes 0. Hexadecimal literals state these borders exactly, which rounded
// decimals could blur.
INSTANTIATE_TEST_SUITE_P(
    Values, NarrowTest,
    testing::Values(
        NarrowCase{"0.81", 0.81, 0x1.9eb852p-1f}, NarrowCase{"-0.81", -0.81, -0x1.9eb852p-1f},
        NarrowCase{"1/3", 1.0 / 3, 0x1.555556p-2f}, NarrowCase{"1000", 1000.0, 1000.0f},
        NarrowCase{"1 + 2^-24, a tie", 1.0 + 0x1p-24, 1.0f},
        NarrowCase{"1 + 3 x 2^-24, a tie", 1.0 + 0x3p-24, 1.0f + 0x1p-22f},
        NarrowCase{"just above the tie", 1.0 + 0x1p-24 + 0x1p-52, 1.0f + 0x1p-23f},
        NarrowCase{"-0", -0.0, -0.0f}, NarrowCase{"0", 0.0, 0.0f},
        NarrowCase{"smallest single", 0x1p-149, 0x1p-149f},
        NarrowCase{"just above half the smallest single", 0x1.000001p-150, 0x1p-149f},
        NarrowCase{"half the smallest single, a tie", 0x1p-150, 0.0f},
        NarrowCase{"1e-46", 1e-46, 0.0f}, NarrowCase{"-1e-46", -1e-46, -0.0f},
        NarrowCase{"largest single", static_cast<double>(kFloatMax), kFloatMax},
        NarrowCase{"just below the overflow threshold", 0x1.fffffefffffffp127, kFloatMax},
        NarrowCase{"overflow threshold", kOverflowThreshold, kFloatInfinity},
        NarrowCase{"-overflow threshold", -kOverflowThreshold, -kFloatInfinity},
        NarrowCase{"1e39", 1e39, kFloatInfinity}, NarrowCase{"-1e39", -1e39, -kFloatInfinity},
        NarrowCase{"largest double", std::numeric_limits<double>::max(), kFloatInfinity},
        NarrowCase{"infinity", kInfinity, kFloatInfinity},
        NarrowCase{"-infinity", -kInfinity, -kFloatInfinity},
        NarrowCase{"NaN", kNaN, std::numeric_limits<float>::quiet_NaN()}));

// Follows an overflow through two steps: 1e39 exceeds the largest float, about 3.4e38, so Narrow
// gives infinity, and NumberText turns that into no text. The sign is lost on the way, as -1e300
// shows.
TEST(NarrowTest, ASingleBeyondTheRangeFormatsAsEmpty) {
  EXPECT_EQ(NumberText(Narrow(1e39)), u"");
  EXPECT_EQ(NumberText(Narrow(-1e300)), u"");
}

}  // namespace
}  // namespace wiretools
