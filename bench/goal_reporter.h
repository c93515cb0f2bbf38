// The goals of a benchmark program and the verdict on them: the console report
// as usual, then one line per goal with the measured median and whether it holds.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

namespace wiretools::bench {

struct Goal {
  enum class Metric {
    TimesReference,  // real time over the real time of `reference`
    Counter,         // median of the user counter named by `counter`
    FitRms,          // linear fit over the argument N, see LinearFrom
    FitConstant,     // its constant term, see LinearFrom
  };
  // The benchmark's name or the start of the names it covers (without the
  // "_median" of aggregates).
  std::string prefix;
  Metric metric = Metric::TimesReference;
  double limit = 0;  // the measure must not exceed it (FitConstant: not fall below it)
  std::string counter;
  double fromN = 0;       // fits: the smallest argument N taken
  std::string reference;  // TimesReference: the full name of the benchmark beside it
};

// Real time at most `times` the real time of the benchmark `reference`,
// measured in the same run: a time on its own is the machine's as much as the
// code's, and the machine's share cancels out of the ratio. Times, here and
// in the fits, are those of the fastest repetition.
inline Goal TimesReferenceAtMost(std::string prefix, std::string reference, double times) {
  return {std::move(prefix), Goal::Metric::TimesReference, times, {}, 0, std::move(reference)};
}
// Median of the user counter at most `limit`.
inline Goal CounterAtMost(std::string prefix, std::string counter, double limit) {
  return {std::move(prefix), Goal::Metric::Counter, limit, std::move(counter), 0, {}};
}
// Linear growth: the times of the benchmarks under `prefix`, one per argument
// N from `fromN` on, lie on the least-squares line t = a + b * N, fitted with
// its constant term, within an RMS deviation of at most `rms` of their mean,
// and the constant a is not below -`constant` of their mean. A cost that grows
// faster than N (N log N, N^1.1) bends the points so that the fitted line
// meets the axis below zero.
inline std::vector<Goal> LinearFrom(const std::string& prefix, double fromN, double rms,
                                    double constant) {
  return {{prefix, Goal::Metric::FitRms, rms, {}, fromN, {}},
          {prefix, Goal::Metric::FitConstant, -constant, {}, fromN, {}}};
}

// Initialises Google Benchmark with the command line, runs every benchmark
// with the console report and prints the verdict on the goals, with the
// absolute times beside the ratios as information. Returns the
// process status: 0 when every goal that matched a benchmark holds, 1 when one
// is missed, 2 for a bad command line.
int RunWithGoals(int argc, char** argv, std::vector<Goal> goals);

}  // namespace wiretools::bench
