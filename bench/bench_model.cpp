// Cost of one simulation step (InputSpikes + CellStepper::Step) over the
// default schedule, and proof that a step allocates nothing but a firing's
// entry; the reference StepNeuron beside it, and the demonstration taken in
// stretches without a spike as a run with nothing to see takes it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "model/cell_stepper.h"
#include "model/neuron.h"
#include "model/stimulus.h"

namespace {

std::size_t g_allocations = 0;

}  // namespace

// Counting replacements of the global allocation functions. Every form is
// replaced, the nothrow ones (which std::stable_sort's buffer uses) and the
// arrays' included, so that no block is taken from one allocator and given
// back to another. GCC cannot see that the pairs match and warns, wrongly.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++g_allocations;
  return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size) {
  if (void* p = operator new(size, std::nothrow)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return operator new(size, std::nothrow); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using namespace vandrel;

// Steps a schedule endlessly, restarting it at step 0 every `restartEvery`
// steps (0: never), and checks that a step allocates nothing but a firing's
// entry. The demonstration restarts every 2000 steps, as a user pressing
// New and Start would see it, so every step is one of the demonstration's.
// A random schedule must not: its generators count the steps since their
// last spike, so a jump back to step 0 would hold them silent for most of
// 65536 steps, and the figure would be one of steps without spikes.
template <class Schedule>
void ScheduleSteps(benchmark::State& state, Schedule schedule, std::int32_t restartEvery) {
  TNeuron neuron;
  InitNeuron(neuron, true);
  CellStepper stepper;
  Stimulus stim;
  stim.Random.FixSeed(1);
  BuildDefaultSchedule(stim, neuron);
  schedule(stim);
  ApplyInitialSchedule(stim);
  neuron.SpikeTimes.reserve(1 << 20);
  // The first step of a shape makes the stepper's tables.
  InputSpikes(stim, neuron, 0);
  stepper.Step(neuron);
  std::int32_t n = 1;
  std::size_t firings = 0;
  const std::size_t before = g_allocations;
  for (auto _ : state) {
    InputSpikes(stim, neuron, n);
    stepper.Step(neuron);
    firings += neuron.Fired;
    if (++n == restartEvery) n = 0;
  }
  const std::size_t allocations = g_allocations - before;
  state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["allocs/step"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["firings"] = static_cast<double>(firings);
  if (allocations > 1)
    state.SkipWithError(("steps allocated memory " + std::to_string(allocations) + " times").c_str());
}

// The default schedule: the long-term potentiation demonstration.
void BM_DefaultScheduleStep(benchmark::State& state) {
  ScheduleSteps(state, [](Stimulus&) {}, 2000);
}
BENCHMARK(BM_DefaultScheduleStep);

// Every input random, between 5 and 80 Hz (inhibitory ones 10 to 40): the
// random generators drawn from at every spike.
void EveryInputRandom(Stimulus& stim) {
  for (std::size_t k = 0; k < stim.FreqTab().size(); ++k)
    stim.SetRow(k, {k < 13 ? TFreqItem{1, 5, 80} : TFreqItem{1, 10, 40}});
}

void BM_AllRandomScheduleStep(benchmark::State& state) { ScheduleSteps(state, EveryInputRandom, 0); }
BENCHMARK(BM_AllRandomScheduleStep);


// The cell's step alone: the spike flags of the demonstration's 2000 steps
// are recorded first and replayed, so the figure leaves out the stimulus.
template <class Step>
void ReplayedSteps(benchmark::State& state, Step step) {
  TNeuron neuron;
  InitNeuron(neuron, true);
  Stimulus stim;
  BuildDefaultSchedule(stim, neuron);
  ApplyInitialSchedule(stim);
  std::vector<std::uint8_t> flags;
  for (std::int32_t n = 0; n < 2000; ++n) {
    InputSpikes(stim, neuron, n);
    flags.insert(flags.end(), neuron.InEx.begin() + 1, neuron.InEx.end());
    flags.insert(flags.end(), neuron.InInh.begin() + 1, neuron.InInh.end());
  }
  InitNeuron(neuron, true);
  neuron.SpikeTimes.reserve(1 << 20);
  const std::size_t ne = static_cast<std::size_t>(neuron.NE), ni = static_cast<std::size_t>(neuron.NI);
  std::size_t at = 0;
  for (auto _ : state) {
    std::copy_n(flags.begin() + static_cast<std::ptrdiff_t>(at), ne, neuron.InEx.begin() + 1);
    std::copy_n(flags.begin() + static_cast<std::ptrdiff_t>(at + ne), ni, neuron.InInh.begin() + 1);
    step(neuron);
    at += ne + ni;
    if (at == flags.size()) at = 0;
  }
  state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// With the fastest kernel, as the programs step.
void BM_StepNeuronAlone(benchmark::State& state) {
  CellStepper stepper;
  ReplayedSteps(state, [&](TNeuron& n) { stepper.Step(n); });
}
BENCHMARK(BM_StepNeuronAlone);

// The same with each kernel the processor runs (argument: its place in
// StepKernels(), best first; the label names it).
void BM_KernelStepAlone(benchmark::State& state) {
  const std::vector<StepKernel> kernels = StepKernels();
  const auto k = static_cast<std::size_t>(state.range(0));
  if (k >= kernels.size()) return state.SkipWithError("the processor runs fewer kernels");
  state.SetLabel(StepKernelName(kernels[k]));
  CellStepper stepper(kernels[k]);
  ReplayedSteps(state, [&](TNeuron& n) { stepper.Step(n); });
}
BENCHMARK(BM_KernelStepAlone)->DenseRange(0, 4);

// The reference step, every term from its weight function.
void BM_ReferenceStepAlone(benchmark::State& state) { ReplayedSteps(state, StepNeuron); }
BENCHMARK(BM_ReferenceStepAlone);

// StepNeuron on a cell that never receives a spike: the cost of a step's
// fixed work.
void BM_StepNeuronResting(benchmark::State& state) {
  TNeuron neuron;
  InitNeuron(neuron, true);
  CellStepper stepper;
  for (auto _ : state) {
    stepper.Step(neuron);
    benchmark::DoNotOptimize(neuron.SomaPot);
  }
}
BENCHMARK(BM_StepNeuronResting);

// InputSpikes alone over the default schedule (the cell is not stepped).
void BM_InputSpikesAlone(benchmark::State& state) {
  TNeuron neuron;
  InitNeuron(neuron, true);
  Stimulus stim;
  BuildDefaultSchedule(stim, neuron);
  ApplyInitialSchedule(stim);
  std::int32_t n = 0;
  for (auto _ : state) {
    InputSpikes(stim, neuron, n);
    benchmark::DoNotOptimize(neuron.InEx.data());
    if (++n == 2000) n = 0;
  }
}
BENCHMARK(BM_InputSpikesAlone);

// InputSpikes alone with every input random, stepping on as
// BM_AllRandomScheduleStep does.
void BM_InputSpikesAllRandom(benchmark::State& state) {
  TNeuron neuron;
  InitNeuron(neuron, true);
  Stimulus stim;
  stim.Random.FixSeed(1);
  BuildDefaultSchedule(stim, neuron);
  EveryInputRandom(stim);
  ApplyInitialSchedule(stim);
  std::int32_t n = 0;
  std::size_t spikes = 0;
  for (auto _ : state) {
    InputSpikes(stim, neuron, n);
    n = static_cast<std::int32_t>(static_cast<std::uint32_t>(n) + 1u);
    benchmark::DoNotOptimize(neuron.InEx.data());
    spikes += neuron.InEx[1];
  }
  state.counters["input 1 spikes"] = static_cast<double>(spikes);
}
BENCHMARK(BM_InputSpikesAllRandom);

// The demonstration at step 0, as program start leaves it: the resting cell,
// a fresh stepper, the default schedule programmed from its first entries.
struct DemonstrationStart {
  TNeuron neuron;
  CellStepper stepper;
  Stimulus stim;
  DemonstrationStart() {
    InitNeuron(neuron, true);
    BuildDefaultSchedule(stim, neuron);
    ApplyInitialSchedule(stim);
  }
};

// A step (InputSpikes + CellStepper::Step) over one contiguous run of the
// demonstration from step 0.
void BM_DefaultRun2000(benchmark::State& state) {
  for (auto _ : state) {
    DemonstrationStart run;
    auto& [neuron, stepper, stim] = run;
    for (std::int32_t n = 0; n < 2000; ++n) {
      InputSpikes(stim, neuron, n);
      stepper.Step(neuron);
    }
    benchmark::DoNotOptimize(neuron.SomaPot);
  }
  state.counters["steps/s"] = benchmark::Counter(2000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DefaultRun2000);

// The same run as a run with nothing to see between its steps takes it
// (Simulation::SimulateSteps): each stretch in which no input fires or
// changes in one call of the stimulus and one of the stepper.
void BM_DefaultRun2000InStretches(benchmark::State& state) {
  for (auto _ : state) {
    DemonstrationStart run;
    auto& [neuron, stepper, stim] = run;
    for (std::int32_t n = 0; n < 2000;) {
      const std::int32_t quiet = QuietSteps(stim, n, 2000 - n);
      if (quiet == 0) {
        InputSpikes(stim, neuron, n);
        stepper.Step(neuron);
        ++n;
        continue;
      }
      PassQuietSteps(stim, neuron, n, quiet);
      for (std::int32_t left = quiet; left > 0;) left -= stepper.StepQuietly(neuron, left);
      n += quiet;
    }
    benchmark::DoNotOptimize(neuron.SomaPot);
  }
  state.counters["steps/s"] = benchmark::Counter(2000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DefaultRun2000InStretches);

}  // namespace

BENCHMARK_MAIN();
