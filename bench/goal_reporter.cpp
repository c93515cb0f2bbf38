#include "bench/goal_reporter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace wiretools::bench {
namespace {

using Run = benchmark::BenchmarkReporter::Run;

// The figures of one benchmark that goals are checked against.
struct Measure {
  std::optional<double> realTimeNs;
  benchmark::UserCounters counters;
};

struct Point {
  double n;
  double timeNs;
};

struct LinearFit {
  double rms;       // RMS deviation from the line, over the mean of t
  double constant;  // the constant term a, over the mean of t
};

// The least-squares line t = a + b * n through the points from `fromN` on.
// The constant a takes the fixed cost of a call (and of the exact conversion
// of the digits kept), which a line through the origin would count as
// curvature.
std::optional<LinearFit> FitLine(const std::vector<Point>& all, double fromN) {
  std::vector<Point> points;
  for (const Point& point : all) {
    if (point.n >= fromN) {
      points.push_back(point);
    }
  }
  if (points.size() < 3) {
    return std::nullopt;
  }
  const auto count = static_cast<double>(points.size());
  double meanN = 0;
  double meanT = 0;
  for (const Point& point : points) {
    meanN += point.n / count;
    meanT += point.timeNs / count;
  }
  double nn = 0;
  double nt = 0;
  for (const Point& point : points) {
    nn += (point.n - meanN) * (point.n - meanN);
    nt += (point.n - meanN) * (point.timeNs - meanT);
  }
  const double slope = nt / nn;
  const double intercept = meanT - slope * meanN;
  double squares = 0;
  for (const Point& point : points) {
    const double deviation = point.timeNs - (intercept + slope * point.n);
    squares += deviation * deviation;
  }
  return LinearFit{std::sqrt(squares / count) / meanT, intercept / meanT};
}

std::string FormatTime(double ns) {
  char text[32];
  if (ns < 1e3) {
    std::snprintf(text, sizeof text, "%.1f ns", ns);
  } else if (ns < 1e6) {
    std::snprintf(text, sizeof text, "%.2f us", ns / 1e3);
  } else {
    std::snprintf(text, sizeof text, "%.3f ms", ns / 1e6);
  }
  return text;
}

std::string Format(double value, Goal::Metric metric, const std::string& counter) {
  char text[64];
  switch (metric) {
    case Goal::Metric::TimesReference:
      std::snprintf(text, sizeof text, "%.2f x", value);
      break;
    case Goal::Metric::Counter:
      std::snprintf(text, sizeof text, "%.2f %s", value, counter.c_str());
      break;
    case Goal::Metric::FitRms:
      std::snprintf(text, sizeof text, "%.1f %% RMS", value * 100);
      break;
    case Goal::Metric::FitConstant:
      std::snprintf(text, sizeof text, "%+.1f %% const", value * 100);
      break;
  }
  return text;
}

// The message of a run that failed (SkipWithError). Google Benchmark 1.7
// (Debian 12) flags it in error_occurred; 1.8 (Debian 13) replaced that with
// the kind of skip in `skipped`, and our benchmarks skip only with an error.
template <typename BenchmarkRun>
std::optional<std::string> ErrorOf(const BenchmarkRun& run) {
  if constexpr (requires { run.error_occurred; }) {
    if (run.error_occurred) {
      return run.error_message;
    }
  } else {
    if (run.skipped != decltype(run.skipped){}) {
      return run.skip_message;
    }
  }
  return std::nullopt;
}

class GoalReporter final : public benchmark::ConsoleReporter {
 public:
  explicit GoalReporter(std::vector<Goal> goals) : goals_(std::move(goals)) {}

  // The console shows the aggregates of repeated benchmarks (median, mean,
  // deviation); the repetitions themselves give the fastest time.
  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> shown;
    for (const Run& run : runs) {
      if (const std::optional<std::string> error = ErrorOf(run)) {
        failed_.push_back(run.benchmark_name() + ": " + *error);
        shown.push_back(run);
        continue;
      }
      const std::string name = run.run_name.str();
      const double timeNs =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
      if (run.run_type == Run::RT_Iteration && run.repetitions > 1) {
        const auto [fastest, first] = fastest_.try_emplace(name, timeNs);
        if (!first) {
          fastest->second = std::min(fastest->second, timeNs);
        }
        continue;
      }
      shown.push_back(run);
      // With repetitions the median is the figure; a single run stands for itself.
      const bool single = run.run_type == Run::RT_Iteration;
      if (single || (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")) {
        Measure& measure = measures_[name];
        measure.realTimeNs = timeNs;
        measure.counters = run.counters;
        // One point per argument of a family such as "ReadNumberGrowth/fraction/N".
        const std::string& argument = run.run_name.args;
        if (!argument.empty()) {
          series_[run.run_name.function_name].push_back(
              {std::strtod(argument.c_str(), nullptr), name});
        }
      }
    }
    if (!shown.empty()) {
      ConsoleReporter::ReportRuns(shown);
    }
  }

  // Prints the verdict; true when every goal that matched holds.
  bool PrintVerdict() {
    bool allMet = failed_.empty();
    std::printf("\n%-8s %-44s %14s %14s  %s\n", "goal", "benchmark", "measured", "limit",
                "(times: fastest repetition; counters: median)");
    for (const Goal& goal : goals_) {
      if (goal.metric == Goal::Metric::FitRms || goal.metric == Goal::Metric::FitConstant) {
        allMet = PrintFits(goal) && allMet;
        continue;
      }
      for (const auto& [name, measure] : measures_) {
        if (name.compare(0, goal.prefix.size(), goal.prefix) != 0) {
          continue;
        }
        std::optional<double> value;
        std::string times;  // the absolute figures behind a ratio
        switch (goal.metric) {
          case Goal::Metric::TimesReference: {
            const double own = TimeOf(name);
            const double reference = TimeOf(goal.reference);
            if (own <= 0 || reference <= 0) {
              break;
            }
            value = own / reference;
            times = "  " + FormatTime(own) + " vs " + FormatTime(reference) + " " + goal.reference;
            break;
          }
          case Goal::Metric::Counter:
            if (const auto counter = measure.counters.find(goal.counter);
                counter != measure.counters.end()) {
              value = counter->second.value;
            }
            break;
          case Goal::Metric::FitRms:
          case Goal::Metric::FitConstant:
            break;
        }
        if (!value) {
          continue;
        }
        const bool met = *value <= goal.limit;
        allMet = allMet && met;
        std::printf("%-8s %-44s %14s %14s%s\n", met ? "ok" : "MISSED", name.c_str(),
                    Format(*value, goal.metric, goal.counter).c_str(),
                    Format(goal.limit, goal.metric, goal.counter).c_str(), times.c_str());
      }
    }
    for (const std::string& failure : failed_) {
      std::printf("%-8s %s\n", "ERROR", failure.c_str());
    }
    std::fflush(stdout);
    return allMet;
  }

 private:
  // The verdict on a fit goal for every family under its prefix.
  bool PrintFits(const Goal& goal) {
    bool allMet = true;
    for (const auto& [family, points] : series_) {
      if (family.compare(0, goal.prefix.size(), goal.prefix) != 0) {
        continue;
      }
      std::vector<Point> times;
      for (const auto& [n, name] : points) {
        times.push_back({n, TimeOf(name)});
      }
      const std::optional<LinearFit> fit = FitLine(times, goal.fromN);
      if (!fit) {
        continue;
      }
      const bool isRms = goal.metric == Goal::Metric::FitRms;
      const double value = isRms ? fit->rms : fit->constant;
      const bool met = isRms ? value <= goal.limit : value >= goal.limit;
      allMet = allMet && met;
      char label[96];
      std::snprintf(label, sizeof label, "%s from N=%g", family.c_str(), goal.fromN);
      std::printf("%-8s %-44s %14s %14s\n", met ? "ok" : "MISSED", label,
                  Format(value, goal.metric, {}).c_str(),
                  ((isRms ? "" : ">= ") + Format(goal.limit, goal.metric, {})).c_str());
    }
    return allMet;
  }

  // The time a goal takes for a benchmark: its fastest repetition where it
  // was repeated (on a shared machine other load only ever adds time, and a
  // burst of it spoils single repetitions, which a ratio or a fit would weigh
  // in full), else its one run.
  double TimeOf(const std::string& name) const {
    if (const auto fastest = fastest_.find(name); fastest != fastest_.end()) {
      return fastest->second;
    }
    const auto measure = measures_.find(name);
    return measure != measures_.end() && measure->second.realTimeNs ? *measure->second.realTimeNs
                                                                    : 0;
  }

  std::vector<Goal> goals_;
  std::map<std::string, Measure> measures_;
  std::vector<std::string> failed_;
  // Per family, each argument N with the name of its benchmark.
  std::map<std::string, std::vector<std::pair<double, std::string>>> series_;
  // The fastest repetition of each repeated benchmark.
  std::map<std::string, double> fastest_;
};

}  // namespace

int RunWithGoals(int argc, char** argv, std::vector<Goal> goals) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 2;
  }
  GoalReporter reporter(std::move(goals));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.PrintVerdict() ? 0 : 1;
}

}  // namespace wiretools::bench
