#include "app/run_pacing.h"

#include <gtest/gtest.h>

namespace vandrel {
namespace {

using namespace std::chrono_literals;
using Duration = RunPacer::Duration;

// A clock that moves only when the test moves it, and counts its readings.
class RunPacerTest : public ::testing::Test {
 protected:
  RunPacerTest() : pacer([this] {
      ++readings;
      return now;
    }) {}

  // One step that takes `cost`, then the wait it is given, slept exactly.
  Duration Step(Duration cost) {
    now += cost;
    const Duration wait = pacer.StepDone();
    EXPECT_GE(wait, 0ns);
    now += wait;
    return wait;
  }

  Duration now = 1000s;  // any origin
  int readings = 0;
  RunPacer pacer;
};

TEST_F(RunPacerTest, SpeedsInStepsPerSecond) {
  EXPECT_EQ(StepsPerSecond(RunSpeed::Fastest), 0);
  EXPECT_EQ(StepsPerSecond(RunSpeed::RealTime), 2000);
  EXPECT_EQ(StepsPerSecond(RunSpeed::Tenth), 200);
  EXPECT_EQ(StepsPerSecond(RunSpeed::Hundredth), 20);
}

TEST_F(RunPacerTest, FastestNeverWaitsNorReadsTheClock) {
  pacer.Begin();
  for (int k = 0; k < 1000; ++k) EXPECT_EQ(Step(1us), 0ns);
  EXPECT_EQ(pacer.Remaining(), 0ns);
  EXPECT_EQ(readings, 0);
}

TEST_F(RunPacerTest, EverySpeedTakesItsWallTimeWithoutDrift) {
  struct Case { RunSpeed speed; int steps; Duration total; };
  const Case cases[] = {{RunSpeed::RealTime, 2000, 1s},
                        {RunSpeed::Tenth, 2000, 10s},
                        {RunSpeed::Hundredth, 200, 10s},
                        {RunSpeed::RealTime, 2'000'000, 1000s}};
  for (const Case& c : cases) {
    pacer.SetSpeed(c.speed);
    const Duration start = now;
    pacer.Begin();
    // Step costs that vary and never divide the period evenly.
    for (int k = 0; k < c.steps; ++k) Step(Duration(37'000 + (k % 7) * 11'111));
    EXPECT_EQ(now - start, c.total) << StepsPerSecond(c.speed);
  }
}

TEST_F(RunPacerTest, ASlowStepIsCaughtUpAndNoStepIsSkipped) {
  pacer.SetSpeed(RunSpeed::RealTime);
  const Duration start = now;
  pacer.Begin();
  for (int k = 0; k < 10; ++k) Step(100us);
  EXPECT_EQ(now - start, 5ms);
  // One step of 1.9 ms overruns its slot by 1.4 ms: the next three steps get
  // no wait at all, the fourth a shortened one, then the pace is regular.
  EXPECT_EQ(Step(1900us), 0ns);
  EXPECT_EQ(Step(100us), 0ns);
  EXPECT_EQ(Step(100us), 0ns);
  EXPECT_EQ(Step(100us), 0ns);
  EXPECT_EQ(Step(100us), 200us);
  EXPECT_EQ(Step(100us), 400us);
  // 16 steps, 16 slots: on time again.
  EXPECT_EQ(now - start, 16 * 500us);
}

TEST_F(RunPacerTest, AHeldRunRestartsItsPaceInsteadOfRacing) {
  pacer.SetSpeed(RunSpeed::RealTime);
  pacer.Begin();
  Step(100us);
  now += 3s;  // a modal dialog was open over the run
  EXPECT_EQ(pacer.StepDone(), 0ns);
  const Duration resumed = now;
  // From here the slots are counted anew: no burst of make-up steps.
  EXPECT_EQ(Step(100us), 400us);
  EXPECT_EQ(Step(100us), 400us);
  EXPECT_EQ(now - resumed, 1ms);
  // A lag just within the limit is still made up.
  now += RunPacer::kHeldLimit;
  EXPECT_EQ(pacer.StepDone(), 0ns);
  EXPECT_EQ(pacer.Remaining(), 0ns);
}

TEST_F(RunPacerTest, BeginMeasuresAResumedRunFromItsOwnStart) {
  pacer.SetSpeed(RunSpeed::Tenth);
  pacer.Begin();
  Step(1ms);
  now += 60s;  // paused by Stop
  pacer.Begin();
  EXPECT_EQ(Step(1ms), 4ms);
}

TEST_F(RunPacerTest, ASpeedChangeAppliesFromTheNextStep) {
  pacer.SetSpeed(RunSpeed::Hundredth);
  pacer.Begin();
  const Duration slot = now;
  EXPECT_EQ(Step(1ms), 49ms);  // slept in full: now = slot + 50 ms
  now -= 39ms;                 // ...or rather, woken 10 ms into the slot by a click
  EXPECT_EQ(pacer.Remaining(), 39ms);
  pacer.SetSpeed(RunSpeed::RealTime);
  // The next step was due 0.5 ms after the last slot began, which has
  // passed: it runs now...
  EXPECT_EQ(pacer.Remaining(), 0ns);
  EXPECT_EQ(now - slot, 11ms);
  // ...and the ones after it follow at the new pace, not in a burst that
  // would make up for the 10.5 ms.
  EXPECT_EQ(Step(100us), 400us);
  const Duration later = now;
  for (int k = 0; k < 4; ++k) Step(100us);
  EXPECT_EQ(now - later, 4 * 500us);

  // Slower again: the step just done owns a slot of the new length.
  const Duration lastSlotEnd = now;
  pacer.SetSpeed(RunSpeed::Tenth);
  EXPECT_EQ(pacer.Remaining(), 5ms - 500us);
  now = lastSlotEnd + 4500us;
  EXPECT_EQ(pacer.Remaining(), 0ns);

  // Choosing the speed in force changes nothing.
  Step(1ms);
  const Duration left = pacer.Remaining();
  pacer.SetSpeed(RunSpeed::Tenth);
  EXPECT_EQ(pacer.Remaining(), left);
}

TEST_F(RunPacerTest, FromFastestToPacedDuringARun) {
  pacer.Begin();
  Step(10us);
  Step(10us);
  now += 1s;  // idle time while fast means nothing
  pacer.SetSpeed(RunSpeed::RealTime);
  EXPECT_EQ(pacer.Remaining(), 0ns);  // the next step runs at once...
  EXPECT_EQ(Step(100us), 400us);      // ...and owns the first paced slot
  pacer.SetSpeed(RunSpeed::Fastest);
  EXPECT_EQ(pacer.Remaining(), 0ns);
  EXPECT_EQ(Step(100us), 0ns);
}

}  // namespace
}  // namespace vandrel
