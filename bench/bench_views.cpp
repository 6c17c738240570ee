// Per-step cost of each view and the memory of a long run with every view open.
//
//   build/bench/bench_views                        # all
//   build/bench/bench_views --benchmark_filter=LongRun   # memory figure alone
//
// The per-view benchmarks step the model untimed and time only the view's
// ShowStep, with the default schedule driving the cell.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "app/simulation.h"
#include "model/cell_stepper.h"
#include "model/neuron.h"
#include "model/stimulus.h"
#include "views/linear_chart.h"
#include "views/model_picture.h"
#include "views/numerical_table.h"
#include "views/phase_map.h"

namespace {

using vandrel::Simulation;
using Clock = std::chrono::steady_clock;

// Peak resident set of the process in kB (VmHWM), 0 where unknown.
double PeakResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6));
  return 0;
}

void ModelStep(Simulation& sim, std::int32_t n) {
  static vandrel::CellStepper stepper;
  vandrel::InputSpikes(sim.Stim, sim.TheNeuron, n);
  stepper.Step(sim.TheNeuron);
}

template <class ShowStep>
void TimeViewSteps(benchmark::State& state, Simulation& sim, ShowStep show) {
  vandrel::ApplyInitialSchedule(sim.Stim);
  std::int32_t n = 0;
  for (auto _ : state) {
    ModelStep(sim, n);
    const auto start = Clock::now();
    show(n);
    const auto stop = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    ++n;
  }
}

void BM_LinearChartShowStep(benchmark::State& state) {
  Simulation sim;
  vandrel::LinearChart& chart = *sim.OpenView(vandrel::ViewKind::Linear).Linear();
  TimeViewSteps(state, sim, [&](std::int32_t n) { chart.ShowStep(n); });
  state.counters["pages"] = static_cast<double>(chart.PageCount());
}

void BM_ModelPictureShowStep(benchmark::State& state) {
  Simulation sim;
  vandrel::ModelPicture& view = *sim.OpenView(vandrel::ViewKind::Model).Model();
  TimeViewSteps(state, sim, [&](std::int32_t n) { view.ShowStep(n); });
}

void BM_NumericalTableShowStep(benchmark::State& state) {
  Simulation sim;
  vandrel::NumericalTable& table = *sim.OpenView(vandrel::ViewKind::Numerical).Numerical();
  TimeViewSteps(state, sim, [&](std::int32_t n) { table.ShowStep(n); });
}

// The phase chart is called only at firings: one iteration is one mark.
void BM_PhaseMapShowStep(benchmark::State& state) {
  Simulation sim;
  vandrel::PhaseMap& map = *sim.OpenView(vandrel::ViewKind::Phase).Phase();
  vandrel::ApplyInitialSchedule(sim.Stim);
  const vandrel::TNeuron& cell = sim.TheNeuron;
  std::int32_t n = 0;
  for (auto _ : state) {
    do ModelStep(sim, n++);
    while (!(cell.Fired == 1 && cell.SpikeTimes.size() > 2));
    const auto start = Clock::now();
    map.ShowStep(cell.LastISI, cell.PrevISI);
    const auto stop = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
  }
}

// One whole step as the run loop does it, with all four views open.
void BM_SimulateStepAllViews(benchmark::State& state) {
  Simulation sim;
  vandrel::ApplyInitialSchedule(sim.Stim);
  sim.OpenView(vandrel::ViewKind::Numerical);
  sim.OpenView(vandrel::ViewKind::Linear);
  sim.OpenView(vandrel::ViewKind::Phase);
  sim.OpenView(vandrel::ViewKind::Model);
  std::int32_t n = 0;
  for (auto _ : state) sim.SimulateStep(n++);
}

// A run of 1,000,000 steps with all four views open; reports the process's
// peak resident memory and what the chart's pages hold.
void BM_LongRunMemory(benchmark::State& state) {
  const std::int32_t steps = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    Simulation sim;
    vandrel::ApplyInitialSchedule(sim.Stim);
    sim.OpenView(vandrel::ViewKind::Numerical);
    vandrel::LinearChart& chart = *sim.OpenView(vandrel::ViewKind::Linear).Linear();
    sim.OpenView(vandrel::ViewKind::Phase);
    sim.OpenView(vandrel::ViewKind::Model);
    for (std::int32_t n = 0; n < steps; ++n) sim.SimulateStep(n);
    state.counters["pages"] = static_cast<double>(chart.PageCount());
    state.counters["page_MB"] = static_cast<double>(chart.PageBytes()) / (1024.0 * 1024.0);
    state.counters["firings"] = static_cast<double>(sim.TheNeuron.SpikeTimes.size());
  }
  state.counters["peak_rss_MB"] = PeakResidentKb() / 1024.0;
}

}  // namespace

// The memory run goes first, so that the peak it reports is its own.
BENCHMARK(BM_LongRunMemory)->Arg(1000000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_LinearChartShowStep)->UseManualTime()->Unit(benchmark::kNanosecond);
BENCHMARK(BM_ModelPictureShowStep)->UseManualTime()->Unit(benchmark::kNanosecond);
BENCHMARK(BM_NumericalTableShowStep)->UseManualTime()->Unit(benchmark::kNanosecond);
BENCHMARK(BM_PhaseMapShowStep)->UseManualTime()->Unit(benchmark::kNanosecond);
BENCHMARK(BM_SimulateStepAllViews)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
