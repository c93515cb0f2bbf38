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
    RealTimeNs,  // median real time per iteration, ns
    Counter,     // median of the user counter named by `counter`
    FitRms,      // linear fit of the medians over the argument N, see FitRmsAtMost
  };
  // The benchmark's name or the start of the names it covers (without the
  // "_median" of aggregates).
  std::string prefix;
  Metric metric = Metric::RealTimeNs;
  double limit = 0;  // the measure must not exceed it
  std::string counter;
};

// Median real time per iteration at most `ns`.
inline Goal TimeAtMost(std::string prefix, double ns) {
  return {std::move(prefix), Goal::Metric::RealTimeNs, ns, {}};
}
// Median of the user counter at most `limit`.
inline Goal CounterAtMost(std::string prefix, std::string counter, double limit) {
  return {std::move(prefix), Goal::Metric::Counter, limit, std::move(counter)};
}
// The medians of the benchmarks under `prefix`, one per argument N, lie on
// the line t = c * N (the least-squares oN fit of Google Benchmark, which has
// no constant term, taken through the medians rather than every repetition)
// within an RMS deviation of at most `fraction` of their mean.
inline Goal FitRmsAtMost(std::string prefix, double fraction) {
  return {std::move(prefix), Goal::Metric::FitRms, fraction, {}};
}

// Initialises Google Benchmark with the command line, runs every benchmark
// with the console report and prints the verdict on the goals. Returns the
// process status: 0 when every goal that matched a benchmark holds, 1 when one
// is missed, 2 for a bad command line.
int RunWithGoals(int argc, char** argv, std::vector<Goal> goals);

}  // namespace wiretools::bench
