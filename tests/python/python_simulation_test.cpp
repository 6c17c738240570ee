// The Python module's recording of a run: the arrays hold, step by step, what
// the cell holds after each step of an unrecorded twin run, LTP values taken
// from the remembered volumes included, over a long run of many trainings.

#include "python/python_simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <vector>

#include "app/run_arguments.h"
#include "app/run_control.h"
#include "app/simulation.h"
#include "model/neuron.h"

namespace vandrel::python {
namespace {

// Every excitatory input trained again and again, each at its own pace and
// frequencies, so that memory volumes rise, drain and stand still in turn.
TFreqTab TrainingSchedule(const TFreqTab& base) {
  TFreqTab tab = base;
  for (std::size_t k = 0; k < 13; ++k) {
    TFreqRow row{{0, 0, static_cast<std::int32_t>(10 + k)}};
    const auto period = static_cast<std::int32_t>(3000 + 700 * k);
    for (std::int32_t start = period; start < 400'000; start += period) {
      row.push_back({0, start, static_cast<std::int32_t>(80 + 15 * k)});
      row.push_back({0, start + 400 + 50 * static_cast<std::int32_t>(k), 10});
    }
    tab[k] = row;
  }
  return tab;
}

struct Buffers {
  explicit Buffers(std::size_t rows)
      : step(rows), fired(rows), somaPot(rows), spine(rows * 16), memVol(rows * 13),
        ltp(rows * 13) {}
  TraceArrays Arrays() {
    return {step.data(), fired.data(), somaPot.data(), spine.data(), memVol.data(), ltp.data()};
  }
  std::vector<std::int32_t> step;
  std::vector<std::uint8_t> fired;
  std::vector<float> somaPot, spine;
  std::vector<double> memVol;
  std::vector<float> ltp;
};

template <typename T>
bool SameBits(T a, T b) {
  if constexpr (sizeof(T) == 8)
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
  else
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

TEST(PythonSimulation, RecordsWhatTheCellHoldsAfterEachStep) {
  Simulation plain;
  const TFreqTab schedule = TrainingSchedule(plain.Stim.FreqTab());
  plain.Stim.SetFreqTab(schedule);
  RunControl plainRun(plain);

  SimulationSetup setup;
  setup.schedule = schedule;
  PythonSimulation recorded(setup);

  constexpr std::int32_t kPart = 100'000;
  Buffers b(kPart);
  const TraceArrays arrays = b.Arrays();
  std::int64_t mismatches = 0, ltpChanges = 0;
  float previousLtp8 = 1.0f;
  for (std::int32_t part = 0; part < 4; ++part) {
    ASSERT_EQ(recorded.Run(kPart, &arrays), kPart);
    const std::int32_t first = plainRun.CurrentStep();
    plainRun.AfterStep = [&](std::int32_t shown) {
      const TNeuron& n = plain.TheNeuron;
      const auto r = static_cast<std::size_t>(shown - 1 - first);
      bool same = b.step[r] == shown - 1 && b.fired[r] == n.Fired &&
                  SameBits(b.somaPot[r], n.SomaPot);
      for (std::size_t p = 1; p <= 16; ++p) same = same && SameBits(b.spine[r * 16 + p - 1], n.SpinePot[p]);
      for (std::int32_t i = 1; i <= 13; ++i) {
        const auto c = r * 13 + static_cast<std::size_t>(i - 1);
        same = same && SameBits(b.memVol[c], n.MemVol[static_cast<std::size_t>(i)]) &&
               SameBits(b.ltp[c], LTPValue(n, i));
      }
      mismatches += same ? 0 : 1;
      if (!SameBits(b.ltp[r * 13 + 7], previousLtp8)) ++ltpChanges;
      previousLtp8 = b.ltp[r * 13 + 7];
    };
    plainRun.Start(kPart);
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(recorded.CurrentStep(), 400'000);
  // The run did exercise the remembered values: input 8's LTP moved often.
  EXPECT_GT(ltpChanges, 10000) << ltpChanges;
}

TEST(PythonSimulation, CarryOnEndsARunBetweenParts) {
  PythonSimulation sim(SimulationSetup{});
  const std::int32_t asked = 200'000;
  std::int32_t calls = 0;
  EXPECT_EQ(sim.Run(asked, nullptr, [&] { return ++calls < 2; }),
            2 * PythonSimulation::kStepsBetweenChecks);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(sim.CurrentStep(), 2 * PythonSimulation::kStepsBetweenChecks);
}

// The steps of the firings, found from the model's 16-bit spike list after
// each part, are the steps whose `fired` is set, also past the list's wrap,
// across parts of every length up to the longest and after a reset.
TEST(PythonSimulation, FiringStepsAreTheStepsThatFired) {
  Simulation plain;
  const TFreqTab schedule = TrainingSchedule(plain.Stim.FreqTab());
  plain.Stim.SetFreqTab(schedule);
  RunControl plainRun(plain);
  std::vector<std::int64_t> fired;
  plainRun.AfterStep = [&](std::int32_t shown) {
    if (plain.TheNeuron.Fired == 1) fired.push_back(shown - 1);
  };
  plainRun.Start(300'000);

  SimulationSetup setup;
  setup.schedule = schedule;
  PythonSimulation sim(setup);
  for (const std::int32_t part : {1, 65'536, 65'535, 3, 168'925}) ASSERT_EQ(sim.Run(part, nullptr), part);
  EXPECT_EQ(sim.FiringSteps(), fired);
  EXPECT_GT(fired.size(), 1000u);
  EXPECT_GT(fired.back(), 4 * 65'536);

  sim.Reset();
  EXPECT_TRUE(sim.FiringSteps().empty());
  sim.Run(2000, nullptr);
  const std::vector<std::int64_t> first(fired.begin(),
                                        std::find_if(fired.begin(), fired.end(),
                                                     [](std::int64_t s) { return s >= 2000; }));
  EXPECT_EQ(sim.FiringSteps(), first);
}

TEST(PythonSimulation, ARunPastTheLastStepNumberIsRefusedBeforeAnyStep) {
  PythonSimulation sim(SimulationSetup{});
  sim.Run(5, nullptr);
  EXPECT_THROW(sim.Run(2147483643, nullptr), ArgumentError);
  EXPECT_EQ(sim.CurrentStep(), 5);
}

}  // namespace
}  // namespace vandrel::python
