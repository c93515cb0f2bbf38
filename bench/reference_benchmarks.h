// The standard library's own number conversions, registered as benchmarks
// beside the program's: a goal is a multiple of one of them, measured in the
// same run, so that it holds on a slow machine as on a fast one.
#pragma once

#include <benchmark/benchmark.h>

#include <charconv>
#include <string>
#include <utility>

namespace wiretools::bench {

// "Reference/to_chars/NAME": the shortest text of x that reads back as x.
template <typename Number>
void RegisterToChars(const std::string& name, Number x) {
  benchmark::RegisterBenchmark(("Reference/to_chars/" + name).c_str(),
                               [x](benchmark::State& state) {
                                 Number input = x;
                                 char text[64];
                                 for (auto _ : state) {
                                   benchmark::DoNotOptimize(input);
                                   const std::to_chars_result end =
                                       std::to_chars(text, text + sizeof text, input);
                                   benchmark::DoNotOptimize(end.ptr);
                                   benchmark::ClobberMemory();
                                 }
                               });
}

// "Reference/to_chars_fixed/NAME": x with `decimals` decimals.
inline void RegisterToCharsFixed(const std::string& name, double x, int decimals) {
  benchmark::RegisterBenchmark(
      ("Reference/to_chars_fixed/" + name).c_str(), [x, decimals](benchmark::State& state) {
        double input = x;
        char text[64];
        for (auto _ : state) {
          benchmark::DoNotOptimize(input);
          const std::to_chars_result end =
              std::to_chars(text, text + sizeof text, input, std::chars_format::fixed, decimals);
          benchmark::DoNotOptimize(end.ptr);
          benchmark::ClobberMemory();
        }
      });
}

// "Reference/from_chars/NAME": the double that `text` starts with.
inline void RegisterFromChars(const std::string& name, std::string text) {
  benchmark::RegisterBenchmark(("Reference/from_chars/" + name).c_str(),
                               [text = std::move(text)](benchmark::State& state) {
                                 double value = 0;
                                 for (auto _ : state) {
                                   const char* begin = text.data();
                                   benchmark::DoNotOptimize(begin);
                                   benchmark::DoNotOptimize(
                                       std::from_chars(begin, begin + text.size(), value));
                                   benchmark::DoNotOptimize(value);
                                 }
                               });
}

}  // namespace wiretools::bench
