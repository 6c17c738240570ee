#include "model/stimulus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include <set>
#include <vector>

#include "model/random.h"

namespace vandrel {
namespace {

TEST(ExtGen, IntervalAndAnchor) {
  struct Case { std::int32_t freq, phase, interval, anchor; };
  const Case cases[] = {
      {100, 800, 20, 160}, {30, 850, 66, 561}, {25, 0, 80, 0}, {15, 0, 133, 0},
      {0, 500, 0, 0},      {2001, 0, 0, 0},    {2000, 7, 1, 0}, {-20, 50, -100, -50},
      // The product wraps in 32 bits instead of overflowing.
      {1, 2000000000, 2000, static_cast<std::int32_t>(static_cast<std::uint32_t>(2000ull * 2000000000ull)) / 100},
  };
  for (const Case& c : cases) {
    TExtGen g;
    SetExtGen(g, c.freq, c.phase);
    EXPECT_EQ(g.Interval, c.interval) << c.freq;
    EXPECT_EQ(g.Anchor, c.anchor) << c.freq;
    EXPECT_EQ(g.Freq, c.freq);
    EXPECT_EQ(g.Phase, c.phase);
  }
}

std::vector<int> FiringSteps(const TExtGen& g, int from, int to) {
  std::vector<int> steps;
  for (int n = from; n < to; ++n)
    if (ExtGenFires(g, n)) steps.push_back(n);
  return steps;
}

TEST(ExtGen, FiringPattern) {
  TExtGen g;
  SetExtGen(g, 30, 850);
  EXPECT_EQ(FiringSteps(g, 850, 1030), (std::vector<int>{891, 957, 1023}));
  SetExtGen(g, 0, 0);
  EXPECT_TRUE(FiringSteps(g, 0, 1000).empty());
  SetExtGen(g, -20, 0);  // a negative interval fires like its absolute value
  EXPECT_EQ(FiringSteps(g, 0, 250), (std::vector<int>{0, 100, 200}));
  SetExtGen(g, 2000, 0);  // interval 1: every step, no division trouble
  EXPECT_EQ(FiringSteps(g, -2, 2), (std::vector<int>{-2, -1, 0, 1}));
  TExtGen edge{1, 5, 0, 0};
  EXPECT_TRUE(ExtGenFires(edge, std::numeric_limits<std::int32_t>::min()));
}

class ScheduleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitNeuron(neuron, true);
    BuildDefaultSchedule(stim, neuron);
    ApplyInitialSchedule(stim);
  }
  // Steps below `to` on which the given 0-based input fires.
  std::vector<int> Run(int input, int to) {
    std::vector<int> steps;
    for (int n = 0; n < to; ++n) {
      InputSpikes(stim, neuron, n);
      const auto flag = input < 13 ? neuron.InEx[input + 1] : neuron.InInh[input - 13 + 1];
      if (flag) steps.push_back(n);
    }
    return steps;
  }
  TNeuron neuron;
  Stimulus stim;
};

TEST_F(ScheduleTest, DefaultRows) {
  ASSERT_EQ(stim.FreqTab().size(), 16u);
  EXPECT_EQ(stim.FreqTab()[6], (TFreqRow{{0, 0, 25}, {0, 800, 100}, {0, 1600, 25}}));
  const int freqs[] = {22, 22, 15, 15, 20, 20, 25, 25, 25, 15, 15, 15, 15, 8, 8, 22};
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(stim.FreqTab()[k][0], (TFreqItem{0, 0, freqs[k]})) << k;
    EXPECT_EQ(stim.FreqTab()[k].size(), (k >= 6 && k <= 8) ? 3u : 1u);
  }
  EXPECT_EQ(stim.RandGens()[0].MinInterval, 10);
  EXPECT_EQ(stim.RandGens()[0].MaxInterval, 200);
}

TEST_F(ScheduleTest, DefaultTrains) {
  std::vector<int> input1, input7, input14;
  for (int n = 0; n < 2000; n += 90) input1.push_back(n);
  for (int n = 0; n <= 720; n += 80) input7.push_back(n);
  for (int n = 800; n <= 1580; n += 20) input7.push_back(n);
  for (int n = 1600; n < 2000; n += 80) input7.push_back(n);
  for (int n = 0; n < 2000; n += 250) input14.push_back(n);
  EXPECT_EQ(Run(0, 2000), input1);
  SetUp();
  EXPECT_EQ(Run(6, 2000), input7);
  SetUp();
  EXPECT_EQ(Run(13, 2000), input14);
}

TEST_F(ScheduleTest, ReprogramsOnlyAtTheStepsOfItsEntries) {
  std::vector<int> changes;
  std::int32_t lastPhase = -1;
  for (int n = 0; n < 2000; ++n) {
    stim.SetExtGen(6, stim.ExtGens()[6].Freq, -1);  // marks whether this step reprogrammed
    InputSpikes(stim, neuron, n);
    if (stim.ExtGens()[6].Phase != -1) changes.push_back(n), lastPhase = stim.ExtGens()[6].Phase;
    for (int k : {0, 5, 9, 15}) ASSERT_EQ(stim.ExtGens()[k].Phase, 0);
  }
  EXPECT_EQ(changes, (std::vector<int>{0, 800, 1600}));
  EXPECT_EQ(lastPhase, 1600);
}

TEST_F(ScheduleTest, RowRules) {
  stim.SetRow(0, {{0, 500, 40}});  // one entry: starts at 40 Hz, never rescanned
  stim.SetRow(1, {{0, 0, 20}, {0, 10, 100}, {0, 10, 50}});  // same step twice: the first wins
  stim.SetRow(2, {{0, 0, 20}, {0, -5, 100}});  // a negative step never applies
  ApplyInitialSchedule(stim);
  for (int n = 0; n < 600; ++n) InputSpikes(stim, neuron, n);
  EXPECT_EQ(stim.ExtGens()[0].Interval, 50);
  EXPECT_EQ(stim.ExtGens()[1].Interval, 20);
  EXPECT_EQ(stim.ExtGens()[2].Interval, 100);
}

// Steps on which a random generator fires, consulted at every step from `from`.
std::vector<int> RandomSteps(TRandGen& g, int from, int to, RandomGenerator& random) {
  std::vector<int> steps;
  for (int n = from; n < to; ++n)
    if (RandGenFires(g, n, random)) steps.push_back(n);
  return steps;
}

std::set<int> Intervals(const std::vector<int>& steps) {
  std::set<int> d;
  for (std::size_t i = 1; i < steps.size(); ++i) d.insert(steps[i] - steps[i - 1]);
  return d;
}

TEST(RandGen, FreshGeneratorFiresAtZeroAndDrawsAtOne) {
  RandomGenerator random;
  random.FixSeed(7);
  TRandGen g;
  SetRandGen(g, 10, 200, random);
  EXPECT_EQ(g.MinInterval, 10);
  EXPECT_EQ(g.MaxInterval, 200);
  EXPECT_TRUE(RandGenFires(g, 0, random));
  EXPECT_FALSE(RandGenFires(g, 1, random));
  EXPECT_EQ(g.LastSpike, 0);
  const int next = g.NextInterval;
  EXPECT_GE(next, 10);
  EXPECT_LT(next, 200);
  std::vector<int> steps = RandomSteps(g, 2, 100000, random);
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps[0], next);
  const std::set<int> d = Intervals(steps);
  EXPECT_EQ(*d.begin(), 10);
  EXPECT_EQ(*d.rbegin(), 199);
}

TEST(RandGen, EqualFrequenciesGiveAFixedInterval) {
  RandomGenerator random;
  TRandGen g;
  SetRandGen(g, 20, 20, random);
  EXPECT_EQ(Intervals(RandomSteps(g, 0, 5000, random)), (std::set<int>{100}));
}

TEST(RandGen, ProgrammedMidRunRestartsAtTheCurrentStep) {
  RandomGenerator random;
  TRandGen g;
  SetRandGen(g, 20, 20, random);
  const std::vector<int> steps = RandomSteps(g, 1234, 1600, random);
  ASSERT_GE(steps.size(), 3u);
  EXPECT_EQ(steps[0], 1234);
  EXPECT_EQ(steps[1], 1334);
}

TEST(RandGen, KeepsFiringPastSixteenBitSteps) {
  RandomGenerator random;
  TRandGen g;
  SetRandGen(g, 40, 40, random);
  const std::vector<int> steps = RandomSteps(g, 0, 200000, random);
  EXPECT_EQ(steps.size(), 200000u / 50);
  EXPECT_EQ(Intervals(steps), (std::set<int>{50}));
}

TEST(RandGen, OddFrequencies) {
  RandomGenerator random;
  struct Case { std::int32_t low, high; int minInterval, maxInterval; };
  const Case cases[] = {
      {200, 10, 10, 200},   // low above high: the intervals are ordered
      {10, 5000, 2, 200},   // above 1000 Hz: the shortest realisable interval, 2 steps
      {-10, -200, 10, 200}, // negative frequencies count by their size
      {0, 100, 0, 0},       // a zero silences the input
      {100, 0, 0, 0},
  };
  for (const Case& c : cases) {
    TRandGen g;
    SetRandGen(g, c.low, c.high, random);
    EXPECT_EQ(g.MinInterval, c.minInterval) << c.low << "," << c.high;
    EXPECT_EQ(g.MaxInterval, c.maxInterval) << c.low << "," << c.high;
    const std::vector<int> steps = RandomSteps(g, 0, 3000, random);
    if (c.maxInterval == 0) {
      EXPECT_TRUE(steps.empty());
    } else {
      const std::set<int> d = Intervals(steps);
      ASSERT_FALSE(d.empty());
      EXPECT_GE(*d.begin(), c.minInterval);
      EXPECT_LT(*d.rbegin(), c.maxInterval == c.minInterval ? c.maxInterval + 1 : c.maxInterval);
    }
  }
  TRandGen fast;
  SetRandGen(fast, 2000, 2000, random);
  EXPECT_EQ(Intervals(RandomSteps(fast, 0, 100, random)), (std::set<int>{2}));
}

TEST_F(ScheduleTest, InputTurningRandomMidRunStartsFiring) {
  Run(3, 700);
  stim.SetRow(3, {{1, 20, 20}});
  std::vector<int> steps;
  for (int n = 700; n < 1000; ++n) {
    InputSpikes(stim, neuron, n);
    if (neuron.InEx[4]) steps.push_back(n);
  }
  // The generator keeps its programming (10 to 200 Hz) until the Frequencies
  // dialog reprograms it; only its count restarts.
  ASSERT_GE(steps.size(), 2u);
  EXPECT_EQ(steps[0], 700);
  EXPECT_GE(steps[1] - steps[0], 10);
  // Back to periodic, then random again: the count restarts once more.
  stim.SetRow(3, {{0, 0, 0}});
  for (int n = 1000; n < 1500; ++n) InputSpikes(stim, neuron, n);
  stim.SetRow(3, {{1, 20, 20}});
  InputSpikes(stim, neuron, 1500);
  EXPECT_EQ(neuron.InEx[4], 1);
}

// InputSpikes follows each periodic input's next firing instead of dividing
// at every step; at steps across the whole 32-bit range, in any order, with
// generators reprogrammed between steps (anchors from large phases wrap), it
// agrees with ExtGenFires. (The next-firing arithmetic itself is tested over
// every interval a generator can hold in periodic_firing_test.cpp.)
TEST(ExtGen, InputSpikesFiresExactlyWhenExtGenFiresDoes) {
  TNeuron neuron;
  InitNeuron(neuron, true);
  Stimulus stim;
  BuildDefaultSchedule(stim, neuron);
  for (std::size_t k = 0; k < stim.FreqTab().size(); ++k)
    stim.SetRow(k, {TFreqItem{0, 0, 0}});  // no changes during the run
  ApplyInitialSchedule(stim);
  const std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // Intervals 1, 2, 3, 7, 16, 40, 90, 1000, 2000, negative ones and 0.
  const std::int32_t freqs[] = {2000, 1000, 666, 285, 125, 50, 22, 2, 1, -2000, -666, -22, -1, 0, 2001};
  const std::int32_t phases[] = {0, 1, 5, -5, 12345, kMax, kMin, -1000000007, 99999999};
  std::vector<std::int32_t> steps = {0, 1, 2, -1, kMax, kMin, kMax - 1, kMin + 1};
  std::uint32_t x = 7;
  for (int k = 0; k < 400; ++k) {
    x = x * 1664525u + 1013904223u;
    steps.push_back(static_cast<std::int32_t>(x));
  }
  std::size_t fired = 0;
  for (std::int32_t freq : freqs)
    for (std::int32_t phase : phases) {
      // Each input a generator of its own.
      for (std::size_t k = 0; k < stim.ExtGens().size(); ++k)
        stim.SetExtGen(k, k % 2 ? freq : freqs[(k / 2) % std::size(freqs)],
                       static_cast<std::int32_t>(static_cast<std::uint32_t>(phase) + static_cast<std::uint32_t>(k)));
      const std::int32_t interval = stim.ExtGens()[1].Interval;
      const std::int32_t anchor = stim.ExtGens()[1].Anchor;
      for (std::int32_t base : steps)
        for (std::int32_t d : {0, 1, 2, 3, 2, 3, 4}) {
          // Multiples of the interval from the anchor, and steps around them
          // (some consecutive, some repeated).
          const std::int32_t n = static_cast<std::int32_t>(
              static_cast<std::uint32_t>(base) * (d == 0 ? 1u : static_cast<std::uint32_t>(interval)) +
              static_cast<std::uint32_t>(anchor) + static_cast<std::uint32_t>(d - 1));
          InputSpikes(stim, neuron, n);
          for (std::size_t k = 0; k < stim.ExtGens().size(); ++k) {
            const std::uint8_t flag = k < 13 ? neuron.InEx[k + 1] : neuron.InInh[k - 12];
            ASSERT_EQ(flag == 1, ExtGenFires(stim.ExtGens()[k], n))
                << "interval " << stim.ExtGens()[k].Interval << " anchor " << stim.ExtGens()[k].Anchor << " step " << n;
            fired += flag;
          }
        }
    }
  EXPECT_GT(fired, 1000u);
}

// The flags of cells of every shape, the runs of flags written in one go
// from 0 to more than 16 long: each step writes each input's flag from its
// generator, whatever was left in the flags before, and never element 0.
// One stimulus serves two cells of different shapes alternately, as a
// stimulus handed another cell must.
TEST(InputSpikesShapes, EveryCellGetsItsOwnFlags) {
  struct Shape {
    std::int32_t NE, NI;
  };
  const Shape pairs[][2] = {
      {{13, 3}, {3, 13}},  {{1, 1}, {2, 0}},   {{0, 4}, {4, 0}},    {{6, 2}, {7, 1}},
      {{20, 5}, {5, 20}},  {{17, 1}, {16, 2}}, {{9, 0}, {1, 8}},    {{2, 30}, {32, 0}},
  };
  for (const auto& pair : pairs) {
    TNeuron cells[2];
    for (int c = 0; c < 2; ++c) {
      SetDefaults(cells[c]);
      cells[c].NE = pair[c].NE;
      cells[c].NI = pair[c].NI;
      InitNeuron(cells[c], false);
      cells[c].InEx[0] = 7;
      cells[c].InInh[0] = 9;
    }
    Stimulus stim;
    BuildDefaultSchedule(stim, cells[0]);
    const std::size_t inputs = stim.FreqTab().size();
    // Intervals of 100 to 12 steps, some inputs silent, with phases of their
    // own: steps that fire some inputs and quiet stretches between.
    for (std::size_t k = 0; k < inputs; ++k) stim.SetRow(k, {TFreqItem{0, 0, 0}});
    ApplyInitialSchedule(stim);
    for (std::size_t k = 0; k < inputs; ++k)
      stim.SetExtGen(k, k % 5 == 4 ? 0 : 20 + static_cast<std::int32_t>(k) * 5, static_cast<std::int32_t>(k) * 13);
    std::size_t fired = 0, quiet = 0;
    for (std::int32_t n = 0; n < 3000; ++n) {
      // Steps of one cell, then of the other, for stretches of 1 to 4 steps.
      TNeuron& cell = cells[(n / (1 + n % 4)) % 2];
      if (n % 7 == 0) {
        std::fill(cell.InEx.begin() + 1, cell.InEx.end(), std::uint8_t{1});
        std::fill(cell.InInh.begin() + 1, cell.InInh.end(), std::uint8_t{1});
      }
      InputSpikes(stim, cell, n);
      const auto ne = static_cast<std::size_t>(cell.NE);
      std::size_t raised = 0;
      for (std::size_t k = 0; k < inputs; ++k) {
        const std::uint8_t flag = k < ne ? cell.InEx[k + 1] : cell.InInh[k - ne + 1];
        ASSERT_EQ(flag == 1, ExtGenFires(stim.ExtGens()[k], n))
            << "cell " << cell.NE << "+" << cell.NI << " input " << k << " step " << n;
        raised += flag;
      }
      ASSERT_EQ(cell.InEx[0], 7) << "cell " << cell.NE << "+" << cell.NI;
      ASSERT_EQ(cell.InInh[0], 9) << "cell " << cell.NE << "+" << cell.NI;
      fired += raised;
      quiet += raised == 0;
    }
    EXPECT_GT(fired, 20u);
    EXPECT_GT(quiet, 100u);
  }
}

TEST(Random, FixedSeedReproducesAndClockVaries) {
  RandomGenerator random;
  auto draws = [&random] {
    std::vector<std::uint32_t> v;
    random.Reseed();
    for (int i = 0; i < 8; ++i) v.push_back(random.Draw(1000));
    random.Reseed();
    for (int i = 0; i < 8; ++i) v.push_back(random.Draw(1000));
    return v;
  };
  random.FixSeed(99);
  const auto a = draws();
  random.FixSeed(99);
  EXPECT_EQ(draws(), a);
  random.FixSeed(100);
  EXPECT_NE(draws(), a);
  for (std::uint32_t x : a) EXPECT_LT(x, 1000u);
  EXPECT_EQ(random.Draw(0), 0u);
  // Generators are independent: another one's draws change nothing here.
  RandomGenerator other;
  other.FixSeed(99);
  random.FixSeed(99);
  random.Reseed();
  const std::uint32_t first = random.Draw(1000);
  other.Reseed();
  for (int i = 0; i < 100; ++i) other.Draw(1000);
  random.FixSeed(99);
  random.Reseed();
  EXPECT_EQ(random.Draw(1000), first);
  random.FixSeed(std::nullopt);
  EXPECT_NE(draws(), a) << "from the clock again";
}

// The numbers a fixed seed gives, as saved runs and their readers have them:
// whatever reseeds (and draws) come before, only the last reseed before a
// draw decides it, counted among all reseeds since FixSeed, and a copy draws
// what the original draws.
TEST(Random, DrawsAfterReseedsAreThoseOfTheLastReseed) {
  using Setup = void (*)(RandomGenerator&);
  struct Case {
    const char* name;
    Setup setup;
    std::uint32_t draws[4];
  };
  const Case cases[] = {
      {"fresh", [](RandomGenerator&) {}, {814723, 135477, 905791, 835008}},
      {"fixed, not reseeded", [](RandomGenerator& r) { r.FixSeed(99); },
       {814723, 135477, 905791, 835008}},
      {"one reseed", [](RandomGenerator& r) { r.FixSeed(99); r.Reseed(); },
       {165322, 835332, 662165, 405640}},
      {"16 reseeds, as a schedule's programming",
       [](RandomGenerator& r) {
         r.FixSeed(99);
         for (int i = 0; i < 16; ++i) r.Reseed();
       },
       {740075, 570441, 811887, 525350}},
      {"a draw between reseeds",
       [](RandomGenerator& r) {
         r.FixSeed(99);
         r.Reseed();
         r.Draw(7);
         r.Reseed();
         r.Reseed();
       },
       {574450, 18078, 59647, 774475}},
      {"a draw of nothing between reseeds",
       [](RandomGenerator& r) {
         r.FixSeed(99);
         r.Reseed();
         r.Draw(0);
         r.Reseed();
       },
       {825366, 710228, 711049, 846581}},
      {"a copy before the first draw",
       [](RandomGenerator& r) {
         RandomGenerator source;
         source.FixSeed(99);
         for (int i = 0; i < 3; ++i) source.Reseed();
         r = source;
       },
       {574450, 18078, 59647, 774475}},
      {"fixed again after draws",
       [](RandomGenerator& r) {
         r.FixSeed(99);
         r.Reseed();
         r.Draw(5);
         r.FixSeed(99);
       },
       {814723, 135477, 905791, 835008}},
      {"another seed fixed between reseeds",
       [](RandomGenerator& r) {
         r.FixSeed(1);
         r.Reseed();
         r.Reseed();
         r.FixSeed(2);
         r.Reseed();
       },
       {455323, 123057, 18363, 60047}},
  };
  for (const Case& c : cases) {
    RandomGenerator random;
    c.setup(random);
    const RandomGenerator copy = random;
    for (RandomGenerator r : {random, copy}) {
      std::vector<std::uint32_t> got;
      for (int i = 0; i < 4; ++i) got.push_back(r.Draw(1000000));
      EXPECT_EQ(got, std::vector<std::uint32_t>(std::begin(c.draws), std::end(c.draws))) << c.name;
    }
  }
}

}  // namespace
}  // namespace vandrel
