#include "app/run_control.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "platform/error.h"
#include "test_support.h"

namespace vandrel {
namespace {

class RunControlTest : public ::testing::Test {
 protected:
  RunControlTest() : run(sim) {
    run.AfterStep = [this](std::int32_t shown) {
      shownSteps.push_back(shown);
      if (onStep) onStep(shown);
    };
  }
  Simulation sim;
  RunControl run;
  std::vector<std::int32_t> shownSteps;
  std::function<void(std::int32_t)> onStep;
};

TEST_F(RunControlTest, StartsFreshAndRunsTwice) {
  EXPECT_TRUE(run.Fresh());
  EXPECT_FALSE(run.Running());
  run.Start(100);
  EXPECT_EQ(run.CurrentStep(), 100);
  EXPECT_EQ(shownSteps.front(), 1);
  EXPECT_EQ(shownSteps.back(), 100);
  EXPECT_FALSE(run.RunActive());
  EXPECT_FALSE(run.Running());

  // The second Start continues without reprogramming: a generator moved off
  // its initial programming keeps that state.
  sim.Stim.SetExtGen(0, sim.Stim.ExtGens()[0].Freq, 12345);
  run.Start(100);
  EXPECT_EQ(run.CurrentStep(), 200);
  EXPECT_EQ(run.RunStartStep(), 100);
  EXPECT_EQ(run.RunEndStep(), 200);
  EXPECT_EQ(sim.Stim.ExtGens()[0].Phase, 12345);
}

TEST_F(RunControlTest, ZeroOrNegativeStepsRunNothing) {
  for (const std::int32_t steps : {0, -5}) {
    sim.Stim.SetExtGen(0, 0, 0);
    run.Start(steps);
    EXPECT_EQ(run.CurrentStep(), 0) << steps;
    EXPECT_TRUE(run.Fresh()) << steps;
    EXPECT_EQ(sim.Stim.ExtGens()[0].Interval, 90) << "generators programmed for " << steps;
  }
  EXPECT_TRUE(shownSteps.empty());
}

// StateChanged reports every change of Running: a run's start and end, a
// Stop and New; a Step during the run leaves it running.
TEST_F(RunControlTest, StateChangedFollowsRunning) {
  std::vector<bool> states;
  run.StateChanged = [&] { states.push_back(run.Running()); };
  onStep = [&](std::int32_t shown) {
    if (shown == 3) run.Step();
    if (shown == 6) run.Stop();
  };
  run.Start(10);
  EXPECT_EQ(states, (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(run.StopRequested());
  EXPECT_TRUE(run.RunActive());
  EXPECT_EQ(run.CurrentStep(), 7);  // the step during the run counts too
  states.clear();
  onStep = nullptr;
  run.Start(1);  // resumes to the old end
  EXPECT_EQ(run.CurrentStep(), 10);
  EXPECT_FALSE(run.StopRequested());
  run.New();
  EXPECT_EQ(states, (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(run.Fresh());
}

// The end of a run is a 32-bit step number: a run may end at the last one,
// one that would pass it is refused with nothing changed, never cut short.
TEST_F(RunControlTest, RunPastTheLastStepNumberIsRefused) {
  run.Start(5);
  shownSteps.clear();
  std::vector<bool> states;
  run.StateChanged = [&] { states.push_back(run.Running()); };
  EXPECT_EQ(test::ErrorMessage([&] { run.Start(2147483643); }),
            "2147483643 steps from step 5 would go past the last step number, 2147483647: "
            "2147483642 steps are left");
  EXPECT_TRUE(shownSteps.empty());
  EXPECT_TRUE(states.empty());
  EXPECT_EQ(run.RunEndStep(), 5);
  EXPECT_FALSE(run.RunActive());

  run.AfterStep = [&](std::int32_t) { run.Stop(); };
  run.Start(2147483642);
  EXPECT_EQ(run.RunStartStep(), 5);
  EXPECT_EQ(run.RunEndStep(), 2147483647);
  EXPECT_EQ(run.CurrentStep(), 6);
  // Resuming the paused run asks for no new steps.
  run.Start(2147483647);
  EXPECT_EQ(run.CurrentStep(), 7);
  EXPECT_EQ(run.RunEndStep(), 2147483647);
}

TEST_F(RunControlTest, StopPausesAndStartResumesToTheOldEnd) {
  onStep = [&](std::int32_t shown) {
    if (shown == 30) run.Stop();  // the click arrives through the pump
  };
  run.Start(100);
  EXPECT_EQ(run.CurrentStep(), 30);
  EXPECT_TRUE(run.RunActive());
  EXPECT_FALSE(run.Running());
  onStep = nullptr;

  run.Step();  // a paused run stays paused
  EXPECT_EQ(run.CurrentStep(), 31);
  EXPECT_TRUE(run.RunActive());
  EXPECT_EQ(run.RunEndStep(), 100);

  run.Start(5);  // the count is not used when resuming
  EXPECT_EQ(run.CurrentStep(), 100);
  EXPECT_FALSE(run.RunActive());
}

TEST_F(RunControlTest, StopInTheLastStepLeavesTheRunPausedAtItsEnd) {
  onStep = [&](std::int32_t shown) {
    if (shown == 10) run.Stop();
  };
  run.Start(10);
  onStep = nullptr;
  EXPECT_TRUE(run.RunActive());
  EXPECT_EQ(run.CurrentStep(), 10);
  run.Start(10);  // simulates nothing, turns idle
  EXPECT_EQ(run.CurrentStep(), 10);
  EXPECT_FALSE(run.RunActive());
  run.Start(10);  // a new run of 10 steps
  EXPECT_EQ(run.CurrentStep(), 20);
}

TEST_F(RunControlTest, StepWhileFreshProgramsAndSimulatesStepZero) {
  run.Step();
  EXPECT_EQ(run.CurrentStep(), 1);
  EXPECT_EQ(run.RunEndStep(), 1);
  EXPECT_FALSE(run.Fresh());
  EXPECT_EQ(sim.TheNeuron.InEx[1], 1);  // every input fires at step 0
  run.Step();
  EXPECT_EQ(run.CurrentStep(), 2);
  EXPECT_EQ(run.RunEndStep(), 1);
}

TEST_F(RunControlTest, NewResetsAndTheNextStartReprograms) {
  sim.Stim.SetRow(0, {{0, 0, 40}});  // an edited schedule survives New
  run.Start(300);
  sim.Save.SaveEnabled = true;
  run.New();
  EXPECT_TRUE(run.Fresh());
  EXPECT_EQ(run.CurrentStep(), 0);
  EXPECT_FALSE(sim.Save.SaveEnabled);
  EXPECT_TRUE(sim.TheNeuron.SpikeTimes.empty());
  EXPECT_EQ(sim.Stim.FreqTab()[0][0].Freq, 40);
  sim.Stim.SetExtGen(0, 0, 0);
  run.Start(1);
  EXPECT_EQ(sim.Stim.ExtGens()[0].Interval, 50);
}

TEST_F(RunControlTest, NestedStepDuringARun) {
  onStep = [&](std::int32_t shown) {
    if (shown == 5) {
      onStep = nullptr;
      run.Step();
    }
  };
  run.Start(10);
  // The nested step counts too; the outer loop runs to its own end step.
  EXPECT_EQ(run.CurrentStep(), 11);
  EXPECT_FALSE(run.RunActive());
}

TEST_F(RunControlTest, AnErrorInsideAStepLeavesTheRunRunning) {
  onStep = [&](std::int32_t shown) {
    if (shown == 3) throw Error("boom");
  };
  EXPECT_THROW(run.Start(10), Error);
  onStep = nullptr;
  EXPECT_TRUE(run.Running());
  EXPECT_TRUE(run.RunActive());
  run.Stop();
  EXPECT_FALSE(run.Running());
  run.Start(10);  // resumes as after a Stop
  EXPECT_EQ(run.CurrentStep(), 10);
}

// A run taken in slices of any size is the run Start takes in one: the same
// steps shown, the same cell at the end.
TEST_F(RunControlTest, SlicesOfAnySizeMakeTheSameRun) {
  Simulation whole;
  RunControl wholeRun(whole);
  wholeRun.Start(2000);
  for (const std::int32_t slice : {1, 7, 451, 1999, 2000, 5000}) {
    run.New();
    shownSteps.clear();
    run.Begin(2000);
    int slices = 0;
    while (run.RunSlice(slice)) ++slices;
    EXPECT_EQ(slices + 1, (2000 + slice - 1) / slice) << slice;
    EXPECT_FALSE(run.Looping());
    EXPECT_FALSE(run.Running());
    EXPECT_FALSE(run.RunActive());
    ASSERT_EQ(shownSteps.size(), 2000u) << slice;
    EXPECT_EQ(shownSteps.back(), 2000);
    EXPECT_EQ(sim.TheNeuron.SpikeTimes, whole.TheNeuron.SpikeTimes) << slice;
    EXPECT_EQ(sim.TheNeuron.MemVol[7], whole.TheNeuron.MemVol[7]) << slice;
  }
}

// Between slices no step is in progress: Stop ends the loop at once, a Step
// goes between two slices and the run goes on, and a run with nothing left
// ends within Begin.
TEST_F(RunControlTest, CommandsBetweenSlices) {
  run.Begin(100);
  EXPECT_TRUE(run.Looping());
  EXPECT_TRUE(run.RunSlice(10));
  run.Step();
  EXPECT_TRUE(run.Running());
  EXPECT_TRUE(run.Looping());
  EXPECT_EQ(run.CurrentStep(), 11);
  run.Stop();
  EXPECT_FALSE(run.Looping());
  EXPECT_FALSE(run.RunSlice(10));
  EXPECT_TRUE(run.RunActive());
  EXPECT_EQ(run.CurrentStep(), 11);
  // Resumed: the loop goes on with its own step numbers, to its old end.
  run.Begin(5);
  while (run.RunSlice(30)) {
  }
  EXPECT_EQ(shownSteps.back(), 100);
  EXPECT_EQ(run.CurrentStep(), 100);
  EXPECT_FALSE(run.RunActive());
  run.Stop();
  run.Begin(0);
  EXPECT_FALSE(run.Looping());
  EXPECT_FALSE(run.Running());
}

TEST_F(RunControlTest, AnErrorInASliceEndsTheLoop) {
  onStep = [&](std::int32_t shown) {
    if (shown == 3) throw Error("boom");
  };
  run.Begin(10);
  EXPECT_THROW(run.RunSlice(5), Error);
  EXPECT_FALSE(run.Looping());
  EXPECT_TRUE(run.Running());
  EXPECT_TRUE(run.RunActive());
}

// Paused before each change of the default schedule, never by a Step, and
// not before the first step of the run that resumes there.
TEST_F(RunControlTest, PausesBeforeScheduleChanges) {
  run.SetPauseAtScheduleChanges(true);
  run.Start(2000);
  EXPECT_EQ(run.CurrentStep(), 800);
  EXPECT_EQ(run.PausedBeforeChange(), 800);
  EXPECT_TRUE(run.RunActive());
  run.Start(0);
  EXPECT_EQ(run.CurrentStep(), 1600);
  EXPECT_EQ(run.PausedBeforeChange(), 1600);
  run.Start(0);
  EXPECT_EQ(run.CurrentStep(), 2000);
  EXPECT_FALSE(run.PausedBeforeChange());
  EXPECT_FALSE(run.RunActive());
  // A run that ends just before a change ends there.
  run.New();
  run.Start(800);
  EXPECT_FALSE(run.RunActive());
  EXPECT_FALSE(run.PausedBeforeChange());
  run.New();
  run.Start(799);
  run.Step();
  run.Step();
  EXPECT_EQ(run.CurrentStep(), 801);
  run.SetPauseAtScheduleChanges(false);
  run.New();
  run.Start(2000);
  EXPECT_EQ(run.CurrentStep(), 2000);
}

// The long-term potentiation demonstration: 2000 steps of the default schedule.
TEST_F(RunControlTest, DefaultDemonstrationTrainsInputsSevenToNine) {
  std::vector<std::int32_t> firings;
  std::vector<float> ltpBefore, ltpAfter;
  onStep = [&](std::int32_t shown) {
    if (sim.TheNeuron.Fired) firings.push_back(shown - 1);
    if (shown == 800)
      for (int i = 1; i <= 13; ++i) ltpBefore.push_back(LTPValue(sim.TheNeuron, i));
  };
  run.Start(2000);
  for (int i = 1; i <= 13; ++i) ltpAfter.push_back(LTPValue(sim.TheNeuron, i));
  EXPECT_EQ(firings, (std::vector<std::int32_t>{6, 405, 806, 945, 1067, 1106, 1202, 1306, 1334,
                                                1406, 1466, 1601, 1735, 1867}));
  for (int i = 0; i < 13; ++i) EXPECT_EQ(ltpBefore[i], 1.0f) << i + 1;
  for (int i = 7; i <= 9; ++i) {
    EXPECT_GT(ltpAfter[i - 1], 2.0f) << i;
    for (int other : {1, 2, 3, 4, 5, 10, 11, 12, 13}) EXPECT_GT(ltpAfter[i - 1], ltpAfter[other - 1]);
  }
  EXPECT_EQ(ltpAfter[0], 1.0f);
}

// Everything a step leaves behind, in one comparable record: the cell bit for
// bit, the stimulus's generators and the firing rate.
std::vector<std::uint64_t> StateOf(const Simulation& sim) {
  std::vector<std::uint64_t> state;
  const auto add = [&](const auto& value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof value);
    state.push_back(bits);
  };
  const TNeuron& n = sim.TheNeuron;
  for (const auto& v : {n.SpinePot}) for (const float x : v) add(x);
  for (const double x : n.MemVol) add(x);
  for (const auto* t : {&n.ExTab, &n.MexTab})
    for (std::size_t i = 0; i < t->size(); ++i)
      for (int s = 0; s < kKernelLength; ++s) add((*t)[i][s]);
  for (const DelayLine& line : n.InhTab)
    for (int s = 0; s < kKernelLength; ++s) add(line[s]);
  for (const auto* bytes : {&n.InEx, &n.InInh, &n.CaFlag, &n.InhRun, &n.InhSleep})
    for (const std::uint8_t b : *bytes) add(b);
  for (const std::uint16_t t : n.SpikeTimes) add(t);
  add(n.SomaPot), add(n.Fired), add(n.Refrak), add(n.Hyper), add(n.SpikeClock), add(n.LastISI), add(n.PrevISI);
  for (const TRandGen& g : sim.Stim.RandGens())
    add(g.NextInterval), add(g.LastSpike), add(g.Started), add(g.MinInterval), add(g.MaxInterval);
  for (const TExtGen& g : sim.Stim.ExtGens()) add(g.Interval), add(g.Anchor), add(g.Freq);
  add(sim.Rate().Hz()), add(sim.Rate().LastStep());
  return state;
}

// A run with nothing to see between its steps (no view, no hook, no pause)
// goes through the stretches without a spike in one call each: it leaves the
// simulation as stepping one by one does, after runs of any length that end
// anywhere (inside a stretch, at a firing, at a schedule change), over
// schedules periodic, random and mixed.
TEST(UnobservedRun, EqualsARunShownStepByStep) {
  struct Case {
    const char* name;
    std::function<void(Stimulus&)> schedule;
  };
  const Case cases[] = {
      {"default", [](Stimulus&) {}},
      {"all random",
       [](Stimulus& s) {
         for (std::size_t k = 0; k < s.FreqTab().size(); ++k) s.SetRow(k, {TFreqItem{1, 60, 250}});
       }},
      {"mixed",
       [](Stimulus& s) {
         for (std::size_t k = 0; k < s.FreqTab().size(); k += 3) s.SetRow(k, {TFreqItem{1, 30, 200}});
         s.SetRow(1, {{0, 0, 40}, {0, 300, 0}, {0, 700, 150}});
       }},
  };
  for (const Case& c : cases) {
    Simulation unobserved(7), shown(7);
    c.schedule(unobserved.Stim);
    c.schedule(shown.Stim);
    RunControl fast(unobserved), slow(shown);
    slow.AfterStep = [](std::int32_t) {};
    for (const std::int32_t steps : {1, 799, 1, 3, 1300, 4897, 2}) {
      fast.Start(steps);
      slow.Start(steps);
      ASSERT_EQ(fast.CurrentStep(), slow.CurrentStep()) << c.name;
      ASSERT_EQ(StateOf(unobserved), StateOf(shown)) << c.name << " after " << fast.CurrentStep();
    }
    EXPECT_GT(unobserved.TheNeuron.SpikeTimes.size(), 5u) << c.name;
  }
}

// The same up to the last step number: the stimulus starts over after it.
TEST(UnobservedRun, EqualsSteppingOneByOneUpToTheLastStepNumber) {
  constexpr std::int32_t kLast = std::numeric_limits<std::int32_t>::max();
  Simulation unobserved(3), shown(3);
  ApplyInitialSchedule(unobserved.Stim);
  ApplyInitialSchedule(shown.Stim);
  unobserved.SimulateSteps(kLast - 6000, 6001);
  for (std::int32_t n = kLast - 6000;; ++n) {
    shown.SimulateStep(n);
    if (n == kLast) break;
  }
  EXPECT_EQ(StateOf(unobserved), StateOf(shown));
  unobserved.SimulateSteps(0, 500);
  for (std::int32_t n = 0; n < 500; ++n) shown.SimulateStep(n);
  EXPECT_EQ(StateOf(unobserved), StateOf(shown));
}

}  // namespace
}  // namespace vandrel
