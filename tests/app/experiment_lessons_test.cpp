// Every experiment of the library does what its lesson tells the class to
// expect, run as the program runs it (Experiments menu, --experiment): the
// lesson's steps from step 0, random inputs over several seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "test_support.h"
#include "app/experiment_library.h"
#include "app/save_commands.h"
#include "model/neuron.h"
#include "platform/executable_path.h"

namespace vandrel {
namespace {

// What a lesson looks at, step by step.
struct Recording {
  std::vector<std::int32_t> firings;             // the steps that fired
  std::vector<float> soma;                       // SomaPot after each step
  std::vector<std::array<float, 17>> spine;      // SpinePot[0..16] after each step
  std::vector<std::array<float, 14>> ltp;        // LTPValue(1..13) after each step
  std::vector<std::array<double, 14>> memVol;    // MemVol[1..13] after each step
  // Half-open range: a firing at `to` belongs to the next window, so windows laid end to end count
  // no firing twice.
  std::int32_t FiringsIn(std::int32_t from, std::int32_t to) const {
    return static_cast<std::int32_t>(std::count_if(firings.begin(), firings.end(),
                                                   [&](std::int32_t s) { return s >= from && s < to; }));
  }
  // The distinct gaps between successive firings, smallest first. With fewer than two firings the
  // set is empty, so a caller that dereferences begin() relies on the cell having fired twice.
  std::set<std::int32_t> Intervals() const {
    std::set<std::int32_t> d;
    for (std::size_t i = 1; i < firings.size(); ++i) d.insert(firings[i] - firings[i - 1]);
    return d;
  }
};

// Looked up once, on the first call, and kept for the later tests of the process.
const std::string& Library() {
  static const std::string dir = FindExperimentsDirectory(ExecutablePath());
  return dir;
}

// Runs the named lesson from its saved state in a simulation of its own, so two recordings in one
// test share no state. The seed matters to lessons with random inputs.
Recording RunExperiment(const std::string& name, std::uint64_t seed = 1) {
  Simulation sim(seed);
  RunControl run(sim);
  const Experiment e = FindExperiment(Library(), name);
  StartFromExperiment(sim, run, e);
  Recording r;
  // The hook gets the number of steps done, one more than the step just simulated. Each call
  // appends one entry to each state vector, so index n holds the state after step n: soma[106] is
  // the soma after step 106.
  run.AfterStep = [&](std::int32_t shown) {
    const TNeuron& n = sim.TheNeuron;
    if (n.Fired) r.firings.push_back(shown - 1);
    r.soma.push_back(n.SomaPot);
    std::array<float, 17> spine{};
    std::copy_n(n.SpinePot.begin(), 17, spine.begin());
    r.spine.push_back(spine);
    std::array<float, 14> ltp{};
    std::array<double, 14> mem{};
    // Slot 0 stays zero, so that a subscript is the input's own number, 1 to 13.
    for (int i = 1; i <= 13; ++i) {
      ltp[static_cast<std::size_t>(i)] = LTPValue(n, i);
      mem[static_cast<std::size_t>(i)] = n.MemVol[static_cast<std::size_t>(i)];
    }
    r.ltp.push_back(ltp);
    r.memVol.push_back(mem);
  };
  run.Start(e.Steps);
  // A run that paused early would leave the recording short, and the tests would read the wrong
  // step as the end.
  EXPECT_EQ(run.CurrentStep(), e.Steps) << name;
  return r;
}

// Needs at least one recorded step, since back() of an empty vector is undefined.
float LtpAtEnd(const Recording& r, int input) { return r.ltp.back()[static_cast<std::size_t>(input)]; }

TEST(ExperimentLibrary, IsFoundFromTheTestsAndListsEveryLessonWithItsSteps) {
  const std::vector<Experiment> all = ListExperiments(Library());
  // An ASSERT, because front() below needs a list that is not empty.
  ASSERT_GE(all.size(), 8u);
  EXPECT_EQ(all.front().Name, "ltp-demonstration") << "the default comes first";
  for (const Experiment& e : all) {
    EXPECT_FALSE(e.Title.empty()) << e.Name;
    EXPECT_GT(e.Steps, 0) << e.Name;
    for (const char* part : {"**Look at**", "**Expect**", "**Question**"})
      EXPECT_NE(e.Lesson.find(part), std::string::npos) << e.Name << " lacks " << part;
  }
}

// The saved simulations are exactly what a save writes of them: reopened and
// saved again, their schedule and parameters come out byte for byte.
TEST(ExperimentLibrary, EverySavedSimulationIsWhatASaveWrites) {
  for (const Experiment& e : ListExperiments(Library())) {
    Simulation sim;
    RunControl run(sim);
    const SavedSimulation saved = StartFromExperiment(sim, run, e);
    test::TempDir base;
    // The path returned is joined to the file names as it stands, so it has to end in a separator,
    // as e.Directory does.
    const std::string dir = SaveAsNewDatabase(sim, base.path(), saved.Description, false);
    for (const char* file : {"frequencies.txt", "initial.txt"})
      EXPECT_EQ(test::ReadFile(dir + file), test::ReadFile(e.Directory + file)) << e.Name << " " << file;
    EXPECT_FALSE(saved.Description.empty()) << e.Name;
  }
}

TEST(ExperimentLessons, TheLtpDemonstrationTrainsInputs7To9AndTheirProximalNeighbours) {
  const Recording r = RunExperiment("ltp-demonstration");
  for (int i = 7; i <= 9; ++i) EXPECT_GT(LtpAtEnd(r, i), 2.0f) << i;
  for (int i : {6, 10, 11, 12, 13}) EXPECT_GT(LtpAtEnd(r, i), 1.75f) << i;
  // Exactly 1 is the value of an input that was not trained, hence EXPECT_EQ on floats here.
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(LtpAtEnd(r, i), 1.0f) << i;
  EXPECT_EQ(r.firings.size(), 14u);
}

TEST(ExperimentLessons, OnlyTheFastTrainingLeavesAMemory) {
  const Recording r = RunExperiment("frequency-dependence");
  for (int i = 7; i <= 9; ++i) {
    // The state after step 2399, the last before step 2400: the slow training has left the value
    // at exactly 1, so the gain found at the end came later.
    EXPECT_EQ(r.ltp[2399][static_cast<std::size_t>(i)], 1.0f) << "input " << i << " after 40 Hz";
    EXPECT_GT(LtpAtEnd(r, i), 2.0f) << "input " << i << " after 100 Hz";
  }
}

TEST(ExperimentLessons, Input8TrainedAloneGainsLessThanWithItsNeighbours) {
  const Recording alone = RunExperiment("cooperativity");
  const Recording together = RunExperiment("ltp-demonstration");
  EXPECT_GT(LtpAtEnd(alone, 8), 1.5f);
  // Asks for a clear gap, not a mere difference: if input 8 ends at 2.1 with its neighbours, it
  // must stay below 1.9 alone.
  EXPECT_LT(LtpAtEnd(alone, 8) + 0.2f, LtpAtEnd(together, 8));
  for (int i = 1; i <= 13; ++i) {
    if (i == 8) continue;
    EXPECT_EQ(LtpAtEnd(alone, i), 1.0f) << "alone, input 8 trains no other input: " << i;
  }
  EXPECT_EQ(alone.firings.size(), 5u);
}

TEST(ExperimentLessons, InhibitionDuringTrainingLowersTheFiringsButNotTheMemory) {
  const Recording inhibited = RunExperiment("inhibition-during-training");
  const Recording demo = RunExperiment("ltp-demonstration");
  // Steps 800 to 1599. The demonstration fires 14 times in all, 9 of them in this window, against
  // 5 here.
  EXPECT_EQ(inhibited.FiringsIn(800, 1600), 5);
  EXPECT_EQ(demo.FiringsIn(800, 1600), 9);
  for (int i = 7; i <= 9; ++i) EXPECT_GE(LtpAtEnd(inhibited, i), LtpAtEnd(demo, i)) << i;
}

TEST(ExperimentLessons, TheCellStopsFollowingItsInputsAbove200Hz) {
  const Recording r = RunExperiment("refractoriness");
  // Firings expected in each second of 2000 steps: k = 2 covers steps 4000 to 5999 and expects
  // 100. The fifth second brings no more than the fourth.
  const std::array<std::int32_t, 6> perSecond{25, 50, 100, 200, 200, 250};
  for (std::size_t k = 0; k < perSecond.size(); ++k) {
    const auto from = static_cast<std::int32_t>(k) * 2000;
    EXPECT_EQ(r.FiringsIn(from, from + 2000), perSecond[k]) << "second " << k + 1;
  }
  // The set is ordered, so its first element is the shortest gap: 7 occurs and nothing below it
  // does.
  EXPECT_EQ(*r.Intervals().begin(), 7) << "never closer than 7 steps";
}

TEST(ExperimentLessons, ASingleEpspRisesForThreeMillisecondsAndFallsWithDistance) {
  const Recording r = RunExperiment("single-epsp");
  // Input 1 at step 100: nothing for 3 steps, the peak 6 steps later, rest
  // again 32 steps after the spike; weight 0.2 at the soma.
  for (std::int32_t s : {100, 101, 102, 132}) EXPECT_EQ(r.soma[static_cast<std::size_t>(s)], -80.0f) << s;
  // The window ends before input 13 spikes at step 200, so the peak is input 1's alone.
  EXPECT_EQ(*std::max_element(r.soma.begin() + 100, r.soma.begin() + 200), -79.0f);
  EXPECT_EQ(r.soma[106], -79.0f);
  // The spine rises 5 above the rest of -80 and the soma 1, which is 5 times the weight 0.2.
  EXPECT_EQ(r.spine[106][1], -75.0f);
  // Input 13 at step 200: the soma to -75, the spines farther out less.
  EXPECT_EQ(r.soma[206], -75.0f);
  // From spine 13 outward to spine 9, each loses another 1.25 of the rise: 5, 3.75, 2.5, 1.25, 0.
  const std::array<float, 5> outward{-75.0f, -76.25f, -77.5f, -78.75f, -80.0f};
  for (std::size_t k = 0; k < outward.size(); ++k)
    EXPECT_FLOAT_EQ(r.spine[206][13 - k], outward[k]) << "spine " << 13 - k;
  EXPECT_TRUE(r.firings.empty());
}

TEST(ExperimentLessons, PeriodicInputsFireTheCellRegularlyAndTrainNothing) {
  const Recording r = RunExperiment("periodic-inputs");
  EXPECT_EQ(r.firings.size(), 400u);
  // A single firing missed or shifted would add a second value to the set.
  EXPECT_EQ(r.Intervals(), (std::set<std::int32_t>{50})) << "one point in the phase chart";
  for (int i = 1; i <= 13; ++i) EXPECT_EQ(LtpAtEnd(r, i), 1.0f) << i;
  // The class reads the interval off the phase chart's axis: the lesson
  // must name the one the chart shows.
  const std::string lesson = FindExperiment(Library(), "periodic-inputs").Lesson;
  // Built from the measured interval, so the lesson's text fails the test if the simulation's
  // interval moves away from it.
  const std::string named = "every interval is " + std::to_string(*r.Intervals().begin()) + " steps";
  EXPECT_NE(lesson.find(named), std::string::npos) << lesson;
}

TEST(ExperimentLessons, RandomInputsAtTheSameRateScatterTheIntervalsAndTrainTheMemory) {
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    const Recording r = RunExperiment("random-inputs", seed);
    // Bounds, not an exact count, because the firings depend on the seed.
    EXPECT_GT(r.firings.size(), 420u) << "seed " << seed;
    EXPECT_LT(r.firings.size(), 480u) << "seed " << seed;
    EXPECT_GT(r.Intervals().size(), 50u) << "seed " << seed;
    // Trained from input 3 on; the far end (inputs 1 and 2) less, or not.
    for (int i = 3; i <= 13; ++i) {
      EXPECT_GT(LtpAtEnd(r, i), 2.0f) << "seed " << seed << ", input " << i;
      EXPECT_LT(LtpAtEnd(r, i), 2.3f) << "seed " << seed << ", input " << i;
    }
    // Measured against input 3 of the same run; equality is allowed.
    for (int i = 1; i <= 2; ++i) EXPECT_LE(LtpAtEnd(r, i), LtpAtEnd(r, 3)) << "seed " << seed << ", input " << i;
  }
}

TEST(ExperimentLessons, TheMemoryOfAShortTrainingCountsDownAndEnds) {
  const Recording r = RunExperiment("memory-duration");
  for (int i = 7; i <= 9; ++i) {
    const auto at = [&](std::size_t step) { return r.memVol[step][static_cast<std::size_t>(i)]; };
    EXPECT_GT(at(1000), 70000.0) << i;
    EXPECT_LT(at(1000), 72000.0) << i;
    EXPECT_EQ(at(1000) - at(1001), 1.0) << "one step less per step: " << i;
    // Two neighbouring steps pin the end of the memory to one step: above 1 after step 73362, no
    // longer after 73363.
    EXPECT_GT(at(73362), 1.0) << i;
    EXPECT_LE(at(73363), 1.0) << i;
    const auto ltp = [&](std::size_t step) { return r.ltp[step][static_cast<std::size_t>(i)]; };
    EXPECT_NEAR(ltp(1000), 1.81f, 0.01f) << i;
    EXPECT_NEAR(ltp(40000), 1.75f, 0.01f) << i;
    EXPECT_NEAR(ltp(70000), 1.59f, 0.01f) << i;
    // Close to the untrained 1 but not required to equal it. The subscript is unchecked, so the
    // lesson must run at least 80000 steps.
    EXPECT_LT(ltp(79999), 1.06f) << i;
  }
}

}  // namespace
}  // namespace vandrel
