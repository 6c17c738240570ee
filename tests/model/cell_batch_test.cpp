// A batch of cells against the same cells run alone (InputSpikes then
// StepNeuron): every field of every cell, after every step, over schedules
// that go through every path of the step (sparse and heavy input, strong
// inhibition and its slow-down, changing schedules, volleys that fire,
// training of the memory, changed parameters), with cells of different
// kinds side by side in one block and a block left partly empty.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/cell_batch.h"
#include "model/cell_parameters.h"
#include "model/neuron.h"
#include "model/stimulus.h"

namespace vandrel {
namespace {

struct Cell {
  TNeuron n;
  Stimulus s;
};

TFreqRow Random(std::int32_t low, std::int32_t high) { return {TFreqItem{1, low, high}}; }
TFreqRow Periodic(std::vector<std::pair<std::int32_t, std::int32_t>> entries) {
  TFreqRow row;
  for (const auto& [step, freq] : entries) row.push_back(TFreqItem{0, step, freq});
  return row;
}

// A schedule and parameters of one cell.
struct Scenario {
  std::string name;
  std::function<void(TFreqTab&)> schedule;
  std::function<void(ParameterValues&)> parameters = [](ParameterValues&) {};
};

std::size_t Index(const char* name) { return static_cast<std::size_t>(EditableParameterIndex(name)); }

std::vector<Scenario> Scenarios() {
  return {
      {"Default", [](TFreqTab&) {}},
      {"Sparse", [](TFreqTab& t) {
         for (auto& row : t) row = Random(2, 5);
       }},
      {"InhibitionHeavy", [](TFreqTab& t) {
         for (std::size_t k = 0; k < 13; ++k) t[k] = Random(5, 30);
         for (std::size_t k = 13; k < 16; ++k) t[k] = Random(100, 400);
       }},
      {"ChangingSchedules", [](TFreqTab& t) {
         for (std::size_t k = 0; k < 16; ++k) {
           const auto f = static_cast<std::int32_t>(10 + 7 * k);
           t[k] = Periodic({{0, f}, {333, 3 * f}, {850, 30}, {850, 90}, {1700, 0}, {2100, f + 1}, {5000, 250}, {7001, 12}});
         }
       }},
      {"Volleys", [](TFreqTab& t) {
         for (std::size_t k = 0; k < 13; ++k) t[k] = Periodic({{0, 40}});
         t[13] = Random(10, 300);
       }},
      {"AllRandom10To300", [](TFreqTab& t) {
         for (std::size_t k = 0; k < 16; ++k)
           t[k] = Random(10 + static_cast<std::int32_t>(k) * 5, 300 - static_cast<std::int32_t>(k) * 7);
       }},
      {"Training", [](TFreqTab& t) {
         for (std::size_t k = 0; k < 16; ++k) t[k] = Random(8, 44);
         for (std::size_t k = 6; k < 9; ++k) t[k] = Periodic({{0, 25}, {800, 300}, {1600, 25}, {4000, 200}, {6000, 25}});
       }},
      {"ChangedParameters",
       [](TFreqTab& t) {
         for (std::size_t k = 0; k < 16; ++k) t[k] = Random(20, 150);
       },
       [](ParameterValues& v) {
         v[Index("Treshold")] = -60;
         v[Index("CRefrak")] = 7;
         v[Index("LSW")] = 0.55;
         v[Index("CaMT")] = -74;
         v[Index("Clog")] = 0.4;
         v[Index("SleepC")] = 3;
         v[Index("EPSPd")] = 4.25;
         v[Index("IPSPd")] = -6.5;
       }},
      {"MemoryFlooded",
       [](TFreqTab& t) {
         for (std::size_t k = 0; k < 13; ++k) t[k] = Periodic({{0, 20}, {1000, 2000}, {1400, 5}, {3000, 1000}});
       },
       [](ParameterValues& v) {
         v[Index("CaMT")] = -150;
         v[Index("EPSPd")] = 10;
         v[Index("Clog")] = 0.01;
       }},
      // Every spine at rest is exactly at CaMT: the calcium flag's ties.
      {"SpinesAtCaMT",
       [](TFreqTab& t) {
         for (std::size_t k = 0; k < 16; ++k) t[k] = Random(20, 150);
       },
       [](ParameterValues& v) { v[Index("CaMT")] = -80; }},
      // Trained memory lines held through refractory periods longer than the
      // batch's storage of slots, and through schedule changes.
      {"LongRefractory",
       [](TFreqTab& t) {
         for (std::size_t k = 0; k < 13; ++k) t[k] = Periodic({{0, 70}, {2500, 35}});
         for (std::size_t k = 6; k < 9; ++k) t[k] = Periodic({{0, 250}, {3000, 90}});
       },
       [](ParameterValues& v) {
         v[Index("CRefrak")] = 200;
         v[Index("CaMT")] = -74;
       }},
      {"SilentAndZero", [](TFreqTab& t) {
         for (std::size_t k = 0; k < 16; ++k) t[k] = k % 2 ? Random(0, 50) : Periodic({{0, 0}, {300, 3000}, {600, -40}});
       }},
  };
}

std::unique_ptr<Cell> MakeCell(const Scenario& scenario, std::uint64_t seed) {
  auto c = std::make_unique<Cell>();
  c->s.Random.FixSeed(seed);
  InitNeuron(c->n, true);
  BuildDefaultSchedule(c->s, c->n);
  TFreqTab tab = c->s.FreqTab();
  scenario.schedule(tab);
  c->s.SetFreqTab(tab);
  ParameterValues values = ParameterValuesOf(c->n);
  scenario.parameters(values);
  ApplyParameterValues(c->n, values);
  ApplyInitialSchedule(c->s);
  return c;
}

void StepAlone(Cell& c, std::int32_t n) {
  InputSpikes(c.s, c.n, n);
  StepNeuron(c.n);
}

// Every field the step and the views read, and the spike list.
void ExpectSameState(const TNeuron& a, const TNeuron& b, const std::string& where) {
  ASSERT_EQ(a.InEx, b.InEx) << where;
  ASSERT_EQ(a.InInh, b.InInh) << where;
  ASSERT_EQ(a.SomaPot, b.SomaPot) << where;
  ASSERT_EQ(a.Fired, b.Fired) << where;
  ASSERT_EQ(a.Refrak, b.Refrak) << where;
  ASSERT_EQ(a.Hyper, b.Hyper) << where;
  ASSERT_EQ(a.SpinePot, b.SpinePot) << where;
  ASSERT_EQ(a.CaFlag, b.CaFlag) << where;
  ASSERT_EQ(a.MemVol, b.MemVol) << where;
  ASSERT_EQ(a.InhRun, b.InhRun) << where;
  ASSERT_EQ(a.InhSleep, b.InhSleep) << where;
  ASSERT_EQ(a.SpikeClock, b.SpikeClock) << where;
  ASSERT_EQ(a.SpikeTimes, b.SpikeTimes) << where;
  ASSERT_EQ(a.LastISI, b.LastISI) << where;
  ASSERT_EQ(a.PrevISI, b.PrevISI) << where;
}

void ExpectSameCell(const Cell& a, const Cell& b, const std::string& where) {
  ExpectSameState(a.n, b.n, where);
  ASSERT_EQ(a.n.ExTab, b.n.ExTab) << where;
  ASSERT_EQ(a.n.MexTab, b.n.MexTab) << where;
  ASSERT_EQ(a.n.InhTab, b.n.InhTab) << where;
  for (std::size_t k = 0; k < a.s.ExtGens().size(); ++k) {
    const TExtGen &x = a.s.ExtGens()[k], &y = b.s.ExtGens()[k];
    ASSERT_TRUE(x.Interval == y.Interval && x.Anchor == y.Anchor && x.Freq == y.Freq && x.Phase == y.Phase)
        << where << " periodic generator " << k;
    const TRandGen &r = a.s.RandGens()[k], &q = b.s.RandGens()[k];
    ASSERT_TRUE(r.MinInterval == q.MinInterval && r.MaxInterval == q.MaxInterval &&
                r.NextInterval == q.NextInterval && r.LastSpike == q.LastSpike && r.Started == q.Started)
        << where << " random generator " << k;
  }
  RandomGenerator ra = a.s.Random, rb = b.s.Random;
  for (int k = 0; k < 8; ++k) ASSERT_EQ(ra.Draw(1u << 30), rb.Draw(1u << 30)) << where << " random numbers";
}

// Run with every kernel the processor runs: each has its own paths (the
// width of its registers decides which lanes share one).
class CellBatchTest : public ::testing::TestWithParam<BatchKernel> {
 protected:
  // Four cells of every scenario with different seeds (the last copy
  // without the first scenario), mixed, so that blocks hold cells of
  // different kinds: 47 cells, a wide block and two narrow ones, the last
  // of them partly empty.
  void SetUp() override {
    const auto scenarios = Scenarios();
    for (int copy = 0; copy < 4; ++copy)
      for (std::size_t k = copy == 3 ? 1 : 0; k < scenarios.size(); ++k) {
        names.push_back(scenarios[k].name + "#" + std::to_string(copy));
        alone.push_back(MakeCell(scenarios[k], 100 + k + 31 * static_cast<std::uint64_t>(copy)));
        joined.push_back(MakeCell(scenarios[k], 100 + k + 31 * static_cast<std::uint64_t>(copy)));
      }
  }
  void RunSideBySide(std::int32_t steps, const std::function<void(std::size_t)>& seen);
  std::vector<std::string> names;
  std::vector<std::unique_ptr<Cell>> alone, joined;
};

// Runs the cells alone and in one batch for `steps` steps, every field of
// every cell compared after every step and everything at the end of each
// part; seen(cell) after each step alone.
void CellBatchTest::RunSideBySide(std::int32_t steps, const std::function<void(std::size_t)>& seen) {
  CellBatch batch(GetParam());
  for (auto& c : joined) {
    ASSERT_TRUE(CellBatch::Fits(c->n, c->s));
    batch.Add(c->n, c->s, 0);
  }
  ASSERT_GT(batch.size(), kBatchLanes);
  ASSERT_GT((batch.size() - kBatchLanes) % kNarrowLanes, 0u);
  for (std::size_t k = 0; k < batch.size(); ++k) batch.Observe(k, true);
  // Each part keeps every cell's state of every step of it: parts of 500
  // steps keep a run under the sanitizers near 1 GB, so that the suite's
  // parallel runs of these tests fit in the memory of a build machine.
  constexpr std::int32_t kPart = 500;
  for (std::int32_t first = 0; first < steps; first += kPart) {
    // Alone, step by step, keeping each step's state for the comparison.
    std::vector<std::vector<TNeuron>> states(alone.size());
    for (std::size_t k = 0; k < alone.size(); ++k)
      for (std::int32_t n = first; n < first + kPart; ++n) {
        StepAlone(*alone[k], n);
        if (seen) seen(k);
        TNeuron copy = alone[k]->n;
        states[k].push_back(std::move(copy));
      }
    bool failed = false;
    batch.Run(kPart, [&](std::size_t cell, std::int32_t step) {
      if (failed) return;
      TNeuron& n = joined[cell]->n;
      batch.Peek(cell, n);
      ExpectSameState(n, states[cell][static_cast<std::size_t>(step - first)], names[cell] + " step " + std::to_string(step));
      failed = ::testing::Test::HasFatalFailure();
    });
    ASSERT_FALSE(failed);
    for (std::size_t k = 0; k < joined.size(); ++k) {
      ASSERT_EQ(batch.NextStep(k), first + kPart);
      batch.Take(k, joined[k]->n, joined[k]->s);
      ExpectSameCell(*joined[k], *alone[k], names[k] + " after step " + std::to_string(first + kPart - 1));
    }
  }
}

TEST_P(CellBatchTest, EveryCellEqualsItsRunAloneAfterEveryStep) {
  std::vector<std::size_t> firings(alone.size()), trained(alone.size()), slept(alone.size());
  std::vector<std::vector<std::uint8_t>> sleep;
  for (const auto& c : alone) sleep.push_back(c->n.InhSleep);
  RunSideBySide(12000, [&](std::size_t k) {
    const TNeuron& n = alone[k]->n;
    firings[k] += n.Fired;
    trained[k] += n.MemVol[8] > 1;
    slept[k] += n.InhSleep != sleep[k];
    sleep[k] = n.InhSleep;
  });
  if (HasFatalFailure()) return;
  // The scenarios went where they are meant to.
  for (std::size_t k = 0; k < alone.size(); ++k) {
    const auto is = [&](const char* kind) { return names[k].rfind(kind, 0) == 0; };
    if (!is("Sparse") && !is("Silent") && !is("Inhibition")) {
      EXPECT_GT(firings[k], 20u) << names[k];
    }
    if (is("Training") || is("SpinesAtCaMT") || is("LongRefractory")) {
      EXPECT_GT(trained[k], 100u) << names[k];
    }
    if (is("Inhibition")) {
      EXPECT_GT(slept[k], 100u) << names[k];
    }
  }
}

// A saved cell may hold what no parameter makes: time courses that do not
// start with three samples of 0, so that an arrival changes what the soma
// reads in the same step or in one of the next two, and a -0 in a line,
// which adding a course's 0 turns into +0. Two arrangements of such cells
// over the blocks (a wide one, two narrow ones), each block with one kind
// or none.
TEST_P(CellBatchTest, CellsWhoseCoursesChangeTheFirstSamples) {
  const auto courseFrom = [](TNeuron& n, std::size_t s) {
    n.ExKernel[s] = n.ExKernel[4];
    n.MexKernel[s] = n.MexKernel[5];
    n.InhKernel[s] = n.InhKernel[4];
  };
  const auto negativeZero = [](TNeuron& n) {
    n.ExTab[5][9] = -0.0f;
    n.InhTab[2][0] = -0.0f;
  };
  const std::vector<std::function<void(std::size_t, TNeuron&)>> arrangements = {
      [&](std::size_t k, TNeuron& n) {
        if (k < kBatchLanes) {
          if (k % 4 == 1) courseFrom(n, 0);
          if (k % 8 == 3) negativeZero(n);
        } else if (k < kBatchLanes + kNarrowLanes) {
          if (k % 2 == 0) courseFrom(n, 2);
        } else if (k % 3 == 0) {
          courseFrom(n, 1);
        }
      },
      [&](std::size_t k, TNeuron& n) {
        if (k < kBatchLanes) {
          if (k % 5 == 0) courseFrom(n, 2);
        } else if (k == kBatchLanes + 3) {
          negativeZero(n);
        } else if (k == kBatchLanes + kNarrowLanes + 1) {
          courseFrom(n, 0);
        }
      },
  };
  for (std::size_t a = 0; a < arrangements.size(); ++a) {
    SCOPED_TRACE("arrangement " + std::to_string(a));
    if (a > 0) {
      names.clear();
      alone.clear();
      joined.clear();
      SetUp();
    }
    for (std::size_t k = 0; k < alone.size(); ++k) {
      arrangements[a](k, alone[k]->n);
      arrangements[a](k, joined[k]->n);
    }
    RunSideBySide(4500, nullptr);
    if (HasFatalFailure()) return;
  }
}

// A cell taken out of a batch goes on alone as if it had never left, and a
// cell that ran alone first joins a batch at its own step.
TEST_P(CellBatchTest, CellsJoinAndLeaveAtAnyStep) {
  for (std::size_t k = 0; k < alone.size(); ++k)
    for (std::int32_t n = 0; n < 777; ++n) {
      StepAlone(*alone[k], n);
      if (k % 2 == 0) StepAlone(*joined[k], n);
    }
  CellBatch batch(GetParam());
  for (std::size_t k = 0; k < joined.size(); ++k) batch.Add(joined[k]->n, joined[k]->s, k % 2 == 0 ? 777 : 0);
  batch.Run(3000);
  for (std::size_t k = 0; k < joined.size(); ++k) {
    batch.Take(k, joined[k]->n, joined[k]->s);
    const std::int32_t next = k % 2 == 0 ? 3777 : 3000;
    ASSERT_EQ(batch.NextStep(k), next);
    if (k % 2 == 1) continue;
    for (std::int32_t n = 777; n < next; ++n) StepAlone(*alone[k], n);
    ExpectSameCell(*joined[k], *alone[k], names[k] + " in the batch");
    for (std::int32_t n = next; n < next + 2500; ++n) {
      StepAlone(*alone[k], n);
      StepAlone(*joined[k], n);
    }
    ExpectSameCell(*joined[k], *alone[k], names[k] + " alone again");
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKernel, CellBatchTest, ::testing::ValuesIn(BatchKernels()),
                         [](const ::testing::TestParamInfo<BatchKernel>& info) {
                           return std::string(VectorTargetName(info.param.target)) + "_" +
                                  std::to_string(info.index);
                         });

TEST(CellBatch, RunsOfNoStepAndCellsThatDoNotFit) {
  auto c = MakeCell(Scenarios()[0], 1);
  Cell copy;
  copy.n = c->n;
  copy.s = c->s;
  CellBatch batch;
  batch.Add(c->n, c->s, 0);
  batch.Run(0);
  batch.Take(0, copy.n, copy.s);
  ExpectSameCell(copy, *c, "no step");

  TNeuron small;
  SetDefaults(small);
  small.NE = 6;
  small.NPos = 9;
  InitNeuron(small, false);
  Stimulus s;
  BuildDefaultSchedule(s, small);
  EXPECT_FALSE(CellBatch::Fits(small, s));
}

}  // namespace
}  // namespace vandrel
