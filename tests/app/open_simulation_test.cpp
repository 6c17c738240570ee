/*
 * Checks that a saved simulation, opened into another one, runs again exactly as it first ran.
 * Traced records a seeded run as text, SaveAsNewDatabase writes the simulation to a directory, and
 * OpenSimulation loads that into the target and sets its run back to step 0. The traces are
 * compared whole, so a difference at any recorded step fails.
 */
#include "app/open_simulation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_support.h"
#include "app/save_commands.h"
#include "archive/trace_writer.h"

namespace vandrel {
namespace {

using test::ErrorMessage;
using test::TempDir;

std::size_t At(const char* name) { return static_cast<std::size_t>(EditableParameterIndex(name)); }

// A run's trace, made with a fixed seed for its random inputs.
std::string Traced(Simulation& sim, RunControl& run, std::int32_t steps) {
  std::string trace;
  // AfterStep is given the number of steps done, so the step just computed is one less.
  run.AfterStep = [&](std::int32_t shown) { AppendTraceLine(trace, shown - 1, sim.TheNeuron); };
  sim.Stim.Random.FixSeed(11);
  run.Start(steps);
  sim.Stim.Random.FixSeed(std::nullopt);
  // The callback refers to the local trace and must be cleared before this function returns.
  run.AfterStep = nullptr;
  return trace;
}

class OpenSimulationTest : public ::testing::Test {
 protected:
  OpenSimulationTest() : run(sim), other(otherSim) {
    sim.Stim.SetRow(6, {{0, 0, 25}});  // input 7 is not trained
    // A random row makes the trace depend on the seed and on the saved bounds.
    sim.Stim.SetRow(2, {{1, 20, 120}});
    ParameterValues v = DefaultParameterValues();
    v[At("LSW")] = 0.4;
    v[At("CaMT")] = -70;
    v[At("EPSPd")] = 6;
    ApplyParameterValues(sim.TheNeuron, v);
  }
  TempDir base;
  Simulation sim;
  RunControl run;
  Simulation otherSim;
  RunControl other;
};

TEST_F(OpenSimulationTest, AReopenedSimulationRunsAsTheSavedOneRan) {
  const std::string first = Traced(sim, run, 1500);
  const std::string dir = SaveAsNewDatabase(sim, base.path(), "seven at 25 Hz", false);

  Traced(otherSim, other, 700);  // the program was in the middle of something else
  // Switched on so that the open can be seen to switch it off.
  otherSim.Save.SaveEnabled = true;
  const SavedSimulation saved = OpenSimulation(otherSim, other, dir);
  EXPECT_EQ(saved.Description, "seven at 25 Hz");
  EXPECT_TRUE(other.Fresh());
  EXPECT_EQ(other.CurrentStep(), 0);
  EXPECT_FALSE(otherSim.Save.SaveEnabled);
  EXPECT_TRUE(otherSim.TheNeuron.SpikeTimes.empty());
  EXPECT_EQ(otherSim.Stim.FreqTab(), sim.Stim.FreqTab());
  EXPECT_EQ(ParameterValuesOf(otherSim.TheNeuron), ParameterValuesOf(sim.TheNeuron));
  // Equal parameters could still go with a kernel left from before the open, so the kernel is
  // compared as well.
  EXPECT_EQ(otherSim.TheNeuron.ExKernel, sim.TheNeuron.ExKernel);

  EXPECT_EQ(Traced(otherSim, other, 1500), first);
}

TEST_F(OpenSimulationTest, AFaultChangesNothing) {
  // These steps give the target spikes and a step count that a half-done open would disturb.
  Traced(otherSim, other, 300);
  const std::string dir = SaveAsNewDatabase(sim, base.path(), "", false);
  std::filesystem::remove(dir + "initial.txt");
  const TFreqTab schedule = otherSim.Stim.FreqTab();
  const ParameterValues values = ParameterValuesOf(otherSim.TheNeuron);
  const auto spikes = otherSim.TheNeuron.SpikeTimes;
  EXPECT_EQ(ErrorMessage([&] { OpenSimulation(otherSim, other, dir); }),
            dir + "initial.txt: the file cannot be read");
  EXPECT_EQ(otherSim.Stim.FreqTab(), schedule);
  EXPECT_EQ(ParameterValuesOf(otherSim.TheNeuron), values);
  EXPECT_EQ(other.CurrentStep(), 300);
  EXPECT_EQ(otherSim.TheNeuron.SpikeTimes, spikes);
}

}  // namespace
}  // namespace vandrel
