// Cell-steps per second of a batch of cells against the same cells run one
// after the other by InputSpikes and StepNeuron, on the schedule of the
// README's sweep (examples/ltp_vs_frequency.py): inputs 7 to 9 trained at
// 10, 20, ..., 300 Hz from step 800 to 1600, every other input at random
// intervals around its default rate, 5 seeds each, 2000 steps. The batch is
// measured with the vectors the processor has at best and with AVX2.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "model/cell_batch.h"
#include "model/cell_stepper.h"
#include "model/neuron.h"
#include "model/stimulus.h"

namespace {

using namespace vandrel;

struct Cell {
  TNeuron n;
  Stimulus s;
};

// A random row whose mean rate is as near `frequency` as whole frequencies
// allow (the example's random_row).
TFreqRow RandomRow(std::int32_t frequency) {
  const std::int32_t high = 2 * frequency, shortest = 2000 / high;
  const auto meanRate = [&](std::int32_t low) { return 2000.0 / ((shortest + 2000 / low - 1) / 2.0); };
  std::int32_t best = 1;
  for (std::int32_t low = 1; low <= frequency; ++low)
    if (std::abs(meanRate(low) - frequency) < std::abs(meanRate(best) - frequency)) best = low;
  return {TFreqItem{1, best, high}};
}

std::vector<std::unique_ptr<Cell>> ExampleCells(int seeds) {
  std::vector<std::unique_ptr<Cell>> cells;
  for (std::int32_t f = 10; f <= 300; f += 10)
    for (int seed = 1; seed <= seeds; ++seed) {
      auto c = std::make_unique<Cell>();
      c->s.Random.FixSeed(static_cast<std::uint64_t>(seed));
      InitNeuron(c->n, true);
      BuildDefaultSchedule(c->s, c->n);
      TFreqTab tab = c->s.FreqTab();
      for (std::size_t k = 0; k < tab.size(); ++k) {
        const std::int32_t before = tab[k][0].Freq;
        if (k >= 6 && k <= 8)
          tab[k] = {TFreqItem{0, 0, before}, TFreqItem{0, 800, f}, TFreqItem{0, 1600, before}};
        else
          tab[k] = RandomRow(before);
      }
      c->s.SetFreqTab(tab);
      ApplyInitialSchedule(c->s);
      cells.push_back(std::move(c));
    }
  return cells;
}

constexpr std::int32_t kSteps = 2000;

// The example's cells (30 frequencies times the argument's seeds), each from
// step 0 to 2000, one after the other, stepped as the programs step one
// simulation.
void BM_ExampleCellsAlone(benchmark::State& state) {
  const int seeds = static_cast<int>(state.range(0));
  const auto fresh = ExampleCells(seeds);
  std::size_t firings = 0;
  CellStepper stepper;
  state.SetLabel(StepKernelName(stepper.Kernel()));
  for (auto _ : state) {
    state.PauseTiming();
    auto cells = ExampleCells(seeds);
    state.ResumeTiming();
    for (auto& c : cells)
      for (std::int32_t n = 0; n < kSteps; ++n) {
        InputSpikes(c->s, c->n, n);
        stepper.Step(c->n);
        firings += static_cast<std::size_t>(c->n.Fired);
      }
  }
  const double cellSteps = static_cast<double>(state.iterations()) * static_cast<double>(fresh.size()) * kSteps;
  state.counters["cell-steps/s"] = benchmark::Counter(cellSteps, benchmark::Counter::kIsRate);
  state.counters["firings"] = static_cast<double>(firings) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ExampleCellsAlone)->Arg(5)->Arg(34)->Unit(benchmark::kMillisecond);

// The batch's kernel: the best the processor runs, or (choice 1) AVX2.
bool ChooseKernel(benchmark::State& state, std::int64_t choice, BatchKernel& kernel) {
  kernel = BatchKernels().front();
  if (choice == 1) {
    bool found = false;
    for (const BatchKernel& k : BatchKernels())
      if (std::string(VectorTargetName(k.target)) == "AVX2") kernel = k, found = true;
    if (!found) {
      state.SkipWithError("no AVX2");
      return false;
    }
  }
  state.SetLabel(VectorTargetName(kernel.target));
  return true;
}

// Every step of the cells in one batch.
void RunInBatch(benchmark::State& state, const BatchKernel& kernel, int seeds, std::size_t take,
                std::int32_t steps = kSteps) {
  for (auto _ : state) {
    state.PauseTiming();
    auto cells = ExampleCells(seeds);
    auto batch = std::make_unique<CellBatch>(kernel);
    // Spread over the frequencies where fewer than all are taken.
    for (std::size_t k = 0; k < take; ++k) {
      const auto& c = cells[k * cells.size() / take];
      batch->Add(c->n, c->s, 0);
    }
    state.ResumeTiming();
    batch->Run(steps);
    benchmark::DoNotOptimize(batch.get());
  }
  const double cellSteps = static_cast<double>(state.iterations()) * static_cast<double>(take) * steps;
  state.counters["cell-steps/s"] = benchmark::Counter(cellSteps, benchmark::Counter::kIsRate);
}

// The same cells in one batch; argument 1 limits the vectors to AVX2. The
// second argument is the seeds per frequency: 5 as in the example (150
// cells), 34 for 1020 cells, Brian2's group of 1000 (bench_brian2.py).
void BM_ExampleCellsBatch(benchmark::State& state) {
  BatchKernel kernel;
  if (!ChooseKernel(state, state.range(0), kernel)) return;
  const int seeds = static_cast<int>(state.range(1));
  RunInBatch(state, kernel, seeds, static_cast<std::size_t>(30 * seeds));
}
BENCHMARK(BM_ExampleCellsBatch)->ArgsProduct({{0, 1}, {5, 34}})->Unit(benchmark::kMillisecond);

// A few of the example's cells (the second argument), spread over its
// frequencies, in one batch: a sweep's chunk on one worker of a pool (120
// configurations on 15 processes give each 8). Argument 1 limits the
// vectors to AVX2. Against BM_ExampleCellsAlone's cell-steps/s, this says
// from how many cells on a batch pays.
void BM_FewCellsBatch(benchmark::State& state) {
  BatchKernel kernel;
  if (!ChooseKernel(state, state.range(0), kernel)) return;
  RunInBatch(state, kernel, 1, static_cast<std::size_t>(state.range(1)));
}
BENCHMARK(BM_FewCellsBatch)->ArgsProduct({{0, 1}, {2, 3, 4, 8, 16, 24}})->Unit(benchmark::kMillisecond);

// A pool worker's chunk of the example's configurations run for 200,000
// steps, as the Python sweeps' long runs take them: 8 cells (one narrow
// block) against 32 (one wide block). Most of such a run is after the
// training, every input at its default rate, the memory settling.
void BM_FewCellsLongBatch(benchmark::State& state) {
  BatchKernel kernel;
  if (!ChooseKernel(state, state.range(0), kernel)) return;
  RunInBatch(state, kernel, 5, static_cast<std::size_t>(state.range(1)), 200000);
}
BENCHMARK(BM_FewCellsLongBatch)->ArgsProduct({{0, 1}, {8, 32}})->Unit(benchmark::kMillisecond);

// The same cells in one batch with every cell observed: its state taken out
// (Peek) after every step, as a recorded run or an open view would read it.
void BM_ExampleCellsBatchObserved(benchmark::State& state) {
  const int seeds = static_cast<int>(state.range(0));
  state.SetLabel(VectorTargetName(BatchKernels().front().target));
  const std::size_t cellsRun = static_cast<std::size_t>(30 * seeds);
  for (auto _ : state) {
    state.PauseTiming();
    auto cells = ExampleCells(seeds);
    auto batch = std::make_unique<CellBatch>();
    for (auto& c : cells) batch->Add(c->n, c->s, 0);
    for (std::size_t k = 0; k < cells.size(); ++k) batch->Observe(k, true);
    state.ResumeTiming();
    batch->Run(kSteps, [&](std::size_t cell, std::int32_t) { batch->Peek(cell, cells[cell]->n); });
    benchmark::DoNotOptimize(cells.front()->n.SomaPot);
  }
  const double cellSteps = static_cast<double>(state.iterations()) * static_cast<double>(cellsRun) * kSteps;
  state.counters["cell-steps/s"] = benchmark::Counter(cellSteps, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExampleCellsBatchObserved)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
