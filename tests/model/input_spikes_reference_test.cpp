// InputSpikes keeps what it derives from the rows and generators between
// steps; here it runs against a literal transcription of the rules, which
// reads every row and generator at every step, over long runs of schedules
// that change mid-run, are random, negative, zero, step in any order and
// wrap the 32-bit step difference. Flags and generators must agree at every
// step, the random generators' draws included.
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <ostream>
#include <limits>
#include <string>
#include <vector>

#include "model/neuron.h"
#include "model/random.h"
#include "model/stimulus.h"

namespace vandrel {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The schedule's rules, one input after the other, as they read.
struct LiteralStimulus {
  TFreqTab FreqTab;
  std::vector<TExtGen> ExtGens;
  std::vector<TRandGen> RandGens;
  RandomGenerator Random;

  void ApplyInitialSchedule() {
    for (std::size_t k = 0; k < FreqTab.size(); ++k) {
      const TFreqItem& e = FreqTab[k][0];
      if (e.Mode == 0)
        SetExtGen(ExtGens[k], e.Freq, 0);
      else
        SetRandGen(RandGens[k], e.Step, e.Freq, Random);
    }
  }

  std::vector<std::uint8_t> InputSpikes(std::int32_t n) {
    std::vector<std::uint8_t> flags;
    for (std::size_t k = 0; k < FreqTab.size(); ++k) {
      const TFreqRow& row = FreqTab[k];
      if (row[0].Mode != 0) {
        flags.push_back(RandGenFires(RandGens[k], n, Random));
        continue;
      }
      if (row.size() > 1)
        for (const TFreqItem& e : row)
          if (e.Step == n) {
            SetExtGen(ExtGens[k], e.Freq, e.Step);
            break;
          }
      RandGens[k].Started = 0;
      flags.push_back(ExtGenFires(ExtGens[k], n));
    }
    return flags;
  }
};

bool Same(const TExtGen& a, const TExtGen& b) {
  return a.Interval == b.Interval && a.Anchor == b.Anchor && a.Freq == b.Freq && a.Phase == b.Phase;
}
bool Same(const TRandGen& a, const TRandGen& b) {
  return a.MinInterval == b.MinInterval && a.MaxInterval == b.MaxInterval && a.NextInterval == b.NextInterval &&
         a.LastSpike == b.LastSpike && a.Started == b.Started;
}

// The same schedule in both forms; every change goes to both.
class Twin {
 public:
  // A cell of ne excitatory and ni inhibitory inputs, one schedule row each.
  Twin(std::uint64_t seed, std::int32_t ne, std::int32_t ni) {
    SetDefaults(neuron_);
    neuron_.NE = ne;
    neuron_.NI = ni;
    InitNeuron(neuron_, false);
    fast_.Random.FixSeed(seed);
    BuildDefaultSchedule(fast_, neuron_);
    literal_.FreqTab = fast_.FreqTab();
    literal_.ExtGens = fast_.ExtGens();
    literal_.RandGens = fast_.RandGens();
    literal_.Random = fast_.Random;
  }
  std::size_t Inputs() const { return literal_.FreqTab.size(); }
  const TFreqTab& FreqTab() const { return literal_.FreqTab; }

  void SetRow(std::size_t k, const TFreqRow& row) {
    fast_.SetRow(k, row);
    literal_.FreqTab[k] = row;
  }
  void SetFreqTab(const TFreqTab& tab) {
    fast_.SetFreqTab(tab);
    literal_.FreqTab = tab;
  }
  void SetExtGen(std::size_t k, std::int32_t f, std::int32_t phase) {
    fast_.SetExtGen(k, f, phase);
    vandrel::SetExtGen(literal_.ExtGens[k], f, phase);
  }
  void SetRandGen(std::size_t k, std::int32_t low, std::int32_t high) {
    fast_.SetRandGen(k, low, high);
    vandrel::SetRandGen(literal_.RandGens[k], low, high, literal_.Random);
  }
  void ApplyInitialSchedule() {
    vandrel::ApplyInitialSchedule(fast_);
    literal_.ApplyInitialSchedule();
  }

  // Every spike flag of the cell set, as anything but the stimulus might
  // leave them: the next step makes them anew.
  void RaiseEveryFlag() {
    std::fill(neuron_.InEx.begin(), neuron_.InEx.end(), std::uint8_t{1});
    std::fill(neuron_.InInh.begin(), neuron_.InInh.end(), std::uint8_t{1});
  }

  // With the stimulus at step n: the steps from n on (at most limit) that
  // QuietSteps finds quiet, taken by PassQuietSteps in one call and by the
  // literal rules one by one, each of which must fire nothing.
  std::int32_t QuietStretch(std::int32_t n, std::int32_t limit) {
    const std::int32_t quiet = QuietSteps(fast_, n, limit);
    if (quiet == 0) return 0;
    PassQuietSteps(fast_, neuron_, n, quiet);
    for (std::int32_t k = 0; k < quiet; ++k) {
      const std::vector<std::uint8_t> expected = literal_.InputSpikes(n + k);
      EXPECT_EQ(std::count(expected.begin(), expected.end(), 1), 0) << "step " << n + k;
    }
    for (std::size_t k = 0; k < Inputs(); ++k) {
      const std::size_t ne = static_cast<std::size_t>(neuron_.NE);
      EXPECT_EQ(k < ne ? neuron_.InEx[k + 1] : neuron_.InInh[k - ne + 1], 0) << "input " << k << " step " << n;
      EXPECT_TRUE(Same(fast_.ExtGens()[k], literal_.ExtGens[k])) << "periodic generator " << k << " step " << n;
      EXPECT_TRUE(Same(fast_.RandGens()[k], literal_.RandGens[k])) << "random generator " << k << " step " << n;
    }
    quietTaken += static_cast<std::size_t>(quiet);
    return quiet;
  }

  // Whether Steps takes quiet stretches in one call, and the steps so taken.
  bool stretches = false;
  std::size_t quietTaken = 0;

  // One step of both; the number of inputs that fired.
  std::size_t Step(std::int32_t n) {
    InputSpikes(fast_, neuron_, n);
    const std::vector<std::uint8_t> expected = literal_.InputSpikes(n);
    std::size_t fired = 0;
    for (std::size_t k = 0; k < Inputs(); ++k) {
      const std::size_t ne = static_cast<std::size_t>(neuron_.NE);
      const std::uint8_t flag = k < ne ? neuron_.InEx[k + 1] : neuron_.InInh[k - ne + 1];
      EXPECT_EQ(flag, expected[k]) << "input " << k << " step " << n;
      EXPECT_TRUE(Same(fast_.ExtGens()[k], literal_.ExtGens[k])) << "periodic generator " << k << " step " << n;
      EXPECT_TRUE(Same(fast_.RandGens()[k], literal_.RandGens[k])) << "random generator " << k << " step " << n;
      fired += flag;
    }
    return fired;
  }

 private:
  TNeuron neuron_;
  Stimulus fast_;
  LiteralStimulus literal_;
};

// A small generator of test numbers, the same on every machine.
class Numbers {
 public:
  explicit Numbers(std::uint32_t seed) : x_(seed) {}
  std::uint32_t Below(std::uint32_t k) {
    x_ = x_ * 1664525u + 1013904223u;
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(x_) * k) >> 32);
  }
  template <std::size_t N>
  std::int32_t Of(const std::int32_t (&values)[N]) {
    return values[Below(N)];
  }

 private:
  std::uint32_t x_;
};

constexpr std::int32_t kFreqs[] = {0, 1, 8, 22, 25, 100, 400, 999, 2000, 2001, 5000, -1, -20, -250, -3000};

// A row of any kind: periodic with changes at near or far steps (repeated,
// negative, 32-bit), random with odd bounds, or random first and periodic
// after; a periodic one only if `periodic`.
TFreqRow AnyRow(Numbers& r, std::int32_t around, bool periodic = false) {
  TFreqRow row;
  const std::uint32_t entries = 1 + r.Below(6);
  const std::uint8_t mode = static_cast<std::uint8_t>(!periodic && r.Below(3) == 0);
  for (std::uint32_t j = 0; j < entries; ++j) {
    TFreqItem e;
    e.Mode = j == 0 ? mode : static_cast<std::uint8_t>(r.Below(5) == 0);
    switch (r.Below(5)) {
      case 0: e.Step = 0; break;
      case 1: e.Step = static_cast<std::int32_t>(r.Below(3000)) - 100; break;
      case 2: e.Step = around + static_cast<std::int32_t>(r.Below(2000)); break;
      case 3: e.Step = row.empty() ? 0 : row.back().Step; break;  // the same step twice
      default: e.Step = static_cast<std::int32_t>(r.Below(0xFFFFFFFFu)); break;
    }
    e.Freq = r.Of(kFreqs);
    if (e.Mode == 1 && j == 0) e.Step = r.Of(kFreqs);  // the low frequency
    row.push_back(e);
  }
  return row;
}

struct Scenario {
  std::string name;
  std::function<void(Twin&, Numbers&)> run;
  std::int32_t ne = 13, ni = 3;  // the cell's inputs
};
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

// Consecutive steps [from, to) of both, quiet stretches in one call where
// the twin takes them so.
std::size_t Steps(Twin& t, std::int32_t from, std::int32_t to) {
  std::size_t fired = 0;
  for (std::int64_t n = from; n < to;) {
    if (t.stretches) {
      const std::int32_t quiet = t.QuietStretch(static_cast<std::int32_t>(n), static_cast<std::int32_t>(to - n));
      if (::testing::Test::HasFailure()) return fired;
      if (quiet > 0) {
        n += quiet;
        continue;
      }
    }
    fired += t.Step(static_cast<std::int32_t>(n++));
  }
  return fired;
}

class InputSpikesReference : public ::testing::TestWithParam<Scenario> {};

TEST_P(InputSpikesReference, AgreesWithTheLiteralRulesAtEveryStep) {
  Twin t(2024, GetParam().ne, GetParam().ni);
  Numbers r(77);
  GetParam().run(t, r);
  EXPECT_FALSE(::testing::Test::HasFailure());
}

// The same with the steps of every stretch in which nothing fires or
// changes taken in one call (QuietSteps, PassQuietSteps), wherever the
// scenario steps a range.
TEST_P(InputSpikesReference, AgreesWhenQuietStretchesGoInOneCall) {
  Twin t(2024, GetParam().ne, GetParam().ni);
  t.stretches = true;
  Numbers r(77);
  GetParam().run(t, r);
  EXPECT_FALSE(::testing::Test::HasFailure());
  const std::string name = GetParam().name;
  if (name == "Default" || name == "RandomAndChangedMidRun" || name == "DefaultUpToTheLastStep") {
    EXPECT_GT(t.quietTaken, 1000u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Schedules, InputSpikesReference,
    ::testing::Values(
        // The demonstration, restarted by New now and then, past 16-bit steps.
        Scenario{"Default",
                 [](Twin& t, Numbers&) {
                   t.ApplyInitialSchedule();
                   EXPECT_GT(Steps(t, 0, 2000), 0u);
                   t.ApplyInitialSchedule();
                   EXPECT_GT(Steps(t, 0, 140000), 0u);
                 }},
        // All random, then half of the rows changed mid-run (the generators
        // keep their programming until ApplyInitialSchedule).
        Scenario{"RandomAndChangedMidRun",
                 [](Twin& t, Numbers& r) {
                   for (std::size_t k = 0; k < t.Inputs(); ++k) t.SetRow(k, {{1, 5 + static_cast<std::int32_t>(k), 80}});
                   t.ApplyInitialSchedule();
                   EXPECT_GT(Steps(t, 0, 30000), 0u);
                   for (std::size_t k = 0; k < t.Inputs(); k += 2) t.SetRow(k, AnyRow(r, 30000));
                   EXPECT_GT(Steps(t, 30000, 60000), 0u);
                   t.ApplyInitialSchedule();
                   Steps(t, 60000, 90000);
                 }},
        // A cell of more inputs than one block of the stimulus's flags holds,
        // random inputs in both blocks drawing every few steps, so that
        // several act in one step and must draw in input order, beside
        // silent random inputs and periodic ones; then every other row
        // reprogrammed mid-run.
        Scenario{"RandomInEveryBlock",
                 [](Twin& t, Numbers& r) {
                   constexpr std::int32_t kFast[] = {2000, 1000, 700, 400, 250};
                   for (std::size_t k = 0; k < t.Inputs(); ++k) {
                     if (k % 7 == 3)
                       t.SetRow(k, {{0, 0, 90 + static_cast<std::int32_t>(k)}});
                     else if (k % 11 == 5)
                       t.SetRow(k, {{1, 0, 300}});  // a zero frequency: never fires
                     else
                       t.SetRow(k, {{1, r.Of(kFast), r.Of(kFast)}});
                   }
                   t.ApplyInitialSchedule();
                   EXPECT_GT(Steps(t, 0, 20000), 20000u);
                   for (std::size_t k = 0; k < t.Inputs(); k += 2) t.SetRandGen(k, r.Of(kFast), r.Of(kFreqs));
                   EXPECT_GT(Steps(t, 20000, 40000), 0u);
                 },
                 24, 7},
        // Rows of every kind, changed one at a time between steps, generators
        // programmed directly, steps that repeat, restart or jump anywhere.
        Scenario{"AnythingInAnyOrder",
                 [](Twin& t, Numbers& r) {
                   for (std::size_t k = 0; k < t.Inputs(); ++k) t.SetRow(k, AnyRow(r, 0));
                   t.ApplyInitialSchedule();
                   std::int32_t n = 0;
                   std::size_t fired = 0;
                   for (int i = 0; i < 200000; ++i) {
                     switch (r.Below(4000)) {
                       case 0: t.SetRow(r.Below(static_cast<std::uint32_t>(t.Inputs())), AnyRow(r, n)); break;
                       case 1: t.ApplyInitialSchedule(); break;
                       case 2: t.SetExtGen(r.Below(static_cast<std::uint32_t>(t.Inputs())), r.Of(kFreqs),
                                           static_cast<std::int32_t>(r.Below(0xFFFFFFFFu)));
                               break;
                       case 3: t.SetRandGen(r.Below(static_cast<std::uint32_t>(t.Inputs())), r.Of(kFreqs), r.Of(kFreqs));
                               break;
                       case 4: n = 0; break;  // New
                       case 5: n = n > 0 ? n - 1 : n; break;  // the same step again
                       case 6: n = static_cast<std::int32_t>(r.Below(0xFFFFFFFFu)); break;
                       case 7: {
                         TFreqTab tab = t.FreqTab();
                         tab[0] = AnyRow(r, n);
                         t.SetFreqTab(tab);
                         break;
                       }
                       default: break;
                     }
                     fired += t.Step(n);
                     if (::testing::Test::HasFailure()) return;
                     n = n == kMax ? 0 : n + 1;
                   }
                   EXPECT_GT(fired, 10000u);
                 }},
        // Periodic rows only, so that most steps fire nothing: rows changed
        // one at a time, generators programmed directly (0 too, which
        // follows nothing), flags left set, steps that repeat or jump.
        Scenario{"PeriodicInAnyOrder",
                 [](Twin& t, Numbers& r) {
                   const auto input = [&] { return r.Below(static_cast<std::uint32_t>(t.Inputs())); };
                   for (std::size_t k = 0; k < t.Inputs(); ++k) t.SetRow(k, AnyRow(r, 0, true));
                   t.ApplyInitialSchedule();
                   std::int32_t n = 0;
                   std::size_t fired = 0, quiet = 0;
                   for (int i = 0; i < 200000; ++i) {
                     switch (r.Below(3000)) {
                       case 0: t.SetRow(input(), AnyRow(r, n, true)); break;
                       case 1: t.ApplyInitialSchedule(); break;
                       case 2: t.SetExtGen(input(), r.Of(kFreqs), static_cast<std::int32_t>(r.Below(0xFFFFFFFFu))); break;
                       case 3: t.SetExtGen(input(), 0, n); break;
                       case 4: n = n > 0 ? n - 1 : n; break;
                       case 5: n = static_cast<std::int32_t>(r.Below(0xFFFFFFFFu)); break;
                       case 6: case 7: case 8: t.RaiseEveryFlag(); break;
                       default: break;
                     }
                     const std::size_t f = t.Step(n);
                     fired += f;
                     quiet += f == 0;
                     if (::testing::Test::HasFailure()) return;
                     n = n == kMax ? 0 : n + 1;
                   }
                   EXPECT_GT(fired, 10000u);
                   EXPECT_GT(quiet, 10000u);
                 }},
        // The demonstration and all-random rows from far on to the last step
        // number and on from step 0.
        Scenario{"DefaultUpToTheLastStep",
                 [](Twin& t, Numbers&) {
                   t.ApplyInitialSchedule();
                   EXPECT_GT(Steps(t, kMax - 30000, kMax), 0u);
                   t.Step(kMax);
                   for (std::size_t k = 0; k < t.Inputs(); k += 3) t.SetRow(k, {{1, 20, 90}});
                   t.ApplyInitialSchedule();
                   EXPECT_GT(Steps(t, 0, 5000), 0u);
                   EXPECT_GT(Steps(t, kMax - 20000, kMax), 0u);
                   t.Step(kMax);
                 }},
        // Runs that end at the last step number, with phases that put the
        // step difference's wrap from 2^31 - 1 to -2^31 inside the run.
        Scenario{"ThirtyTwoBitWrap",
                 [](Twin& t, Numbers& r) {
                   for (std::size_t k = 0; k < t.Inputs(); ++k) {
                     const std::int32_t f = r.Of(kFreqs);
                     t.SetRow(k, {{0, 0, f}, {0, kMax - 30000 + static_cast<std::int32_t>(r.Below(20000)), r.Of(kFreqs)}});
                   }
                   t.ApplyInitialSchedule();
                   for (std::size_t k = 0; k < t.Inputs(); ++k)
                     t.SetExtGen(k, t.FreqTab()[k][0].Freq, -static_cast<std::int32_t>(r.Below(2000000)) - 1);
                   EXPECT_GT(Steps(t, kMax - 40000, kMax), 0u);
                   t.Step(kMax);
                   // On from the first step number after the last one.
                   Steps(t, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min() + 3000);
                   Steps(t, kMax - 5, kMax);
                 }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vandrel
