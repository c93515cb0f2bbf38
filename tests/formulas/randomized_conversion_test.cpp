// NumberText, FormatFixed and the read-back checked against an exact decimal
// reference over a large fixed-seed sample: random bit patterns over the whole
// exponent range, and values on and next to the halves where the two roundings
// (15 significant digits to even, then the pattern's decimals away from zero)
// decide.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "formulas/value.h"
#include "tests/formulas/exact_decimal.h"
#include "tests/formulas/test_printing.h"

#if defined(__SANITIZE_ADDRESS__)
#define WIRETOOLS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WIRETOOLS_SANITIZED 1
#endif
#endif

namespace wiretools {
namespace {

using reference::ExactExpansion;
using reference::NearestDouble;
using reference::RoundToSignificant;
using reference::SignificantDecimal;

#ifdef WIRETOOLS_SANITIZED
constexpr std::size_t kSampleSize = 200'000;
#else
constexpr std::size_t kSampleSize = 1'000'000;
#endif

constexpr std::uint64_t kSeed = 0x5eed'2f0c'a1b2'0001;

constexpr Pattern kPatterns[] = {Pattern::Whole, Pattern::Tenths, Pattern::Hundredths,
                                 Pattern::Thousandths, Pattern::Millionths};

std::u16string Widen(const std::string& ascii) {
  return {ascii.begin(), ascii.end()};
}

// The texts are ASCII; compared in place so the check costs no allocation.
bool SameText(const std::u16string& actual, const std::string& expected) {
  return std::equal(actual.begin(), actual.end(), expected.begin(), expected.end(),
                    [](char16_t unit, char ascii) { return unit == static_cast<char16_t>(ascii); });
}

std::string Describe(double x) {
  char text[80];
  std::snprintf(text, sizeof text, "%.17g (%a, bits 0x%016llx)", x, x,
                static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(x)));
  return text;
}

// Counts the mismatches of a run and keeps the first few for the report.
class Mismatches {
 public:
  void Add(const std::string& input, const std::u16string& expected, const std::u16string& actual) {
    if (++count_ <= kKept) {
      report_ << "\n  " << input << ": expected \"" << Printable(expected) << "\", got \""
              << Printable(actual) << '"';
    }
  }
  std::size_t Count() const { return count_; }
  std::string Report() const { return report_.str(); }

 private:
  static constexpr std::size_t kKept = 12;
  std::size_t count_ = 0;
  std::ostringstream report_;
};

class SampleGenerator {
 public:
  explicit SampleGenerator(std::uint64_t seed) : random_(seed) {}

  std::uint64_t Below(std::uint64_t bound) {
    return std::uniform_int_distribution<std::uint64_t>(0, bound - 1)(random_);
  }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Coin() { return (random_() & 1) != 0; }

  double Signed(double x) { return Coin() ? -x : x; }

  // x moved by up to `steps` units in the last place either way.
  double Nudged(double x, int steps) {
    for (int step = Between(-steps, steps); step != 0; step += step < 0 ? 1 : -1) {
      x = std::nextafter(x, step < 0 ? -std::numeric_limits<double>::infinity()
                                     : std::numeric_limits<double>::infinity());
    }
    return x;
  }

  static std::uint64_t PowerOfTen(int exponent) {
    std::uint64_t power = 1;
    for (int i = 0; i < exponent; ++i) {
      power *= 10;
    }
    return power;
  }

  // The double nearest to digits x 10^exponent; infinity when out of range.
  static double Nearest(std::uint64_t digits, int exponent) {
    const std::string text = std::to_string(digits) + "e" + std::to_string(exponent);
    double x = std::numeric_limits<double>::infinity();
    std::from_chars(text.data(), text.data() + text.size(), x);
    return x;
  }

  double RandomBits() {
    for (;;) {
      const double x = std::bit_cast<double>(random_());
      if (std::isfinite(x)) {
        return x;
      }
    }
  }

  // Magnitudes where the fixed patterns show significant digits.
  double ModerateRange() {
    const double fraction = static_cast<double>(random_() >> 11) * 0x1p-53;
    return Signed(std::ldexp(1.0 + fraction, Between(-30, 60)));
  }

  // (2j + 1) / (2 x 10^d): the halves of the pattern with d decimals, such as
  // k / 2000 for "0.000", and their neighbours.
  double NearPatternHalf() {
    const int decimals = static_cast<int>(kPatterns[Below(5)]);
    const std::uint64_t j = Below(PowerOfTen(Between(0, 14 - decimals)));
    const double half =
        static_cast<double>(2 * j + 1) / static_cast<double>(2 * PowerOfTen(decimals));
    return Signed(Nudged(half, 3));
  }

  // Decimals of 16 significant digits ending in 5 anywhere in the range: the
  // nearest double lies just above or below the half of the 15th digit.
  double NearSixteenDigitHalf() {
    for (;;) {
      const std::uint64_t digits = (PowerOfTen(14) + Below(9 * PowerOfTen(14))) * 10 + 5;
      const double x = Nearest(digits, Between(-338, 292));
      if (std::isfinite(x) && x != 0) {
        return Signed(Nudged(x, 2));
      }
    }
  }

  // Doubles that are exactly a half: 16-digit integers ending in 5 below 2^53
  // (a half of the 15th digit), and whole + odd / 2^k, which for k = 1, 2, 3,
  // 4 and 7 ends in a 5 right after the decimals of a pattern (0.5, 0.75,
  // 0.125, 0.0625, 0.0078125).
  double ExactHalf() {
    if (Coin()) {
      const std::uint64_t top = (std::uint64_t{1} << 53) / 10;
      const std::uint64_t digits = (PowerOfTen(14) + Below(top - PowerOfTen(14))) * 10 + 5;
      return Signed(static_cast<double>(digits));
    }
    static constexpr int kBinaryPlaces[] = {1, 2, 3, 4, 7};
    const int places = kBinaryPlaces[Below(5)];
    const std::uint64_t odd = 2 * Below(std::uint64_t{1} << (places - 1)) + 1;
    const std::uint64_t whole = Below(PowerOfTen(Between(0, 7)));
    return Signed(static_cast<double>(whole) + std::ldexp(static_cast<double>(odd), -places));
  }

  // Decimals of at most 15 digits with a 5 right after the pattern's last
  // decimal, such as 1.0005 for "0.000": the 15-digit form is exactly the half
  // even where the double is not.
  double DecimalPatternHalf() {
    const int decimals = static_cast<int>(kPatterns[Below(5)]);
    const int wholeDigits = Between(0, 14 - decimals - 1);
    const std::uint64_t digits = (Below(PowerOfTen(wholeDigits + decimals)) * 10) + 5;
    return Signed(Nudged(Nearest(digits, -(decimals + 1)), 1));
  }

  double Next() {
    const std::uint64_t kind = Below(100);
    if (kind < 35) {
      return RandomBits();
    }
    if (kind < 50) {
      return ModerateRange();
    }
    if (kind < 70) {
      return NearPatternHalf();
    }
    if (kind < 80) {
      return NearSixteenDigitHalf();
    }
    if (kind < 90) {
      return ExactHalf();
    }
    return DecimalPatternHalf();
  }

  // Singles: bit patterns, and values on and next to halves of the 7th digit.
  float NextSingle() {
    const std::uint64_t kind = Below(100);
    if (kind < 60) {
      for (;;) {
        const auto x = std::bit_cast<float>(static_cast<std::uint32_t>(random_()));
        if (std::isfinite(x)) {
          return x;
        }
      }
    }
    if (kind < 90) {
      for (;;) {
        const std::uint64_t digits = (PowerOfTen(6) + Below(9 * PowerOfTen(6))) * 10 + 5;
        const std::string text = std::to_string(digits) + "e" + std::to_string(Between(-52, 31));
        float x = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), x);
        if (result.ec == std::errc() && x != 0 && std::isfinite(x)) {
          for (int step = Between(-2, 2); step != 0; step += step < 0 ? 1 : -1) {
            x = std::nextafter(x, step < 0 ? -std::numeric_limits<float>::infinity()
                                           : std::numeric_limits<float>::infinity());
          }
          return Coin() ? -x : x;
        }
      }
    }
    // Integers from 10^7 to 2^24 are exact singles; those ending in 5 are halves.
    const std::uint64_t digits =
        PowerOfTen(6) + Below((std::uint64_t{1} << 24) / 10 - PowerOfTen(6));
    return static_cast<float>(digits * 10 + 5);
  }

 private:
  std::mt19937_64 random_;
};

// The ends of the range and the powers of ten, where the written form changes
// (positional to exponent, one more digit, beyond the range when read back),
// each with its neighbours.
std::vector<double> EdgeValues() {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  std::vector<double> edges;
  const auto addRun = [&edges](double from, double towards, int count) {
    for (int i = 0; i < count; ++i, from = std::nextafter(from, towards)) {
      edges.push_back(from);
      edges.push_back(-from);
    }
  };
  addRun(std::numeric_limits<double>::max(), 0.0, 3000);
  addRun(std::numeric_limits<double>::denorm_min(), 1.0, 1000);
  addRun(std::numeric_limits<double>::min(), 0.0, 500);
  addRun(std::numeric_limits<double>::min(), 1.0, 500);
  for (int exponent = -323; exponent <= 308; ++exponent) {
    const double power = SampleGenerator::Nearest(1, exponent);
    addRun(power, 0.0, 4);
    addRun(power, kInfinity, 4);
  }
  return edges;
}

const std::vector<double>& DoubleSample() {
  static const std::vector<double> sample = [] {
    std::vector<double> doubles = EdgeValues();
    SampleGenerator generator(kSeed);
    while (doubles.size() < kSampleSize) {
      doubles.push_back(generator.Next());
    }
    return doubles;
  }();
  return sample;
}

TEST(RandomizedConversionTest, SampleSpansTheWholeExponentRange) {
  int smallest = 0;
  int largest = 0;
  std::size_t subnormals = 0;
  for (const double x : DoubleSample()) {
    if (x == 0) {
      continue;
    }
    const int exponent = std::ilogb(x);
    smallest = std::min(smallest, exponent);
    largest = std::max(largest, exponent);
    if (std::fpclassify(x) == FP_SUBNORMAL) {
      ++subnormals;
    }
  }
  EXPECT_LT(smallest, -1060);
  EXPECT_EQ(largest, 1023);
  EXPECT_GT(subnormals, 10U);
}

TEST(RandomizedConversionTest, NumberTextOfDoubleIsTheExactValueRoundedToFifteenDigits) {
  Mismatches mismatches;
  for (const double x : DoubleSample()) {
    const std::u16string expected = Widen(PlainText(RoundToSignificant(ExactExpansion(x), 15), 14));
    const std::u16string actual = NumberText(x);
    if (actual != expected) {
      mismatches.Add(Describe(x), expected, actual);
    }
  }
  EXPECT_EQ(mismatches.Count(), 0U) << mismatches.Report();
}

TEST(RandomizedConversionTest, NumberTextOfSingleIsTheExactValueRoundedToSevenDigits) {
  SampleGenerator generator(kSeed + 1);
  Mismatches mismatches;
  for (std::size_t i = 0; i < kSampleSize; ++i) {
    const float x = generator.NextSingle();
    const std::string expected =
        PlainText(RoundToSignificant(ExactExpansion(static_cast<double>(x)), 7), 6);
    const std::u16string actual = NumberText(x);
    if (!SameText(actual, expected)) {
      mismatches.Add(Describe(static_cast<double>(x)) + " as a single", Widen(expected), actual);
    }
  }
  EXPECT_EQ(mismatches.Count(), 0U) << mismatches.Report();
}

class RandomizedFormatFixedTest : public testing::TestWithParam<Pattern> {};

TEST_P(RandomizedFormatFixedTest, RoundsTheFifteenDigitFormHalfAwayFromZero) {
  const Pattern pattern = GetParam();
  const int decimals = static_cast<int>(pattern);
  Mismatches mismatches;
  for (const double x : DoubleSample()) {
    const std::string expected = FixedText(RoundToSignificant(ExactExpansion(x), 15), decimals);
    const std::u16string actual = FormatFixed(Value(x), pattern);
    if (!SameText(actual, expected)) {
      mismatches.Add(Describe(x), Widen(expected), actual);
    }
  }
  EXPECT_EQ(mismatches.Count(), 0U) << mismatches.Report();
}

INSTANTIATE_TEST_SUITE_P(EveryPattern, RandomizedFormatFixedTest, testing::ValuesIn(kPatterns),
                         [](const testing::TestParamInfo<Pattern>& row) {
                           return "Decimals" + std::to_string(static_cast<int>(row.param));
                         });

TEST(RandomizedConversionTest, ReadingNumberTextBackGivesTheFifteenDigitForm) {
  Mismatches mismatches;
  for (const double x : DoubleSample()) {
    const double expected = NearestDouble(RoundToSignificant(ExactExpansion(x), 15));
    const std::u16string text = NumberText(x);
    const double readNumber = ReadNumber(text);
    const double readBack = ReadBackAt15Digits(Value(x));
    if (readNumber != expected || readBack != expected) {
      mismatches.Add(Describe(x), Widen(Describe(expected)),
                     u"ReadNumber(\"" + text + u"\") " + Widen(Describe(readNumber)) +
                         u", read-back " + Widen(Describe(readBack)));
    }
  }
  EXPECT_EQ(mismatches.Count(), 0U) << mismatches.Report();
}

}  // namespace
}  // namespace wiretools
