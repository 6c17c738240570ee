#include "app/run_control.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/error.h"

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
  EXPECT_STREQ(run.Caption(), "Start");
  run.StartStopClick("100");
  EXPECT_EQ(run.CurrentStep, 100);
  EXPECT_EQ(shownSteps.front(), 1);
  EXPECT_EQ(shownSteps.back(), 100);
  EXPECT_FALSE(run.RunActive);
  EXPECT_STREQ(run.Caption(), "Start");

  // The second Start continues without reprogramming: a generator moved off
  // its initial programming keeps that state.
  sim.Stim.ExtGens[0].Phase = 12345;
  run.StartStopClick("100");
  EXPECT_EQ(run.CurrentStep, 200);
  EXPECT_EQ(run.RunStartStep, 100);
  EXPECT_EQ(run.RunEndStep, 200);
  EXPECT_EQ(sim.Stim.ExtGens[0].Phase, 12345);
}

TEST_F(RunControlTest, ZeroOrNegativeStepsRunNothing) {
  for (const char* text : {"0", "-5"}) {
    sim.Stim.ExtGens[0].Interval = 0;
    run.StartStopClick(text);
    EXPECT_EQ(run.CurrentStep, 0) << text;
    EXPECT_TRUE(run.Fresh()) << text;
    EXPECT_EQ(sim.Stim.ExtGens[0].Interval, 90) << "generators programmed for " << text;
  }
  EXPECT_TRUE(shownSteps.empty());
}

TEST_F(RunControlTest, StepsTextMustBeAnInteger) {
  struct Case { const char* text; bool valid; std::int32_t value; };
  const Case cases[] = {{"100", true, 100}, {" 42 ", true, 42},   {"-5", true, -5},
                        {"+7", true, 7},    {"abc", false, 0},    {"", false, 0},
                        {"1.5", false, 0},  {"12a", false, 0},    {"2147483647", true, 2147483647},
                        {"2147483648", false, 0}, {"-2147483648", true, -2147483647 - 1}};
  for (const Case& c : cases) {
    if (c.valid) {
      EXPECT_EQ(ParseSteps(c.text), c.value) << c.text;
    } else {
      try {
        ParseSteps(c.text);
        ADD_FAILURE() << c.text;
      } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "'" + std::string(c.text) + "' is not a valid integer value");
      }
    }
  }
  EXPECT_THROW(run.StartStopClick("abc"), Error);
  EXPECT_TRUE(run.Fresh());
  EXPECT_STREQ(run.Caption(), "Start");
}

TEST_F(RunControlTest, StopPausesAndStartResumesToTheOldEnd) {
  onStep = [&](std::int32_t shown) {
    if (shown == 30) run.StartStopClick("ignored");  // the click arrives through the pump
  };
  run.StartStopClick("100");
  EXPECT_EQ(run.CurrentStep, 30);
  EXPECT_TRUE(run.RunActive);
  EXPECT_STREQ(run.Caption(), "Start");
  onStep = nullptr;

  run.StepClick();  // a paused run stays paused
  EXPECT_EQ(run.CurrentStep, 31);
  EXPECT_TRUE(run.RunActive);
  EXPECT_EQ(run.RunEndStep, 100);

  run.StartStopClick("5");  // the count is not used when resuming
  EXPECT_EQ(run.CurrentStep, 100);
  EXPECT_FALSE(run.RunActive);
}

TEST_F(RunControlTest, StopInTheLastStepLeavesTheRunPausedAtItsEnd) {
  onStep = [&](std::int32_t shown) {
    if (shown == 10) run.StartStopClick("");
  };
  run.StartStopClick("10");
  onStep = nullptr;
  EXPECT_TRUE(run.RunActive);
  EXPECT_EQ(run.CurrentStep, 10);
  run.StartStopClick("10");  // simulates nothing, turns idle
  EXPECT_EQ(run.CurrentStep, 10);
  EXPECT_FALSE(run.RunActive);
  run.StartStopClick("10");  // a new run of 10 steps
  EXPECT_EQ(run.CurrentStep, 20);
}

TEST_F(RunControlTest, StepWhileFreshProgramsAndSimulatesStepZero) {
  run.StepClick();
  EXPECT_EQ(run.CurrentStep, 1);
  EXPECT_EQ(run.RunEndStep, 1);
  EXPECT_FALSE(run.Fresh());
  EXPECT_EQ(sim.TheNeuron.InEx[1], 1);  // every input fires at step 0
  run.StepClick();
  EXPECT_EQ(run.CurrentStep, 2);
  EXPECT_EQ(run.RunEndStep, 1);
}

TEST_F(RunControlTest, NewResetsAndTheNextStartReprograms) {
  sim.Stim.FreqTab[0] = {{0, 0, 40}};  // an edited schedule survives New
  run.StartStopClick("300");
  sim.Save.SaveEnabled = true;
  run.NewClick();
  EXPECT_TRUE(run.Fresh());
  EXPECT_EQ(run.CurrentStep, 0);
  EXPECT_FALSE(sim.Save.SaveEnabled);
  EXPECT_TRUE(sim.TheNeuron.SpikeTimes.empty());
  EXPECT_EQ(sim.Stim.FreqTab[0][0].Freq, 40);
  sim.Stim.ExtGens[0].Interval = 0;
  run.StartStopClick("1");
  EXPECT_EQ(sim.Stim.ExtGens[0].Interval, 50);
}

TEST_F(RunControlTest, NestedStepDuringARun) {
  onStep = [&](std::int32_t shown) {
    if (shown == 5) {
      onStep = nullptr;
      run.StepClick();
    }
  };
  run.StartStopClick("10");
  // The nested step counts too; the outer loop runs to its own end step.
  EXPECT_EQ(run.CurrentStep, 11);
  EXPECT_FALSE(run.RunActive);
}

TEST_F(RunControlTest, AnErrorInsideAStepLeavesTheCaptionOnStop) {
  onStep = [&](std::int32_t shown) {
    if (shown == 3) throw Error("boom");
  };
  EXPECT_THROW(run.StartStopClick("10"), Error);
  onStep = nullptr;
  EXPECT_STREQ(run.Caption(), "Stop");
  EXPECT_TRUE(run.RunActive);
  run.StartStopClick("10");  // acts as Stop
  EXPECT_STREQ(run.Caption(), "Start");
  run.StartStopClick("10");  // resumes as after a Stop
  EXPECT_EQ(run.CurrentStep, 10);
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
  run.StartStopClick("2000");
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

}  // namespace
}  // namespace vandrel
