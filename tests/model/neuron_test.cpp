/*
 * Drives a single model cell one step at a time and compares its potentials, counters and spike
 * record with values worked out by hand. A spike flag makes StepNeuron add a kernel to that
 * input's delay line; the step reads sample 0, and the line then moves on by one sample. Expected
 * potentials are therefore mostly the rest of -80 plus weight times kernel sample. Some tests
 * write delay lines, flags or counters directly to reach a state without a long run-up. The cell
 * must go through InitNeuron before its first step.
 */
#include "model/neuron.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/assertion.h"

namespace vandrel {
namespace {

class NeuronTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so nothing carries over between them. Passing
  // true also loads the default parameters, whereas false keeps those already in the record.
  void SetUp() override { InitNeuron(n, true); }

  // Runs one step with the given excitatory (1..13) and inhibitory (1..3) spikes.
  void Step(std::vector<int> ex = {}, std::vector<int> inh = {}) {
    // StepNeuron leaves the flags set, so without this clearing an earlier spike would be counted
    // again in every later step.
    std::fill(n.InEx.begin(), n.InEx.end(), 0);
    std::fill(n.InInh.begin(), n.InInh.end(), 0);
    for (int i : ex) n.InEx[i] = 1;
    for (int j : inh) n.InInh[j] = 1;
    StepNeuron(n);
  }

  // A delay line that makes the next step fire: input 13 weighs 1 on the soma.
  void PrimeFiring() {
    // Sample 0 is what the next step reads: a rise of 30 times weight 1 lifts the soma from -80 to
    // exactly the threshold of -50. This needs the other lines at rest and a cell that is not
    // refractory.
    n.ExTab[13][0] = -50.0f;
  }

  TNeuron n;
};

TEST_F(NeuronTest, DefaultsAndRestingState) {
  EXPECT_EQ(n.NPos, 16);
  EXPECT_EQ(n.EPSPd, 5.0);
  EXPECT_EQ(n.IPSPd, -2.5);
  // Positions count from 1, so 16 of them need 17 elements, with element 0 unused.
  EXPECT_EQ(n.MemVol.size(), 17u);
  EXPECT_EQ(n.SpinePot.size(), 17u);
  for (int i = 1; i <= 13; ++i)
    for (int s = 0; s < 33; ++s) {
      ASSERT_EQ(n.ExTab[i][s], -80.0f);
      ASSERT_EQ(n.MexTab[i][s], -80.0f);
    }
  for (int j = 1; j <= 3; ++j)
    for (int s = 0; s < 33; ++s) ASSERT_EQ(n.InhTab[j][s], -80.0f);
  EXPECT_EQ(n.ExKernel[6], 5.0f);
  EXPECT_EQ(n.MexKernel[6], 1.0f);
  EXPECT_EQ(n.InhKernel[6], -2.5f);
  for (int s = 26; s <= 32; ++s) EXPECT_EQ(n.InhKernel[s], 0.0f) << s;
  EXPECT_TRUE(n.SpikeTimes.empty());
}

TEST_F(NeuronTest, KernelShapes) {
  const float ex[] = {0, 0, 0, 1.25f, 2.5f, 3.75f, 5.0f};
  for (int s = 0; s <= 6; ++s) EXPECT_EQ(n.ExKernel[s], ex[s]) << s;
  // From the peak at sample 6 the kernel falls in 26 equal parts and reaches 0 at sample 32;
  // sample 7 is 5 * 25 / 26, about 4.808.
  EXPECT_EQ(n.ExKernel[7], static_cast<float>(5.0 / 26 * 25));
  EXPECT_EQ(n.ExKernel[31], static_cast<float>(5.0 / 26 * 1));
  EXPECT_EQ(n.ExKernel[32], 0.0f);
  EXPECT_EQ(n.MexKernel[7], static_cast<float>(5.0 / 130 * 25));
  EXPECT_EQ(n.InhKernel[7], -2.375f);
  EXPECT_EQ(n.InhKernel[25], -0.125f);
}

TEST_F(NeuronTest, Weights) {
  struct Case { int a, b; float w; };
  // Towards higher positions the weight drops by 0.8 / 15 per position, so 1 to 16 leaves 0.2.
  // Towards lower ones it drops by 0.25 and stops at 0: 16 to 1 would otherwise give -2.75.
  const Case cases[] = {
      {5, 5, 1.0f},  {1, 16, static_cast<float>(1 - 0.8 / 15 * 15)}, {1, 2, static_cast<float>(1 - 0.8 / 15)},
      {13, 12, 0.75f}, {13, 11, 0.5f}, {13, 10, 0.25f}, {13, 9, 0.0f}, {16, 1, 0.0f}};
  for (const Case& c : cases) EXPECT_EQ(DendriteWeight(n, c.a, c.b), c.w) << c.a << "->" << c.b;
  EXPECT_EQ(SomaWeight(n, 1), 0.2f);
  EXPECT_EQ(SomaWeight(n, 13), 1.0f);
  EXPECT_EQ(SomaWeight(n, 7), static_cast<float>(1 + 0.8 / 12 * -6));
}

TEST_F(NeuronTest, RestingCellStaysAtRest) {
  for (int k = 0; k < 50; ++k) {
    Step();
    ASSERT_EQ(n.SomaPot, -80.0f);
    for (int p = 1; p <= 16; ++p) ASSERT_EQ(n.SpinePot[p], -80.0f);
    ASSERT_EQ(n.Fired, 0);
    ASSERT_EQ(n.Hyper, 0);
  }
  EXPECT_EQ(n.SpikeClock, 50);
  // At rest the exponential term is exp(0) = 1, which the subtracted 1 cancels, so no memory
  // builds up.
  for (int i = 1; i <= 13; ++i) EXPECT_EQ(n.MemVol[i], 0.0);
}

TEST_F(NeuronTest, SingleSpikeOnNearestInputTracesTheKernel) {
  std::vector<float> soma, spine12, spine9, spine16;
  Step({13});
  soma.push_back(n.SomaPot);
  for (int k = 1; k <= 40; ++k) {
    Step();
    soma.push_back(n.SomaPot);
    spine12.push_back(n.SpinePot[12]);
    spine9.push_back(n.SpinePot[9]);
    spine16.push_back(n.SpinePot[16]);
  }
  // Soma weight 1 shows the kernel unscaled. Its first three samples are 0, so the spike becomes
  // visible only three steps after it arrives.
  const float expected[] = {-80, -80, -80, -78.75f, -77.5f, -76.25f, -75.0f};
  for (int k = 0; k <= 6; ++k) EXPECT_EQ(soma[k], expected[k]) << k;
  EXPECT_NEAR(soma[7], -75.1923, 1e-4);
  EXPECT_NEAR(soma[31], -79.8077, 1e-4);
  for (int k = 32; k <= 40; ++k) EXPECT_EQ(soma[k], -80.0f) << k;
  // One position down weighs 0.75, and 0.75 * 5 = 3.75 above rest. Spine 9 is four positions down
  // and weighs 0; spine 16 is three up and weighs 0.84, a rise of 4.2.
  EXPECT_EQ(*std::max_element(spine12.begin(), spine12.end()), -76.25f);
  for (float v : spine9) EXPECT_EQ(v, -80.0f);
  EXPECT_FLOAT_EQ(*std::max_element(spine16.begin(), spine16.end()), -75.8f);
}

TEST_F(NeuronTest, FarthestInputPeaksAtAFifth) {
  float peak = -100;
  Step({1});
  for (int k = 0; k < 40; ++k) {
    Step();
    peak = std::max(peak, n.SomaPot);
  }
  // Input 1 has soma weight 0.2, so the kernel peak of 5 arrives as 1.
  EXPECT_EQ(peak, -79.0f);
}

TEST_F(NeuronTest, ThresholdFiresOnEqualityAndRefractoryFollows) {
  PrimeFiring();
  n.ExTab[13][1] = -60.0f;  // would show at t + 1 if the line survived the firing
  Step();
  ASSERT_EQ(n.SomaPot, -50.0f);
  EXPECT_EQ(n.Fired, 1);
  EXPECT_EQ(n.Refrak, 3);
  for (int s = 0; s < 33; ++s) EXPECT_EQ(n.ExTab[13][s], -80.0f);

  Step({13});  // t + 1: keeps the firing value, the spike is lost
  EXPECT_EQ(n.SomaPot, -50.0f);
  EXPECT_EQ(n.Fired, 0);
  Step({13});  // t + 2
  // The second refractory step puts the soma back to rest; the first only counts down, which is
  // why the firing value was still there at t + 1.
  EXPECT_EQ(n.SomaPot, -80.0f);
  Step({13});  // t + 3
  EXPECT_EQ(n.SomaPot, -80.0f);
  EXPECT_EQ(n.Refrak, 0);
  for (int s = 0; s < 33; ++s) ASSERT_EQ(n.ExTab[13][s], -80.0f);
  Step();  // t + 4 computed again
  EXPECT_EQ(n.SomaPot, -80.0f);
  EXPECT_EQ(n.SpikeClock, 4);  // the firing step does not count
}

TEST_F(NeuronTest, JustBelowThresholdDoesNotFire) {
  // The largest float below -50 shows that the threshold comparison has no tolerance.
  n.ExTab[13][0] = std::nextafter(-50.0f, -100.0f);
  Step();
  EXPECT_EQ(n.Fired, 0);
}

TEST_F(NeuronTest, SpikeTimesAndIntervals) {
  for (int step = 0; step <= 60; ++step) {
    if (step == 10 || step == 30 || step == 60) PrimeFiring();
    Step();
    // Intervals are filled in only from the third spike on, and this is the second.
    if (step == 30) {
      EXPECT_EQ(n.LastISI, 0);
      EXPECT_EQ(n.PrevISI, 0);
    }
  }
  // A firing step does not advance the clock, so each earlier spike makes later times one smaller:
  // step 30 is recorded as 29 and step 60 as 58.
  EXPECT_EQ(n.SpikeTimes, (std::vector<std::uint16_t>{10, 29, 58}));
  EXPECT_EQ(n.LastISI, 29);
  EXPECT_EQ(n.PrevISI, 19);
}

TEST_F(NeuronTest, SpikeClockWrapsInSixteenBits) {
  n.SpikeClock = 65530;
  for (int step = 0; step < 40; ++step) {
    if (step == 0 || step == 10 || step == 30) PrimeFiring();
    Step();
  }
  // The first firing leaves the clock at 65530; nine counted steps later it stands at 65539,
  // stored as 3. Subtracting in sixteen bits still gives the true interval of 9.
  EXPECT_EQ(n.SpikeTimes, (std::vector<std::uint16_t>{65530, 3, 22}));
  EXPECT_EQ(n.PrevISI, 9);
  EXPECT_EQ(n.LastISI, 19);
}

TEST_F(NeuronTest, LtpValue) {
  EXPECT_EQ(LTPValue(n, 3), 1.0f);
  n.MemVol[3] = 9;
  // The gain grows by one sixth for each tenfold increase of MemVol + 1, here 1 + 1/6.
  EXPECT_NEAR(LTPValue(n, 3), 1.1667, 1e-4);
}

TEST_F(NeuronTest, MemoryTrainsOnlyFromADepolarisedSpine) {
  Step({5});  // lone spike on a resting cell
  for (int k = 0; k < 40; ++k) Step();
  EXPECT_EQ(n.MemVol[5], 0.0);

  n.CaFlag[5] = 1;  // as if the spine was at or above CaMT in the previous step
  Step({5});
  std::vector<double> vol;
  for (int k = 1; k <= 40; ++k) {
    Step();
    // Element k - 1 belongs to step k, so vol[5] - vol[4] is the gain of the step reading memory
    // sample 6: exp(10), about 22026, less the fixed 1 and the drain of 1.
    vol.push_back(n.MemVol[5]);
  }
  // Grows while the memory row is above rest: about 22025 a step at its 1 mV peak.
  EXPECT_GT(vol[5] - vol[4], 22000.0);
  EXPECT_LT(vol[5] - vol[4], 22100.0);
  // Then drains by exactly one per step.
  EXPECT_EQ(vol[35] - vol[36], 1.0);
  EXPECT_EQ(vol[38] - vol[39], 1.0);
}

TEST_F(NeuronTest, SmallMemoryDoesNotDrainAndRefractoryStepsDoNotDrain) {
  n.MemVol[2] = 0.5;
  n.MemVol[3] = 100;
  for (int k = 0; k < 10; ++k) Step();
  // The drain applies only above 1, so 0.5 stays while 100 loses one per step.
  EXPECT_EQ(n.MemVol[2], 0.5);
  EXPECT_EQ(n.MemVol[3], 90.0);
  PrimeFiring();
  Step();  // fires: memory step still runs in the firing step
  const double afterFiring = n.MemVol[3];
  Step();
  Step();
  Step();  // three refractory steps
  EXPECT_EQ(n.MemVol[3], afterFiring);
}

TEST_F(NeuronTest, InhibitionSlowsDownWhileHyperpolarized) {
  const KernelRow k = n.InhKernel;
  std::vector<float> soma;
  Step({}, {1});
  soma.push_back(n.SomaPot);
  EXPECT_EQ(n.InhRun[1], 6);
  for (int s = 1; s <= 45; ++s) {
    Step();
    soma.push_back(n.SomaPot);
  }
  // Full speed while not hyperpolarized and for the 6 InhRun steps, then one
  // sample every SleepC = 15 steps.
  for (int s = 0; s <= 10; ++s) EXPECT_EQ(soma[s], static_cast<float>(-80.0 + k[s])) << s;
  // Sample 3 is the first below rest, so steps 4 to 9 use up the six InhRun steps. Sample 10 is
  // then held for steps 10 to 24, sample 11 for 25 to 39, and sample 12 follows at 40.
  EXPECT_EQ(soma[24], static_cast<float>(-80.0 + k[10]));
  EXPECT_EQ(soma[25], static_cast<float>(-80.0 + k[11]));
  EXPECT_EQ(soma[39], static_cast<float>(-80.0 + k[11]));
  EXPECT_EQ(soma[40], static_cast<float>(-80.0 + k[12]));
}

TEST_F(NeuronTest, InhRunIsSetWithoutHyperpolarization) {
  n.InhRun[2] = 0;
  Step({}, {2});
  EXPECT_EQ(n.InhRun[2], 6);
  Step();  // the step began at rest: no count-down
  EXPECT_EQ(n.InhRun[2], 6);
}

TEST_F(NeuronTest, SomaNeverBelowKep) {
  for (int k = 0; k < 60; ++k) {
    Step({}, {1, 2, 3});
    // Three inhibitory spikes per step pile up far below this value, so the floor has to cut the
    // sum off.
    ASSERT_GE(n.SomaPot, -90.0f);
  }
}

TEST_F(NeuronTest, FlagsStayAfterTheStep) {
  // Calls StepNeuron directly because the Step helper would clear the flags under test.
  n.InEx[4] = 1;
  StepNeuron(n);
  EXPECT_EQ(n.InEx[4], 1);
  StepNeuron(n);  // counts as a second spike
  for (int k = 0; k < 4; ++k) {
    n.InEx[4] = 0;
    StepNeuron(n);
  }
  // Two kernels one step apart: sample 3 of the first plus sample 2 of the second.
  EXPECT_GT(n.ExTab[4][0], -80.0f);
}

TEST_F(NeuronTest, ElementZeroIsNeverWritten) {
  for (int k = 0; k < 300; ++k) Step({1, 4, 7, 8, 9, 12, 13}, {k % 2 ? 1 : 3});
  EXPECT_EQ(n.MemVol[0], 0.0);
  // Zero rather than -80 is telling: even a write of the resting potential to the unused element
  // would show.
  EXPECT_EQ(n.SpinePot[0], 0.0f);
  EXPECT_EQ(n.CaFlag[0], 0);
  EXPECT_EQ(n.InhRun[0], 0);
  EXPECT_EQ(n.InhSleep[0], 0);
  for (int s = 0; s < 33; ++s) {
    ASSERT_EQ(n.ExTab[0][s], 0.0f);
    ASSERT_EQ(n.MexTab[0][s], 0.0f);
    ASSERT_EQ(n.InhTab[0][s], 0.0f);
  }
  // Positions 14 to 16 belong to the inhibitory inputs, which keep no memory.
  for (int p = 14; p <= 16; ++p) EXPECT_EQ(n.MemVol[p], 0.0);
}

TEST_F(NeuronTest, NewKeepsParametersAndResetStateKeepsSpikes) {
  PrimeFiring();
  Step();
  n.MemVol[3] = 50;
  ResetState(n);
  EXPECT_EQ(n.SpikeTimes.size(), 1u);
  EXPECT_EQ(n.MemVol[3], 0.0);
  const int clock = n.SpikeClock;
  ResetState(n);
  EXPECT_EQ(n.SpikeClock, clock);

  // New: InitNeuron without defaults on the record as the run left it.
  n.CaMT = -61;  // a parameter that New must not touch
  // These values differ from what initialisation gives, so anything left over from the run would
  // be noticed.
  n.SpinePot[4] = -70;
  n.InhRun[2] = 5;
  n.CaFlag[3] = 1;
  n.InEx[5] = 1;
  n.MexTab[2][7] = -79;
  InitNeuron(n, false);
  EXPECT_EQ(n.CaMT, -61);
  EXPECT_EQ(n.SpinePot[4], 0.0f) << "nothing of the run before stays";
  EXPECT_EQ(n.InhRun[2], 0);
  EXPECT_EQ(n.CaFlag[3], 0);
  EXPECT_EQ(n.InEx[5], 0);
  EXPECT_EQ(n.MexTab[2][7], -80.0f);
  EXPECT_EQ(n.NE, 13);
  EXPECT_EQ(n.ExKernel[6], 5.0f);
  EXPECT_TRUE(n.SpikeTimes.empty());
  EXPECT_EQ(n.SpikeClock, 0);
  EXPECT_EQ(n.ExTab[1][0], -80.0f);
}

// Internal preconditions stop the program where they are checked (the tests
// are built with the checks on).
TEST_F(NeuronTest, BrokenPreconditionsAreCaught) {
  // With the checks compiled out nothing would stop the calls below, and they would go on with
  // invalid indexes.
  if (!VANDREL_ASSERTIONS_ON) GTEST_SKIP() << "built without assertions";
  struct Case {
    const char* what;
    std::function<void(TNeuron&)> call;
  };
  const Case cases[] = {
      {"input 0", [](TNeuron& m) { LTPValue(m, 0); }},
      {"input past MemVol", [](TNeuron& m) { LTPValue(m, 17); }},
      {"soma weight of an inhibitory input", [](TNeuron& m) { SomaWeight(m, 14); }},
      {"dendrite weight from position 17", [](TNeuron& m) { DendriteWeight(m, 17, 1); }},
      {"dendrite weight on spine 0", [](TNeuron& m) { DendriteWeight(m, 1, 0); }},
      {"memory of an inhibitory input", [](TNeuron& m) { UpdateMemVol(m, 14); }},
      {"step before InitNeuron", [](TNeuron&) { TNeuron fresh; StepNeuron(fresh); }},
      {"step with arrays of another shape", [](TNeuron& m) { m.NE = 14; StepNeuron(m); }},
      {"delay line sample 33", [](TNeuron& m) { m.ExTab[1][33] = 0; }},
      {"delay line past the table", [](TNeuron& m) { m.MexTab[14][0] = 0; }},
  };
  // Each call runs in a child process that is expected to die, so changes such as NE = 14 do not
  // reach the cell used by the next case.
  for (const Case& c : cases) EXPECT_DEATH(c.call(n), "assertion failed") << c.what;
}

}  // namespace
}  // namespace vandrel
