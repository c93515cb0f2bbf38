#include "bench/goal_reporter.h"

#include <cstdio>
#include <map>
#include <utility>

namespace wiretools::bench {
namespace {

using Run = benchmark::BenchmarkReporter::Run;

// The value of one benchmark that a goal is checked against.
struct Measure {
  double realTimeNs = 0;
  benchmark::UserCounters counters;
  double fitRms = -1;
};

class GoalReporter final : public benchmark::ConsoleReporter {
 public:
  explicit GoalReporter(std::vector<Goal> goals) : goals_(std::move(goals)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) {
        failed_.push_back(run.benchmark_name());
        continue;
      }
      const std::string name = run.run_name.str();
      // With repetitions the median is the figure; a single run stands for itself.
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      if (run.report_rms) {
        measures_[name].fitRms = run.GetAdjustedRealTime();
      } else if (single || (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")) {
        Measure& measure = measures_[name];
        measure.realTimeNs =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
        measure.counters = run.counters;
      }
    }
  }

  // Prints the verdict; true when every goal that matched holds.
  bool PrintVerdict() const {
    bool allMet = failed_.empty();
    std::printf("\n%-8s %-48s %14s %14s\n", "goal", "benchmark", "median", "limit");
    for (const Goal& goal : goals_) {
      for (const auto& [name, measure] : measures_) {
        if (name.compare(0, goal.prefix.size(), goal.prefix) != 0) {
          continue;
        }
        double value = 0;
        std::string unit;
        switch (goal.metric) {
          case Goal::Metric::RealTimeNs:
            value = measure.realTimeNs;
            unit = " ns";
            break;
          case Goal::Metric::Counter: {
            const auto counter = measure.counters.find(goal.counter);
            if (counter == measure.counters.end()) {
              continue;
            }
            value = counter->second.value;
            unit = " " + goal.counter;
            break;
          }
          case Goal::Metric::FitRms:
            if (measure.fitRms < 0) {
              continue;
            }
            value = measure.fitRms * 100;
            unit = " % RMS";
            break;
        }
        const double limit = goal.metric == Goal::Metric::FitRms ? goal.limit * 100 : goal.limit;
        const bool met = value <= limit;
        allMet = allMet && met;
        std::printf("%-8s %-48s %11.3g%s %11.3g%s\n", met ? "ok" : "MISSED", name.c_str(), value,
                    unit.c_str(), limit, unit.c_str());
      }
    }
    for (const std::string& name : failed_) {
      std::printf("%-8s %s\n", "ERROR", name.c_str());
    }
    std::fflush(stdout);
    return allMet;
  }

 private:
  std::vector<Goal> goals_;
  std::map<std::string, Measure> measures_;
  std::vector<std::string> failed_;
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
