// Number texts and the ten conductor formulas on the inputs the panels pass
// them, with the heap allocations of each call; and ReadNumber's growth with
// the length of the text.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bench/counting_new.h"
#include "bench/goal_reporter.h"
#include "bench/reference_benchmarks.h"
#include "formulas/conductor.h"
#include "formulas/value.h"

namespace wiretools::bench {
namespace {

// Runs the body in the benchmark loop and reports the operator new calls per
// iteration as the counter "allocs". The loop itself allocates nothing, so
// every count is the body's.
template <typename Body>
void MeasureWithAllocations(benchmark::State& state, Body body) {
  const std::uint64_t before = AllocationCount();
  for (auto _ : state) {
    body();
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
}

// Field texts as they stand when a handler reads them: typed numbers, the
// texts the formulas write, and texts with blanks or a unit behind the number.
struct TextCase {
  std::string_view name;
  std::u16string_view text;
};
constexpr TextCase kTexts[] = {
    {"typed", u"0.81"},
    {"length", u"1"},
    {"empty", u""},
    {"cross_section", u"0.515"},
    {"resistance", u"0.033978"},
    {"gauge", u"20.0# "},
    {"gauge_diameter", u"0.81mm"},
    {"exponent", u"1E-05"},
    {"blanks", u" 1 000.5 "},
};

struct DoubleCase {
  std::string_view name;
  double x;
};
constexpr DoubleCase kDoubles[] = {
    {"counter", 22},          {"read_back", 0.81}, {"third", 1.0 / 3},
    {"resistance", 0.033978}, {"small", 0.00001},  {"large", 1e15},
};

struct FixedCase {
  std::string_view name;  // "short/..." results fit std::u16string's inline buffer
  Value value;
  Pattern pattern;
};
const std::vector<FixedCase>& FixedCases() {
  static const std::vector<FixedCase> cases{
      {"short/strand_count", 110.25, Pattern::Whole},
      {"short/gauge", 20.0234, Pattern::Tenths},
      {"short/strand_diameter", 0.1414213562373095, Pattern::Hundredths},
      {"short/cross_section", 0.785375, Pattern::Thousandths},
      {"short/text_again", u"2.450", Pattern::Tenths},
      {"short/empty", Value(), Pattern::Thousandths},
      {"long/resistance", 0.022292993630573247, Pattern::Millionths},
      {"long/weight", 7.02575, Pattern::Millionths},
  };
  return cases;
}

void RegisterNumberTexts() {
  for (const TextCase& row : kTexts) {
    benchmark::RegisterBenchmark(
        ("ReadNumber/" + std::string(row.name)).c_str(),
        [text = row.text](benchmark::State& state) {
          MeasureWithAllocations(state, [text] { benchmark::DoNotOptimize(ReadNumber(text)); });
        });
  }
  for (const DoubleCase& row : kDoubles) {
    benchmark::RegisterBenchmark(("NumberText/double/" + std::string(row.name)).c_str(),
                                 [x = row.x](benchmark::State& state) {
                                   double input = x;
                                   MeasureWithAllocations(state, [&input] {
                                     benchmark::DoNotOptimize(input);
                                     benchmark::DoNotOptimize(NumberText(input));
                                   });
                                 });
  }
  benchmark::RegisterBenchmark("NumberText/single/read_back", [](benchmark::State& state) {
    float input = 0.81F;
    MeasureWithAllocations(state, [&input] {
      benchmark::DoNotOptimize(input);
      benchmark::DoNotOptimize(NumberText(input));
    });
  });
  for (const FixedCase& row : FixedCases()) {
    benchmark::RegisterBenchmark(
        ("FormatFixed/" + std::string(row.name)).c_str(), [&row](benchmark::State& state) {
          MeasureWithAllocations(
              state, [&row] { benchmark::DoNotOptimize(FormatFixed(row.value, row.pattern)); });
        });
  }
}

// Each formula with the arguments its panel passes for a typical entry: a
// 0.81 mm copper wire of 1 m, 0.1 mm strands, a 0.515 mm^2 foil 0.1 mm thick.
template <typename Formula>
void RegisterFormula(const char* name, Formula formula) {
  benchmark::RegisterBenchmark(name, [formula](benchmark::State& state) {
    MeasureWithAllocations(state, [&formula] { benchmark::DoNotOptimize(formula()); });
  });
}

void RegisterFormulas() {
  // The panels' numbers enter as doubles, the factors 1 and 1000 as integers.
  static const Value diameter = 0.81;
  static const Value one = 1;
  static const Value thousand = 1000;
  static const Value lengthMm = 1000.0;
  static const Value resistivity = 0.0175;
  static const Value density = 8.95;
  static const Value strandDiameter = 0.1;
  static const Value strandCount = 66.0;
  static const Value crossSection = 0.515;
  static const Value foilThickness = 0.1;

  RegisterFormula("Conductor/RoundArea", [] { return conductor::RoundArea(0.81F); });
  RegisterFormula("Conductor/ConductorResistance", [] {
    return conductor::ConductorResistance(diameter, one, thousand, resistivity);
  });
  RegisterFormula("Conductor/ConductorWeight",
                  [] { return conductor::ConductorWeight(diameter, one, lengthMm, density); });
  RegisterFormula("Conductor/GaugeToDiameter", [] { return conductor::GaugeToDiameter(20.0F); });
  RegisterFormula("Conductor/DiameterToGauge", [] { return conductor::DiameterToGauge(0.81F); });
  RegisterFormula("Conductor/LitzStrandCount",
                  [] { return conductor::LitzStrandCount(diameter, strandDiameter); });
  RegisterFormula("Conductor/LitzStrandDiameter",
                  [] { return conductor::LitzStrandDiameter(diameter, strandCount); });
  RegisterFormula("Conductor/FoilOtherSide",
                  [] { return conductor::FoilOtherSide(crossSection, foilThickness); });
  RegisterFormula("Conductor/FoilWeight",
                  [] { return conductor::FoilWeight(density, crossSection, lengthMm); });
  RegisterFormula("Conductor/FoilResistance",
                  [] { return conductor::FoilResistance(resistivity, crossSection, lengthMm); });
}

// Texts of n characters in the shapes a long paste takes: a long fraction, a
// number behind a run of blanks, and digits with blanks between them (all of
// which ReadNumber drops). All read as finite numbers.
std::u16string LongFraction(std::size_t n) {
  std::u16string text = u"0.";
  while (text.size() < n) {
    text.push_back(static_cast<char16_t>(u'1' + text.size() % 9));
  }
  text.resize(n);
  return text;
}
std::u16string BlanksBeforeNumber(std::size_t n) {
  std::u16string text(n - 4, u' ');
  return text + u"0.81";
}
std::u16string SpacedDigits(std::size_t n) {
  std::u16string text = u"0.";
  while (text.size() < n) {
    text.push_back(text.size() % 2 == 0 ? u' ' : static_cast<char16_t>(u'1' + text.size() % 9));
  }
  text.resize(n);
  return text;
}

template <std::u16string (*Make)(std::size_t)>
void ReadNumberGrowth(benchmark::State& state) {
  const std::u16string text = Make(static_cast<std::size_t>(state.range(0)));
  MeasureWithAllocations(state, [&text] { benchmark::DoNotOptimize(ReadNumber(text)); });
}

BENCHMARK_TEMPLATE(ReadNumberGrowth, LongFraction)
    ->Name("ReadNumberGrowth/fraction")
    ->RangeMultiplier(2)
    ->Range(10, 32767);
BENCHMARK_TEMPLATE(ReadNumberGrowth, BlanksBeforeNumber)
    ->Name("ReadNumberGrowth/blanks")
    ->RangeMultiplier(2)
    ->Range(10, 32767);
BENCHMARK_TEMPLATE(ReadNumberGrowth, SpacedDigits)
    ->Name("ReadNumberGrowth/spaced")
    ->RangeMultiplier(2)
    ->Range(10, 32767);

// The standard library's conversions of the same numbers and texts.
void RegisterReferences() {
  // One number of the panels for all: to_chars of a small integer or of a
  // power of ten takes a few nanoseconds, too little to divide by.
  RegisterToChars("double/resistance", 0.033978);
  RegisterToChars("single/read_back", 0.81F);
  RegisterToCharsFixed("cross_section", 0.785375, 3);
  RegisterFromChars("resistance", "0.033978");
  const std::u16string fraction = LongFraction(32767);
  RegisterFromChars("fraction/32767", std::string(fraction.begin(), fraction.end()));
}

// Each limit is about twice the largest ratio its family showed on a quiet
// machine (Debian 12, GCC 12): room for a loaded machine, where the code
// and its reference do not slow down alike, not for a conversion that went
// the slow way round.
constexpr double kReadNumberTimes = 2.0;
constexpr double kFormatFixedTimes = 3.5;
constexpr double kLongPasteTimes = 7.5;
constexpr double kNumberTextTimes = 2.5;
constexpr double kLargeNumberTextTimes = 5.0;
constexpr double kFormulaTimes = 5.5;
constexpr double kSixDecimalsTimes = 8.0;
constexpr double kGaugeTimes = 7.5;
constexpr double kDiameterTimes = 11.0;

std::vector<Goal> Goals() {
  // Each goal is a multiple of the standard library's conversion of the same
  // kind, measured beside it.
  std::vector<Goal> goals{
      TimesReferenceAtMost("ReadNumber/", "Reference/from_chars/resistance", kReadNumberTimes),
      TimesReferenceAtMost("FormatFixed/", "Reference/to_chars_fixed/cross_section",
                           kFormatFixedTimes),
      CounterAtMost("ReadNumber/", "allocs", 0),
      CounterAtMost("FormatFixed/short/", "allocs", 0),
  };
  // A long paste: the whole text read once, against from_chars over a text of
  // the same length (which stops at its 800th digit no more than ReadNumber).
  for (const char* family : {"fraction", "blanks", "spaced"}) {
    goals.push_back(TimesReferenceAtMost(std::string("ReadNumberGrowth/") + family + "/32767",
                                         "Reference/from_chars/fraction/32767", kLongPasteTimes));
  }
  // Against to_chars of a number of the panels; the exponent form from 10^15
  // on takes 15 digits out of a number of 50 bits and more, in exact integer
  // arithmetic.
  for (const DoubleCase& row : kDoubles) {
    goals.push_back(TimesReferenceAtMost("NumberText/double/" + std::string(row.name),
                                         "Reference/to_chars/double/resistance",
                                         row.name == "large" ? kLargeNumberTextTimes
                                                             : kNumberTextTimes));
  }
  goals.push_back(TimesReferenceAtMost("NumberText/single/", "Reference/to_chars/single/read_back",
                                       kNumberTextTimes));
  // A formula that writes one short text, against to_chars of one fixed
  // text. ConductorResistance and ConductorWeight write six decimals, a text
  // beyond the string's inline buffer, so one allocation. DiameterToGauge
  // also takes two logarithms; GaugeToDiameter raises 10 to a power,
  // formats, reads its text back and formats again, as its definition asks.
  const std::string fixed = "Reference/to_chars_fixed/cross_section";
  for (const char* formula : {"RoundArea", "LitzStrandCount", "LitzStrandDiameter",
                              "FoilOtherSide", "FoilWeight", "FoilResistance"}) {
    goals.push_back(TimesReferenceAtMost(std::string("Conductor/") + formula, fixed,
                                         kFormulaTimes));
  }
  goals.push_back(TimesReferenceAtMost("Conductor/ConductorResistance", fixed, kSixDecimalsTimes));
  goals.push_back(TimesReferenceAtMost("Conductor/ConductorWeight", fixed, kSixDecimalsTimes));
  goals.push_back(TimesReferenceAtMost("Conductor/DiameterToGauge", fixed, kGaugeTimes));
  goals.push_back(TimesReferenceAtMost("Conductor/GaugeToDiameter", fixed, kDiameterTimes));
  // Linear: beyond the 800 significant digits that are kept and converted
  // exactly (a bounded cost, about 1 us), every character costs the same.
  // The times lie on t = a + b * N within 15 % RMS, with a not below -3 % of
  // their mean. Over these lengths N log N and N^1.1 fit such a line at 4 %
  // but with a constant of -8 %; N squared fits at 39 %. On a quiet machine
  // the fits come within 1-5 %; on a loaded one they reached 13 %.
  for (Goal& goal : LinearFrom("ReadNumberGrowth/", 1024, 0.15, 0.03)) {
    goals.push_back(std::move(goal));
  }
  return goals;
}

}  // namespace
}  // namespace wiretools::bench

int main(int argc, char** argv) {
  wiretools::bench::RegisterReferences();
  wiretools::bench::RegisterNumberTexts();
  wiretools::bench::RegisterFormulas();
  return wiretools::bench::RunWithGoals(argc, argv, wiretools::bench::Goals());
}
