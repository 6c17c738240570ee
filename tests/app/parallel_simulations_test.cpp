// Simulations share nothing: two of them stepping at the same time in two
// threads of one process compute exactly what each computes alone, random
// inputs included. (A sweep of parameters or a scripting binding runs many.)
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <thread>

#include "app/run_control.h"
#include "app/simulation.h"
#include "archive/trace_writer.h"
#include "views/linear_chart.h"
#include "views/model_picture.h"
#include "views/numerical_table.h"
#include "views/phase_map.h"

namespace vandrel {
namespace {

// What a run leaves: its trace and the pictures of its views.
struct Outcome {
  std::string trace;
  Picture phase, model, lastPage;
  std::string numerical;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

// A run of the default schedule with five inputs turned random, all views
// recording, from a seeded simulation.
Outcome RunSeeded(std::uint64_t seed, std::int32_t steps) {
  Simulation sim(seed);
  for (const std::int32_t k : {0, 3, 6, 10, 14})
    sim.Stim.SetRow(static_cast<std::size_t>(k), {{1, 5 + k, 60 + 10 * k}});
  for (const ViewKindInfo& info : kViewKinds) sim.OpenView(info.Kind);
  RunControl run(sim);
  Outcome out;
  run.AfterStep = [&](std::int32_t shown) { AppendTraceLine(out.trace, shown - 1, sim.TheNeuron); };
  run.Start(steps);
  out.phase = sim.Views().Phase()->Image();
  out.model = sim.Views().Model()->Image();
  out.lastPage = sim.Views().Linear()->Page(sim.Views().Linear()->PageCount() - 1);
  const NumericalTable& table = *sim.Views().Numerical();
  for (int r = 0; r < table.RowCount(); ++r)
    for (int c = 0; c < table.ColumnCount(); ++c) out.numerical += table.Cell(c, r) + '|';
  return out;
}

TEST(ParallelSimulations, TwoThreadsComputeWhatEachComputesAlone) {
  constexpr std::int32_t kSteps = 6000;
  const Outcome aloneA = RunSeeded(5, kSteps);
  const Outcome aloneB = RunSeeded(6, kSteps);
  ASSERT_NE(aloneA.trace, aloneB.trace) << "the seeds must make a difference";
  ASSERT_EQ(RunSeeded(5, kSteps), aloneA) << "a seeded run repeats";

  Outcome a, b;
  std::thread first([&] { a = RunSeeded(5, kSteps); });
  std::thread second([&] { b = RunSeeded(6, kSteps); });
  first.join();
  second.join();
  EXPECT_TRUE(a == aloneA);
  EXPECT_TRUE(b == aloneB);
}

// A simulation constructed while another one runs does not move the
// other's numbers: each has its own generator and its own reseed count.
TEST(ParallelSimulations, ASecondSimulationLeavesTheFirstOnesNumbers) {
  Simulation sim(9);
  sim.Stim.SetRow(2, {{1, 10, 200}});
  RunControl run(sim);
  std::string interleaved;
  run.AfterStep = [&](std::int32_t shown) {
    AppendTraceLine(interleaved, shown - 1, sim.TheNeuron);
    if (shown == 100) {
      Simulation other(9);
      RunControl(other).Start(50);
    }
  };
  run.Start(3000);

  Simulation again(9);
  again.Stim.SetRow(2, {{1, 10, 200}});
  RunControl rerun(again);
  std::string alone;
  rerun.AfterStep = [&](std::int32_t shown) { AppendTraceLine(alone, shown - 1, again.TheNeuron); };
  rerun.Start(3000);
  EXPECT_TRUE(interleaved == alone);
}

}  // namespace
}  // namespace vandrel
