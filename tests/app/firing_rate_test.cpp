#include "app/firing_rate.h"

#include <gtest/gtest.h>

#include "app/run_control.h"
#include "app/simulation.h"

namespace vandrel {
namespace {

TEST(FiringRateTest, CountsTheFiringsOfTheLastTwoThousandSteps) {
  FiringRate rate;
  EXPECT_EQ(rate.Hz(), 0);
  EXPECT_EQ(rate.LastStep(), -1);
  for (std::int32_t step = 0; step < 4000; ++step)
    rate.Record(step, step == 0 || step == 1999 || step == 2500);
  // Window 2000..3999: only the firing at 2500.
  EXPECT_EQ(rate.Hz(), 1);
  FiringRate edge;
  for (std::int32_t step = 0; step < 2000; ++step) edge.Record(step, step == 0 || step == 1999);
  EXPECT_EQ(edge.Hz(), 2);  // steps 0..1999 are one second
  edge.Record(2000, false);
  EXPECT_EQ(edge.Hz(), 1);  // step 0 has left the window
  edge.Reset();
  EXPECT_EQ(edge.Hz(), 0);
  EXPECT_EQ(edge.LastStep(), -1);
}

// Whether the last step fired, as the sound of firing asks after each step.
TEST(FiringRateTest, TellsWhetherTheLastStepFired) {
  FiringRate rate;
  EXPECT_FALSE(rate.LastStepFired());
  rate.Record(0, true);
  EXPECT_TRUE(rate.LastStepFired());
  rate.Record(1, false);
  EXPECT_FALSE(rate.LastStepFired());  // the firing at 0 is still in the window
  rate.Record(2, true);
  EXPECT_TRUE(rate.LastStepFired());
  rate.Reset();
  EXPECT_FALSE(rate.LastStepFired());
  // Steps taken elsewhere arrive as their firings, then the last step.
  Simulation sim;
  sim.RateOfStepsTakenElsewhere({5, 9}, 9);
  EXPECT_TRUE(sim.Rate().LastStepFired());
  sim.RateOfStepsTakenElsewhere({12}, 20);
  EXPECT_FALSE(sim.Rate().LastStepFired());
}

TEST(FiringRateTest, NearTheLargestStepTheWindowDoesNotOverflow) {
  FiringRate rate;
  const std::int32_t last = INT32_MAX;
  for (std::int32_t step = last - 2500; step != last; ++step) rate.Record(step, true);
  rate.Record(last, true);
  EXPECT_EQ(rate.Hz(), 2000);
}

// The demonstration: 2000 steps of the default schedule fire the cell 14
// times, all within the one second they span.
TEST(FiringRateTest, TheDemonstrationRunFiresAtFourteenHertz) {
  Simulation sim;
  RunControl run(sim);
  std::int32_t firings = 0;
  run.AfterStep = [&](std::int32_t) { firings += sim.TheNeuron.Fired == 1; };
  run.Start(2000);
  EXPECT_EQ(firings, 14);
  EXPECT_EQ(sim.Rate().LastStep(), 1999);
  EXPECT_EQ(sim.Rate().Hz(), 14);
  run.New();
  EXPECT_EQ(sim.Rate().Hz(), 0);
  EXPECT_EQ(sim.Rate().LastStep(), -1);
}

}  // namespace
}  // namespace vandrel
