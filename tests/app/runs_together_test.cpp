// Simulations run together against the same simulations run one by one by
// RunControl::Start: the cell, the stimulus, the firing rate, the run state,
// every step a hook or a view sees, and the files a save writes, over
// schedules of every kind, changed parameters, views, and a second run that
// goes on from the first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/run_control.h"
#include "app/runs_together.h"
#include "app/save_commands.h"
#include "app/simulation.h"
#include "archive/trace_writer.h"
#include "model/cell_parameters.h"
#include "test_support.h"

namespace vandrel {
namespace {

struct Held {
  explicit Held(std::uint64_t seed) : sim(seed), run(sim, MemoryGauge()) {}
  Simulation sim;
  RunControl run;
  std::string trace;  // what the AfterStep hook saw, when there is one
};

// Simulation k of the set: a kind of schedule, parameters and views by k.
std::unique_ptr<Held> Make(int k) {
  auto h = std::make_unique<Held>(static_cast<std::uint64_t>(100 + k));
  Simulation& sim = h->sim;
  switch (k % 5) {
    case 0:
      break;  // the default schedule
    case 1:
      for (std::size_t i = 0; i < 16; ++i)
        sim.Stim.SetRow(i, {{1, 10 + static_cast<std::int32_t>(i) * 3, 300 - static_cast<std::int32_t>(i) * 11}});
      break;
    case 2:
      for (std::size_t i = 0; i < 16; ++i)
        sim.Stim.SetRow(i, {{0, 0, 20 + static_cast<std::int32_t>(i)}, {0, 700, 120}, {0, 1900, 15}});
      break;
    case 3: {
      for (std::size_t i = 13; i < 16; ++i) sim.Stim.SetRow(i, {{1, 100, 300}});
      ParameterValues v = ParameterValuesOf(sim.TheNeuron);
      v[static_cast<std::size_t>(EditableParameterIndex("SleepC"))] = 4;
      v[static_cast<std::size_t>(EditableParameterIndex("Treshold"))] = -58;
      ApplyParameterValues(sim.TheNeuron, v);
      break;
    }
    case 4:
      for (std::size_t i = 0; i < 13; ++i) sim.Stim.SetRow(i, {{1, 30, 90}});
      break;
  }
  if (k % 7 == 1) {
    sim.OpenView(ViewKind::Numerical);
    sim.OpenView(ViewKind::Phase);
    sim.OpenView(ViewKind::Model);
  }
  if (k == 6) sim.OpenView(ViewKind::Linear);  // runs alone, with its memory guard
  if (k % 9 == 2)
    h->run.AfterStep = [p = h.get()](std::int32_t shown) { AppendTraceLine(p->trace, shown - 1, p->sim.TheNeuron); };
  return h;
}

void ExpectSame(const Held& a, const Held& b, const std::string& where) {
  const TNeuron &x = a.sim.TheNeuron, &y = b.sim.TheNeuron;
  EXPECT_EQ(x.ExTab, y.ExTab) << where;
  EXPECT_EQ(x.MexTab, y.MexTab) << where;
  EXPECT_EQ(x.InhTab, y.InhTab) << where;
  EXPECT_EQ(x.MemVol, y.MemVol) << where;
  EXPECT_EQ(x.SpinePot, y.SpinePot) << where;
  EXPECT_EQ(x.CaFlag, y.CaFlag) << where;
  EXPECT_EQ(x.InEx, y.InEx) << where;
  EXPECT_EQ(x.InInh, y.InInh) << where;
  EXPECT_EQ(x.SomaPot, y.SomaPot) << where;
  EXPECT_EQ(x.Fired, y.Fired) << where;
  EXPECT_EQ(x.Refrak, y.Refrak) << where;
  EXPECT_EQ(x.Hyper, y.Hyper) << where;
  EXPECT_EQ(x.InhRun, y.InhRun) << where;
  EXPECT_EQ(x.InhSleep, y.InhSleep) << where;
  EXPECT_EQ(x.SpikeClock, y.SpikeClock) << where;
  EXPECT_EQ(x.SpikeTimes, y.SpikeTimes) << where;
  EXPECT_EQ(x.LastISI, y.LastISI) << where;
  EXPECT_EQ(x.PrevISI, y.PrevISI) << where;
  EXPECT_EQ(a.sim.Rate().Hz(), b.sim.Rate().Hz()) << where;
  EXPECT_EQ(a.sim.Rate().LastStep(), b.sim.Rate().LastStep()) << where;
  EXPECT_EQ(a.run.CurrentStep(), b.run.CurrentStep()) << where;
  EXPECT_EQ(a.run.RunActive(), b.run.RunActive()) << where;
  EXPECT_EQ(a.run.Running(), b.run.Running()) << where;
  EXPECT_EQ(a.run.Looping(), b.run.Looping()) << where;
  EXPECT_EQ(a.trace, b.trace) << where;
}

// Saved as a new database under a directory of its own: the files by name.
std::vector<std::pair<std::string, std::string>> Saved(Held& h, const test::TempDir& base) {
  const std::string dir = SaveAsNewDatabase(h.sim, base.path(), "together", true);
  std::vector<std::pair<std::string, std::string>> files;
  for (const std::string& name : test::FileNames(dir)) {
    std::string bytes = test::ReadFile(dir + name);
    // The description's first two lines are the time of the save.
    if (name == "desc.txt") bytes = bytes.substr(bytes.find('\n', bytes.find('\n') + 1));
    files.emplace_back(name, bytes);
  }
  return files;
}

TEST(RunTogether, EverySimulationEndsAsItsRunAlone) {
  std::vector<std::unique_ptr<Held>> alone, together;
  std::vector<SimulationRun> runs;
  for (int k = 0; k < 24; ++k) {
    alone.push_back(Make(k));
    together.push_back(Make(k));
    runs.push_back({&together.back()->sim, &together.back()->run});
  }
  for (const std::int32_t steps : {2600, 3100}) {
    for (auto& h : alone) h->run.Start(steps);
    // All but the runs with views, hooks or the linear chart, together.
    EXPECT_EQ(RunTogether(runs, steps), 16u);
    for (std::size_t k = 0; k < alone.size(); ++k)
      ExpectSame(*together[k], *alone[k], "simulation " + std::to_string(k) + " after " +
                                               std::to_string(alone[k]->run.CurrentStep()) + " steps");
  }
  // The runs fired, the hooks saw every step.
  EXPECT_GT(alone[0]->sim.TheNeuron.SpikeTimes.size(), 20u);
  EXPECT_EQ(std::count(alone[2]->trace.begin(), alone[2]->trace.end(), '\n'), 5700);
  for (const int k : {0, 1, 3, 6}) {
    test::TempDir a, b;
    EXPECT_EQ(Saved(*together[static_cast<std::size_t>(k)], a), Saved(*alone[static_cast<std::size_t>(k)], b))
        << "saved files of simulation " << k;
  }
}

// A pool worker's share of a sweep, a few runs, is stepped together, each
// ending as alone.
TEST(RunTogether, AFewRunsTogether) {
  for (const std::size_t count : {3u, 5u}) {
    std::vector<std::unique_ptr<Held>> alone, together;
    std::vector<SimulationRun> runs;
    for (const int k : {0, 3, 4, 5, 7}) {
      if (alone.size() == count) break;
      alone.push_back(Make(k));
      together.push_back(Make(k));
      runs.push_back({&together.back()->sim, &together.back()->run});
    }
    for (auto& h : alone) h->run.Start(2900);
    EXPECT_EQ(RunTogether(runs, 2900), count);
    for (std::size_t k = 0; k < count; ++k)
      ExpectSame(*together[k], *alone[k], std::to_string(count) + " runs, simulation " + std::to_string(k));
  }
}

TEST(RunTogether, NoSimulationAndNoStep) {
  EXPECT_EQ(RunTogether({}, 100), 0u);
  auto a = Make(1), b = Make(1);
  std::vector<SimulationRun> runs{{&a->sim, &a->run}};
  RunTogether(runs, 0);
  b->run.Start(0);
  ExpectSame(*a, *b, "no step");
}

}  // namespace
}  // namespace vandrel
