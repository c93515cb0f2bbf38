// The model's handlers, each run as its event delivers it, on a model started
// as the window starts it and filled with a typical entry: a 0.81 mm copper
// wire of 1 m, 0.1 mm strands, a 0.515 mm^2 foil 0.1 mm thick, 100 kHz.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "bench/counting_new.h"
#include "bench/goal_reporter.h"
#include "bench/reference_benchmarks.h"
#include "panels/desktop.h"
#include "panels/frm_wire_tools.h"
#include "tests/support/counting_desktop.h"

namespace wiretools::bench {
namespace {

class Started {
 public:
  Started() {
    model_.Load();
    model_.SetText(Field::TxtWireD, u"0.81");
    model_.KeyDown(Field::TxtWireD, kEnterKey, 0);
    model_.SetText(Field::TxtLitzD, u"0.1");
    model_.SetText(Field::TxtFoilTh, u"0.1");
    model_.SetText(Field::TxtF, u"100");
    model_.KeyDown(Field::TxtF, kEnterKey, 0);
  }
  FrmWireTools& Model() { return model_; }

 private:
  CountingDesktop desktop_;
  FrmWireTools model_{desktop_};
};

// Runs the step in the benchmark loop with the operator new calls per
// iteration as the counter "allocs".
template <typename Step>
void Run(benchmark::State& state, Step step) {
  Started started;
  FrmWireTools& model = started.Model();
  const std::uint64_t before = AllocationCount();
  std::int64_t iteration = 0;
  for (auto _ : state) {
    step(model, iteration++);
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
}

void Enter(FrmWireTools& model, Field field) {
  model.KeyDown(field, kEnterKey, 0);
}

void WireRecalculation(benchmark::State& state) {
  Run(state, [](FrmWireTools& model, std::int64_t) { model.RecalculateWire(); });
}
BENCHMARK(WireRecalculation)->Name("Handler/RecalculateWire");

// RecalculateWire and the copy of the cross-section into the foil panel.
void EnterWireDiameter(benchmark::State& state) {
  Run(state, [](FrmWireTools& model, std::int64_t) { Enter(model, Field::TxtWireD); });
}
BENCHMARK(EnterWireDiameter)->Name("Handler/Enter_TxtWireD");

void EnterGauge(benchmark::State& state) {
  Run(state, [](FrmWireTools& model, std::int64_t) { Enter(model, Field::TxtAwg); });
}
BENCHMARK(EnterGauge)->Name("Handler/Enter_TxtAwg");

// Each edit of the strand diameter recalculates the Litz panel; alternating
// two texts makes every write a change.
void EditStrandDiameter(benchmark::State& state) {
  Run(state, [](FrmWireTools& model, std::int64_t iteration) {
    model.SetText(Field::TxtLitzD, iteration % 2 == 0 ? u"0.2" : u"0.1");
  });
}
BENCHMARK(EditStrandDiameter)->Name("Handler/Edit_TxtLitzD");

// The typed count gives a strand diameter whose write runs the whole Litz
// recalculation inside it. With the 0.81 mm wire the two counts give 0.11 and
// 0.05 mm, so each Enter writes a changed text and the cascade runs every time.
void EnterStrandCount(benchmark::State& state) {
  Run(state, [](FrmWireTools& model, std::int64_t iteration) {
    model.SetText(Field::TxtLitzP, iteration % 2 == 0 ? u"50" : u"300");
    Enter(model, Field::TxtLitzP);
  });
}
BENCHMARK(EnterStrandCount)->Name("Handler/Enter_TxtLitzP_cascade");

void EnterFoilThickness(benchmark::State& state) {
  Run(state, [](FrmWireTools& model, std::int64_t) { Enter(model, Field::TxtFoilTh); });
}
BENCHMARK(EnterFoilThickness)->Name("Handler/Enter_TxtFoilTh");

void EnterFoilWidth(benchmark::State& state) {
  Run(state, [](FrmWireTools& model, std::int64_t) { Enter(model, Field::TxtFoilWd); });
}
BENCHMARK(EnterFoilWidth)->Name("Handler/Enter_TxtFoilWd");

void EnterFoilLength(benchmark::State& state) {
  Run(state, [](FrmWireTools& model, std::int64_t) { Enter(model, Field::TxtFoilLeng); });
}
BENCHMARK(EnterFoilLength)->Name("Handler/Enter_TxtFoilLeng");

void EnterFrequency(benchmark::State& state) {
  Run(state, [](FrmWireTools& model, std::int64_t) { Enter(model, Field::TxtF); });
}
BENCHMARK(EnterFrequency)->Name("Handler/Enter_TxtF");

void EnterSkinDepth(benchmark::State& state) {
  Run(state, [](FrmWireTools& model, std::int64_t) { Enter(model, Field::TxtHfT); });
}
BENCHMARK(EnterSkinDepth)->Name("Handler/Enter_TxtHfT");

// Clock caption and counter; every 22nd tick also builds the notice, which
// the idle desktop does not show.
void Tick(benchmark::State& state) {
  Run(state, [](FrmWireTools& model, std::int64_t) { model.Tim1Timer(); });
}
BENCHMARK(Tick)->Name("Handler/Tim1Timer");

}  // namespace
}  // namespace wiretools::bench

int main(int argc, char** argv) {
  // A handler reads a few texts, runs its formulas and writes a few texts:
  // against the standard library writing one fixed text, measured beside it.
  // The limit is about twice the slowest handler's ratio on a quiet machine
  // (the cascade of Enter in TxtLitzP).
  wiretools::bench::RegisterToCharsFixed("cross_section", 0.785375, 3);
  return wiretools::bench::RunWithGoals(
      argc, argv,
      {wiretools::bench::TimesReferenceAtMost("Handler/", "Reference/to_chars_fixed/cross_section",
                                              80)});
}
