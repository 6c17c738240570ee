// The step as the programs run it (CellStepper: weight tables, skipped
// resting terms, sums across positions in vector registers, remembered exp
// values) with every kernel the processor runs, against the reference
// StepNeuron, bit for bit, after every step of long runs: sparse,
// inhibition-heavy, changing-rate and firing spike patterns, the default and
// an all-random schedule, cells of other shapes, with delay lines written
// directly now and then. The reference itself is checked against a literal
// transcription of the formulas, with exp and log always called and the
// delay lines shifted sample by sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "model/cell_stepper.h"
#include "model/neuron.h"
#include "model/random.h"
#include "model/stimulus.h"
#include "platform/exp_log.h"

namespace vandrel {
namespace {

// The formulas, each written out as plainly as it reads: one call per term,
// no table, no skipped term, exp and log (the program's, Exp and Log) always
// called.

float LiteralLtp(const TNeuron& n, int i) {
  return static_cast<float>(1 + Log(n.MemVol[i] + 1) * (1.0 / 6) / n.Clog);
}

void LiteralMemVol(TNeuron& n, int i) {
  n.MemVol[i] = Exp(10 * (static_cast<double>(n.MexTab[i][0]) - n.ReP)) + n.MemVol[i] - 1;
  if (n.MemVol[i] > 1) n.MemVol[i] = n.MemVol[i] - 1;
}

void LiteralSpinePot(TNeuron& n, int p) {
  n.SpinePot[p] = static_cast<float>(n.ReP);
  for (int i = 1; i <= n.NE; ++i)
    n.SpinePot[p] = static_cast<float>(static_cast<double>(DendriteWeight(n, i, p)) *
                                           (static_cast<double>(n.ExTab[i][0]) - n.ReP) +
                                       n.SpinePot[p]);
  for (int j = 1; j <= n.NI; ++j)
    n.SpinePot[p] = static_cast<float>(static_cast<double>(DendriteWeight(n, n.NE + j, p)) *
                                           (static_cast<double>(n.InhTab[j][0]) - n.ReP) +
                                       n.SpinePot[p]);
}

void LiteralStep(TNeuron& n) {
  n.Fired = 0;
  if (n.Refrak != 0) {
    if (n.Refrak == n.CRefrak - 1) n.SomaPot = static_cast<float>(n.ReP);
    n.Refrak--;
  } else {
    for (int i = 1; i <= n.NE; ++i)
      if (n.InEx[i] == 1) {
        const float g = LiteralLtp(n, i);
        for (int s = 0; s < 33; ++s)
          n.ExTab[i][s] = static_cast<float>(n.ExTab[i][s] + static_cast<double>(g) * n.ExKernel[s]);
      }
    for (int j = 1; j <= n.NI; ++j)
      if (n.InInh[j] == 1) {
        n.InhRun[j] = 6;
        for (int s = 0; s < 33; ++s)
          n.InhTab[j][s] = static_cast<float>(static_cast<double>(n.InhTab[j][s]) + n.InhKernel[s]);
      }
    for (int i = 1; i <= n.NE; ++i) {
      if (n.InEx[i] == 1 && n.CaFlag[i] == 1)
        for (int s = 0; s < 33; ++s)
          n.MexTab[i][s] = static_cast<float>(static_cast<double>(n.MexTab[i][s]) + n.MexKernel[s]);
      LiteralMemVol(n, i);
      LiteralSpinePot(n, i);
      n.CaFlag[i] = static_cast<double>(n.SpinePot[i]) >= n.CaMT;
    }
    for (int p = n.NE + 1; p <= n.NPos; ++p) LiteralSpinePot(n, p);
    n.SomaPot = static_cast<float>(n.ReP);
    for (int i = 1; i <= n.NE; ++i)
      n.SomaPot = static_cast<float>(static_cast<double>(SomaWeight(n, i)) *
                                         (static_cast<double>(n.ExTab[i][0]) - n.ReP) +
                                     n.SomaPot);
    for (int j = 1; j <= n.NI; ++j)
      n.SomaPot = static_cast<float>((static_cast<double>(n.SomaPot) + n.InhTab[j][0]) - n.ReP);
    if (n.KEP > n.SomaPot) n.SomaPot = static_cast<float>(n.KEP);
    auto advance = [](auto&& r) {
      for (int s = 0; s < 32; ++s) r[s] = r[s + 1];
    };
    if (n.SomaPot >= n.Treshold) {
      n.Fired = 1;
      n.Refrak = static_cast<std::uint8_t>(n.CRefrak);
      for (int i = 1; i <= n.NE; ++i) n.ExTab[i].fill(static_cast<float>(n.ReP));
      for (int j = 1; j <= n.NI; ++j) n.InhTab[j].fill(static_cast<float>(n.ReP));
    } else {
      for (int i = 1; i <= n.NE; ++i) {
        advance(n.ExTab[i]);
        advance(n.MexTab[i]);
      }
      for (int j = 1; j <= n.NI; ++j) {
        if (n.Hyper == 0) {
          advance(n.InhTab[j]);
        } else if (n.InhRun[j] > 0) {
          n.InhRun[j]--;
          advance(n.InhTab[j]);
        } else if (++n.InhSleep[j] == n.SleepC) {
          n.InhSleep[j] = 0;
          advance(n.InhTab[j]);
        }
      }
    }
  }
  n.Hyper = n.ReP > n.SomaPot;
  if (n.Fired == 1) {
    n.SpikeTimes.push_back(static_cast<std::uint16_t>(n.SpikeClock));
    const auto c = n.SpikeTimes.size();
    if (c >= 3) {
      n.LastISI = static_cast<std::uint16_t>(n.SpikeTimes[c - 1] - n.SpikeTimes[c - 2]);
      n.PrevISI = static_cast<std::uint16_t>(n.SpikeTimes[c - 2] - n.SpikeTimes[c - 3]);
    }
  } else {
    n.SpikeClock++;
  }
}

// The bits of values, so that -0 and +0 differ and a NaN equals itself.
template <class T>
std::vector<std::uint64_t> Bits(const T* values, std::size_t count) {
  std::vector<std::uint64_t> bits(count);
  for (std::size_t k = 0; k < count; ++k) std::memcpy(&bits[k], &values[k], sizeof(T));
  return bits;
}
template <class T>
std::vector<std::uint64_t> Bits(const std::vector<T>& v) {
  return Bits(v.data(), v.size());
}
std::uint64_t Bits(float v) { return Bits(&v, 1)[0]; }
template <class Table>
std::vector<std::uint64_t> LineBits(const Table& t) {
  std::vector<float> samples;
  for (std::size_t i = 0; i < t.size(); ++i)
    for (int s = 0; s < kKernelLength; ++s) samples.push_back(t[i][s]);
  return Bits(samples);
}

// Every field a step writes, bit for bit.
void ExpectSameCell(const TNeuron& n, const TNeuron& ref, std::int32_t k) {
  ASSERT_EQ(Bits(n.SomaPot), Bits(ref.SomaPot)) << k;
  ASSERT_EQ(n.Fired, ref.Fired) << k;
  ASSERT_EQ(n.Refrak, ref.Refrak) << k;
  ASSERT_EQ(n.Hyper, ref.Hyper) << k;
  ASSERT_EQ(Bits(n.SpinePot), Bits(ref.SpinePot)) << k;
  ASSERT_EQ(Bits(n.MemVol), Bits(ref.MemVol)) << k;
  ASSERT_EQ(LineBits(n.ExTab), LineBits(ref.ExTab)) << k;
  ASSERT_EQ(LineBits(n.MexTab), LineBits(ref.MexTab)) << k;
  ASSERT_EQ(LineBits(n.InhTab), LineBits(ref.InhTab)) << k;
  ASSERT_EQ(n.CaFlag, ref.CaFlag) << k;
  ASSERT_EQ(n.InhSleep, ref.InhSleep) << k;
  ASSERT_EQ(n.InhRun, ref.InhRun) << k;
  ASSERT_EQ(n.SpikeClock, ref.SpikeClock) << k;
  ASSERT_EQ(n.LastISI, ref.LastISI) << k;
  ASSERT_EQ(n.PrevISI, ref.PrevISI) << k;
  ASSERT_EQ(n.SpikeTimes, ref.SpikeTimes) << k;
}

// A small generator of the test's own, so that the patterns are the same on
// every machine.
class Lcg {
 public:
  explicit Lcg(std::uint32_t seed) : x_(seed) {}
  std::uint32_t Next() {
    x_ = x_ * 1664525u + 1013904223u;
    return x_ >> 8;
  }
  bool OneIn(std::uint32_t n) { return Next() % n == 0; }

 private:
  std::uint32_t x_;
};

// How a run sets the spike flags before step k.
using Flags = std::function<void(TNeuron& n, std::int32_t k, Lcg& lcg)>;

void RandomFlags(TNeuron& n, std::uint32_t exOneIn, std::uint32_t inhOneIn, Lcg& lcg) {
  for (int i = 1; i <= n.NE; ++i) n.InEx[i] = lcg.OneIn(exOneIn);
  for (int j = 1; j <= n.NI; ++j) n.InInh[j] = lcg.OneIn(inhOneIn);
}

// The flags a stimulus schedule gives, from step 0 on.
Flags FromSchedule(std::function<void(Stimulus&, const TNeuron&)> build) {
  auto stim = std::make_shared<Stimulus>();
  auto built = std::make_shared<bool>(false);
  return [=](TNeuron& n, std::int32_t k, Lcg&) {
    if (!*built) {
      stim->Random.FixSeed(2024);
      build(*stim, n);
      ApplyInitialSchedule(*stim);
      *built = true;
    }
    InputSpikes(*stim, n, k);
  };
}

struct Scenario {
  std::string name;
  std::int32_t steps;
  Flags flags;
  bool directWrites;
  // The cell's input counts (the default cell has a step of its own; other
  // counts, fewer or more than fit the step's 64-input marks, the general one).
  std::int32_t ne = 13, ni = 3;
  // The step at which LSW changes, as the model parameters dialog changes it
  // in the middle of a run (the stepper has to make its weights anew); -1:
  // never.
  std::int32_t lswChangesAt = -1;
  // Parameters other than the defaults, set before the cell is made.
  std::function<void(TNeuron&)> parameters = [](TNeuron&) {};
  // Values written into the lines now and then besides the direct writes,
  // to both cells at once (the step under test and its reference).
  std::function<void(TNeuron&, TNeuron&, std::int32_t, Lcg&)> special = [](TNeuron&, TNeuron&, std::int32_t, Lcg&) {};
};

// Samples whose terms a fast step may skip only where it is exact: a tiny
// rise whose terms round to zeros of either sign (with ReP 0 a sum of them
// can be -0, which a skipped +0 term would not have made +0), and rises that
// are not numbers or infinite (a weight 0 times them is not a zero).
void SpecialSamples(TNeuron& n, TNeuron& ref, std::int32_t k, Lcg& lcg) {
  if (k % 11 != 0) return;
  static constexpr float kValues[] = {-1e-45f, 1e-45f, -1e-40f, 0.0f, -0.0f, 1e30f,
                                      std::numeric_limits<float>::infinity(),
                                      -std::numeric_limits<float>::infinity(),
                                      std::numeric_limits<float>::quiet_NaN()};
  const float v = kValues[lcg.Next() % (k % 7 == 0 ? 9 : 5)];
  const int s = static_cast<int>(lcg.Next() % 3);
  if (n.NI == 0 || lcg.Next() % 4 != 0) {
    const int i = 1 + static_cast<int>(lcg.Next() % static_cast<std::uint32_t>(n.NE));
    n.ExTab[i][s] = ref.ExTab[i][s] = v;
  } else {
    const int j = 1 + static_cast<int>(lcg.Next() % static_cast<std::uint32_t>(n.NI));
    n.InhTab[j][s] = ref.InhTab[j][s] = v;
  }
}

// Samples of the memory lines whose exp a fast step may not take for 1: -0,
// whose rise is -0 where ReP is 0, a tiny rise and one that is not a number.
// (An infinite one would make a gain and then a time course of an infinity
// times 0, whose NaN has the other sign: where two NaNs meet, which of them a
// sum keeps is up to the order of its operands, which the formula does not
// fix.)
void SpecialMemorySamples(TNeuron& n, TNeuron& ref, std::int32_t k, Lcg& lcg) {
  if (k % 13 != 0) return;
  static constexpr float kValues[] = {-0.0f, 0.0f, -1e-45f, 1e-45f, std::numeric_limits<float>::quiet_NaN()};
  const float v = kValues[lcg.Next() % (k % 5 == 0 ? 5 : 4)];
  const int i = 1 + static_cast<int>(lcg.Next() % static_cast<std::uint32_t>(n.NE));
  const int s = static_cast<int>(lcg.Next() % 3);
  n.MexTab[i][s] = ref.MexTab[i][s] = v;
}

// Flags other than 0 and 1 now and then, which are no spike.
void FlagsWithOtherValues(TNeuron& n, std::int32_t, Lcg& lcg) {
  RandomFlags(n, 15, 20, lcg);
  static constexpr std::uint8_t kOthers[] = {2, 3, 0x81, 0xFF, 0x10};
  for (int i = 1; i <= n.NE; ++i)
    if (lcg.OneIn(9)) n.InEx[i] = kOthers[lcg.Next() % 5];
  for (int j = 1; j <= n.NI; ++j)
    if (lcg.OneIn(9)) n.InInh[j] = kOthers[lcg.Next() % 5];
}

// ReP 0 with room around it: the threshold above, floor and CaMT below.
void RestAtZero(TNeuron& n) {
  n.ReP = 0;
  n.Treshold = 30;
  n.KEP = -10;
  n.CaMT = 12;
}

// ReP without a Single of its value (2^24 + 1): the lines rest at the
// nearest Single, one below it, so that no sample's rise is 0 although the
// samples' bits are those of ReP as a Single.
void RestWithoutASingle(TNeuron& n) {
  n.ReP = (1 << 24) + 1;
  n.Treshold = n.ReP + 30;
  n.KEP = n.ReP - 10;
  n.CaMT = n.ReP + 12;
}

// What a run went through, to check that it exercised the paths it is for.
struct Seen {
  std::size_t firings = 0, hyperSteps = 0, sleptSteps = 0, trainedSteps = 0;
};

std::vector<Scenario> Scenarios() {
  return {
      {"SparseWithDirectWrites", 20000,
       [](TNeuron& n, std::int32_t, Lcg& l) { RandomFlags(n, 23, 31, l); }, true},
      {"InhibitionHeavy", 20000,
       [](TNeuron& n, std::int32_t, Lcg& l) { RandomFlags(n, 40, 4, l); }, false},
      {"ChangingRates", 40000,
       [](TNeuron& n, std::int32_t k, Lcg& l) {
         // Every 1000 steps another pair of rates, from nearly silent to a
         // spike every third step.
         static constexpr std::uint32_t kRates[] = {200, 3, 50, 7, 15, 400, 5, 30};
         const auto phase = static_cast<std::size_t>(k / 1000);
         RandomFlags(n, kRates[phase % 8], kRates[(phase * 3 + 1) % 8], l);
       },
       false},
      {"VolleysThatFire", 20000,
       [](TNeuron& n, std::int32_t k, Lcg& l) {
         // All excitatory inputs at once now and then, on top of noise.
         RandomFlags(n, 60, 90, l);
         if (k % 37 == 0)
           for (int i = 1; i <= n.NE; ++i) n.InEx[i] = 1;
       },
       false},
      {"DefaultSchedule", 20000,
       FromSchedule([](Stimulus& s, const TNeuron& n) { BuildDefaultSchedule(s, n); }), false},
      {"SmallCell", 20000, [](TNeuron& n, std::int32_t, Lcg& l) { RandomFlags(n, 12, 20, l); }, true, 6, 2},
      {"LargeCell", 5000, [](TNeuron& n, std::int32_t, Lcg& l) { RandomFlags(n, 60, 80, l); }, true, 60, 10},
      // More excitatory inputs than the marks of one word.
      {"WideCell", 3000, [](TNeuron& n, std::int32_t, Lcg& l) { RandomFlags(n, 50, 60, l); }, true, 70, 4},
      {"LswChangedMidRun", 12000, [](TNeuron& n, std::int32_t, Lcg& l) { RandomFlags(n, 15, 40, l); }, false, 13,
       3, 6000},
      {"AllRandomSchedule", 20000, FromSchedule([](Stimulus& s, const TNeuron& n) {
         BuildDefaultSchedule(s, n);
         static constexpr std::int32_t kLow[] = {10, 20, 5, 40, 15, 30, 60, 10, 25, 8, 12, 50, 20, 5, 30, 15};
         for (std::size_t k = 0; k < s.FreqTab().size(); ++k)
           s.SetRow(k, {TFreqItem{1, kLow[k % 16], kLow[k % 16] * 4}});
       }),
       false},
      {"ZerosAndInfinities", 12000, [](TNeuron& n, std::int32_t, Lcg& l) { RandomFlags(n, 30, 40, l); }, false, 13, 3,
       -1, RestAtZero, SpecialSamples},
      {"ZerosAndInfinitiesSmallCell", 6000, [](TNeuron& n, std::int32_t, Lcg& l) { RandomFlags(n, 30, 40, l); }, false,
       6, 2, -1, RestAtZero, SpecialSamples},
      {"OddMemorySamples", 12000, [](TNeuron& n, std::int32_t, Lcg& l) { RandomFlags(n, 30, 40, l); }, false,
       13, 3, -1, RestAtZero, SpecialMemorySamples},
      {"FlagsWithOtherValues", 12000, FlagsWithOtherValues, false},
      {"RestWithoutASingle", 6000, [](TNeuron& n, std::int32_t, Lcg& l) { RandomFlags(n, 30, 40, l); }, false, 13, 3,
       -1, RestWithoutASingle},
      // Without inhibitory inputs, whose terms would give a zero soma the
      // sign of +0 whatever it had.
      {"ZerosWithoutInhibition", 6000, [](TNeuron& n, std::int32_t, Lcg& l) { RandomFlags(n, 30, 40, l); }, false, 6,
       0, -1, RestAtZero, SpecialSamples},
  };
}

// How the cell under test is stepped: a kernel of the stepper, or the
// reference StepNeuron itself (whose own reference is the literal step).
struct Form {
  std::string name;
  std::function<void(TNeuron&)> step;
  std::function<void(TNeuron&)> reference;
};

std::vector<Form> Forms() {
  std::vector<Form> forms;
  for (const StepKernel& kernel : StepKernels()) {
    if (kernel.Step == nullptr) continue;
    auto stepper = std::make_shared<CellStepper>(kernel);
    forms.push_back({StepKernelName(kernel), [stepper](TNeuron& n) { stepper->Step(n); }, StepNeuron});
  }
  forms.push_back({"Reference", StepNeuron, LiteralStep});
  return forms;
}

// The resting cell a scenario starts from.
TNeuron ScenarioCell(const Scenario& scenario) {
  TNeuron n;
  SetDefaults(n);
  n.NE = scenario.ne;
  n.NI = scenario.ni;
  n.NPos = n.NE + n.NI;
  scenario.parameters(n);
  InitNeuron(n, false);
  return n;
}

// A long run of a scenario (the first parameter; the second picks how the
// cell is stepped): the cell under test and its reference, both at rest.
class ScenarioRun : public ::testing::TestWithParam<std::tuple<std::size_t, std::size_t>> {
 protected:
  const Scenario scenario = Scenarios()[std::get<0>(GetParam())];
  TNeuron n = ScenarioCell(scenario);
  TNeuron ref = n;
};

class StepReferenceTest : public ScenarioRun {};

TEST_P(StepReferenceTest, EqualsItsReferenceAfterEveryStep) {
  const Form form = Forms()[std::get<1>(GetParam())];
  Lcg lcg(12345);
  Seen seen;
  for (std::int32_t k = 0; k < scenario.steps; ++k) {
    if (k == scenario.lswChangesAt) n.LSW = ref.LSW = 0.45;
    if (scenario.directWrites && k % 97 == 0) {
      // A caller writing delay lines directly: the step has to see it
      // without being told.
      const int i = 1 + static_cast<int>(lcg.Next() % static_cast<std::uint32_t>(n.NE));
      const int s = static_cast<int>(lcg.Next() % 33);
      const float v = -80.0f + static_cast<float>(lcg.Next() % 200) / 16.0f;
      if (lcg.Next() % 2) {
        n.ExTab[i][s] = ref.ExTab[i][s] = v;
      } else {
        n.MexTab[i][s] = ref.MexTab[i][s] = v;
      }
      const int j = 1 + static_cast<int>(lcg.Next() % static_cast<std::uint32_t>(n.NI));
      n.InhTab[j][s] = ref.InhTab[j][s] = -81.0f;
    }
    scenario.special(n, ref, k, lcg);
    scenario.flags(n, k, lcg);
    ref.InEx = n.InEx;
    ref.InInh = n.InInh;
    const bool hyper = n.Hyper == 1;
    const std::vector<std::uint8_t> sleep = n.InhSleep;
    form.step(n);
    form.reference(ref);
    ExpectSameCell(n, ref, k);
    if (::testing::Test::HasFatalFailure()) return;
    seen.firings += n.Fired;
    seen.hyperSteps += hyper;
    seen.sleptSteps += n.InhSleep != sleep;
    for (int i = 1; i <= n.NE; ++i)
      if (n.MexTab[i][0] != static_cast<float>(n.ReP)) {
        ++seen.trainedSteps;
        break;
      }
  }
  // Each run went through the firing, the slow-down and the memory.
  const bool inhibited = scenario.name == "InhibitionHeavy";
  const bool oddValues = scenario.name == "ZerosAndInfinities" || scenario.name == "OddMemorySamples" ||
                         scenario.name == "RestWithoutASingle";
  if (!inhibited && scenario.ne == 13 && !oddValues) {
    EXPECT_GT(seen.firings, 10u);
    EXPECT_GT(seen.trainedSteps, 100u);
  }
  if (inhibited || scenario.name == "ChangingRates") {
    EXPECT_GT(seen.hyperSteps, 1000u);
    EXPECT_GT(seen.sleptSteps, 100u);
  }
}

// A stepper going through every stretch of steps without a spike in one
// StepQuietly call (cut short now and then, and ending at a firing) leaves
// the cell as StepNeuron does step by step, after every stretch.
class QuietStretchTest : public ScenarioRun {};

TEST_P(QuietStretchTest, EqualsSteppingOneByOne) {
  const StepKernel kernel = StepKernels()[std::get<1>(GetParam())];
  // Every step's flags first: no pattern depends on the cell.
  std::vector<std::vector<std::uint8_t>> flags;
  {
    TNeuron scratch = n;
    Lcg lcg(12345);
    for (std::int32_t k = 0; k < scenario.steps; ++k) {
      scenario.flags(scratch, k, lcg);
      flags.emplace_back(scratch.InEx.begin(), scratch.InEx.end());
      flags.back().insert(flags.back().end(), scratch.InInh.begin(), scratch.InInh.end());
    }
  }
  const auto quiet = [&](std::int32_t k) {
    for (const std::uint8_t f : flags[static_cast<std::size_t>(k)])
      if (f != 0) return false;
    return true;
  };
  CellStepper stepper(kernel);
  Lcg special(777), cut(99);
  std::size_t stretches = 0, endedByFiring = 0;
  for (std::int32_t k = 0; k < scenario.steps;) {
    scenario.special(n, ref, k, special);
    const auto& f = flags[static_cast<std::size_t>(k)];
    std::copy_n(f.begin(), n.InEx.size(), n.InEx.begin());
    std::copy_n(f.begin() + static_cast<std::ptrdiff_t>(n.InEx.size()), n.InInh.size(), n.InInh.begin());
    ref.InEx = n.InEx;
    ref.InInh = n.InInh;
    if (!quiet(k)) {
      stepper.Step(n);
      StepNeuron(ref);
      ++k;
    } else {
      std::int32_t stretch = 1;
      while (k + stretch < scenario.steps && quiet(k + stretch)) ++stretch;
      if (cut.OneIn(4)) stretch = 1 + static_cast<std::int32_t>(cut.Next() % static_cast<std::uint32_t>(stretch));
      const std::int32_t taken = stepper.StepQuietly(n, stretch);
      ASSERT_TRUE(taken >= 1 && taken <= stretch) << k;
      ASSERT_TRUE(taken == stretch || n.Fired == 1) << k;
      for (std::int32_t t = 0; t < taken; ++t) StepNeuron(ref);
      k += taken;
      stretches += taken > 1;
      endedByFiring += taken < stretch;
    }
    ExpectSameCell(n, ref, k);
    if (::testing::Test::HasFatalFailure()) return;
  }
  EXPECT_GT(stretches, 10u);
  if (scenario.name == "VolleysThatFire") {
    EXPECT_GT(endedByFiring, 0u);
  }
}

std::string QuietName(const ::testing::TestParamInfo<QuietStretchTest::ParamType>& info) {
  return Scenarios()[std::get<0>(info.param)].name + "_" + StepKernelName(StepKernels()[std::get<1>(info.param)]);
}

INSTANTIATE_TEST_SUITE_P(LongRuns, QuietStretchTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, Scenarios().size()),
                                            ::testing::Range<std::size_t>(0, StepKernels().size())),
                         QuietName);

// One stepper taking turns at cells whose shapes, weights and ReP call for
// different forms of the step (the default cell's own, any shape's, the
// reference for weights that are not numbers; the default shape with a ReP
// that has no Single is any shape's), each cell compared with StepNeuron
// after every step: the form chosen for one cell, and what it remembers of
// the exp values for that cell's ReP, must not step another.
class SharedStepperTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SharedStepperTest, StepsEachCellAsItsShapeNeeds) {
  struct Cell {
    std::int32_t ne, ni;
    double lsw;
    bool restWithoutASingle = false;
    // Added to ReP and the potentials set from it (threshold, floor, CaMT).
    std::int32_t restShift = 0;
  };
  static constexpr Cell kCells[] = {{13, 3, 0.2},  {6, 2, 0.2},       {13, 3, std::numeric_limits<double>::quiet_NaN()},
                                    {13, 3, 0.45}, {20, 4, 0.2},      {13, 3, 0.2, true},
                                    {13, 3, 0.2, false, 7}};
  std::vector<TNeuron> cells, refs;
  for (const Cell& c : kCells) {
    TNeuron n;
    SetDefaults(n);
    n.NE = c.ne;
    n.NI = c.ni;
    n.NPos = c.ne + c.ni;
    n.LSW = c.lsw;
    if (c.restWithoutASingle) RestWithoutASingle(n);
    n.ReP += c.restShift;
    n.Treshold += c.restShift;
    n.KEP += c.restShift;
    n.CaMT += c.restShift;
    InitNeuron(n, false);
    cells.push_back(n);
    refs.push_back(n);
  }
  CellStepper stepper(StepKernels()[GetParam()]);
  Lcg lcg(4242);
  for (std::int32_t k = 0; k < 4000; ++k) {
    // Now in turn, now at random, so that every form follows every other.
    const std::size_t c = k % 3 == 0 ? static_cast<std::size_t>(lcg.Next() % std::size(kCells))
                                     : static_cast<std::size_t>(k) % std::size(kCells);
    TNeuron& n = cells[c];
    // Every fifth step without a spike, taken as a stretch of one.
    const bool quiet = k % 5 == 0;
    RandomFlags(n, 10, 15, lcg);
    if (quiet) {
      std::fill(n.InEx.begin(), n.InEx.end(), std::uint8_t{0});
      std::fill(n.InInh.begin(), n.InInh.end(), std::uint8_t{0});
    }
    refs[c].InEx = n.InEx;
    refs[c].InInh = n.InInh;
    if (quiet) {
      stepper.StepQuietly(n, 1);
    } else {
      stepper.Step(n);
    }
    StepNeuron(refs[c]);
    ExpectSameCell(n, refs[c], k);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Kernels, SharedStepperTest, ::testing::Range<std::size_t>(0, StepKernels().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(StepKernelName(StepKernels()[info.param]));
                         });

// Named by the scenario and the form: the processor's vector kernels
// ("AVX3", "AVX2", ...) and the reference.
std::string Name(const ::testing::TestParamInfo<StepReferenceTest::ParamType>& info) {
  return Scenarios()[std::get<0>(info.param)].name + "_" + Forms()[std::get<1>(info.param)].name;
}

INSTANTIATE_TEST_SUITE_P(LongRuns, StepReferenceTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, Scenarios().size()),
                                            ::testing::Range<std::size_t>(0, Forms().size())),
                         Name);

}  // namespace
}  // namespace vandrel
