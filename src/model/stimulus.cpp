#include "model/stimulus.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/assertion.h"


namespace vandrel {

namespace {

std::int32_t Wrap32(std::int64_t v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

std::uint16_t RandomInterval(std::int32_t frequency) {
  const std::int64_t f = std::llabs(static_cast<std::int64_t>(frequency));
  if (f == 0) return 0;
  return static_cast<std::uint16_t>(std::max<std::int64_t>(2000 / f, 2));
}

}  // namespace

void SetExtGen(TExtGen& g, std::int32_t frequency, std::int32_t phase) {
  g.Freq = frequency;
  g.Phase = phase;
  g.Interval = frequency != 0 ? 2000 / frequency : 0;
  g.Anchor = Wrap32(static_cast<std::int64_t>(g.Interval) * phase) / 100;
}

bool ExtGenFires(const TExtGen& g, std::int32_t n) {
  if (g.Interval == 0) return false;
  const std::int32_t d = Wrap32(static_cast<std::int64_t>(n) - g.Anchor);
  // Only whether the remainder is 0 matters, so sizes suffice; unsigned
  // 32-bit division is also the cheapest one and has no overflow case.
  const std::uint32_t size = d < 0 ? 0u - static_cast<std::uint32_t>(d) : static_cast<std::uint32_t>(d);
  const std::uint32_t interval = g.Interval < 0 ? 0u - static_cast<std::uint32_t>(g.Interval)
                                                : static_cast<std::uint32_t>(g.Interval);
  return size % interval == 0;
}

void SetRandGen(TRandGen& g, std::int32_t low, std::int32_t high, RandomGenerator& random) {
  const std::uint16_t a = RandomInterval(high);
  const std::uint16_t b = RandomInterval(low);
  if (a == 0 || b == 0) {
    g.MinInterval = g.MaxInterval = 0;
  } else {
    g.MinInterval = std::min(a, b);
    g.MaxInterval = std::max(a, b);
  }
  random.Reseed();
  g.NextInterval = 0;
  g.LastSpike = 0;
  g.Started = 0;
}

bool RandGenFires(TRandGen& g, std::int32_t n, RandomGenerator& random) {
  if (g.MaxInterval == 0) return false;
  if (!g.Started) {
    g.Started = 1;
    g.LastSpike = static_cast<std::uint16_t>(static_cast<std::uint32_t>(n));
    g.NextInterval = 0;
  }
  const auto d = static_cast<std::uint16_t>(static_cast<std::uint32_t>(n) - g.LastSpike);
  if (d == g.NextInterval) return true;
  if (d == static_cast<std::uint16_t>(g.NextInterval + 1)) {
    g.LastSpike = static_cast<std::uint16_t>(static_cast<std::uint32_t>(n) - 1u);
    g.NextInterval = static_cast<std::uint16_t>(
        g.MinInterval + random.Draw(static_cast<std::uint32_t>(g.MaxInterval - g.MinInterval)));
  }
  return false;
}

void BuildDefaultSchedule(Stimulus& s, const TNeuron& neuron) {
  const std::size_t inputs = static_cast<std::size_t>(neuron.NE + neuron.NI);
  static constexpr std::int32_t kFreq[16] = {22, 22, 15, 15, 20, 20, 25, 25,
                                             25, 15, 15, 15, 15, 8,  8,  22};
  s.FreqTab.assign(inputs, TFreqRow{TFreqItem{0, 0, 0}});
  for (std::size_t k = 0; k < inputs && k < 16; ++k) s.FreqTab[k][0].Freq = kFreq[k];
  for (std::size_t k = 6; k <= 8 && k < inputs; ++k) {
    s.FreqTab[k].push_back({0, 800, 100});
    s.FreqTab[k].push_back({0, 1600, 25});
  }
  s.ExtGens.assign(inputs, TExtGen{});
  s.RandGens.assign(inputs, TRandGen{});
  for (std::size_t k = 0; k < inputs; ++k) {
    SetExtGen(s.ExtGens[k], 0, 0);
    SetRandGen(s.RandGens[k], 10, 200, s.Random);
  }
}

void ApplyInitialSchedule(Stimulus& s) {
  s.Workspace.Reset(s.FreqTab.size());
  for (std::size_t k = 0; k < s.FreqTab.size(); ++k) {
    const TFreqItem& e = s.FreqTab[k][0];
    if (e.Mode == 0)
      SetExtGen(s.ExtGens[k], e.Freq, 0);
    else
      SetRandGen(s.RandGens[k], e.Step, e.Freq, s.Random);
  }
}

// InputSpikes, with access to its working data.
struct InputStep {
  // ExtGenFires(g, n), by the divisibility test of Lemire, Kaser and Kurz
  // ("Faster remainder by direct computation", 2019): a 32-bit x is a
  // multiple of d > 0 exactly when x * c, taken modulo 2^64, is below
  // c = ceil(2^64 / d). The size of the step difference is the one
  // ExtGenFires divides.
  static bool PeriodicFires(const TExtGen& g, std::int32_t n, StimulusWorkspace::Divisibility& d) {
    if (g.Interval == 0) return false;
    if (d.interval != g.Interval) {
      const std::uint32_t interval = g.Interval < 0 ? 0u - static_cast<std::uint32_t>(g.Interval)
                                                    : static_cast<std::uint32_t>(g.Interval);
      d.interval = g.Interval;
      d.multiplier = UINT64_MAX / interval + 1;  // 0 (that is 2^64) for 1: every x
    }
    const std::int32_t diff = Wrap32(static_cast<std::int64_t>(n) - g.Anchor);
    const std::uint32_t size = diff < 0 ? 0u - static_cast<std::uint32_t>(diff) : static_cast<std::uint32_t>(diff);
    return static_cast<std::uint64_t>(size) * d.multiplier <= d.multiplier - 1;
  }

  // The tables of a stimulus, read through plain pointers: a byte stored
  // into a generator could alias anything, and would make the compiler reload
  // every vector's pointer at every input.
  struct Tables {
    const TFreqRow* rows;
    TExtGen* ext;
    TRandGen* rand;
    StimulusWorkspace::Divisibility* divisibility;
    RandomGenerator* random;
  };

  // The flag of input k at step n (the schedule's changes applied first).
  static bool Fires(const Tables& t, std::size_t k, std::int32_t n) {
    const TFreqRow& row = t.rows[k];
    VANDREL_ASSERT(!row.empty());
    const TFreqItem* entry = row.data();
    const TFreqItem* end = std::to_address(row.end());
    if (entry->Mode != 0) return RandGenFires(t.rand[k], n, *t.random);
    // A row of one entry is programmed by ApplyInitialSchedule alone; in a
    // longer one the first entry of this step applies.
    if (end - entry > 1) {
      for (const TFreqItem* e = entry; e != end; ++e) {
        if (e->Step == n) {
          SetExtGen(t.ext[k], e->Freq, e->Step);
          break;
        }
      }
    }
    t.rand[k].Started = 0;
    return PeriodicFires(t.ext[k], n, t.divisibility[k]);
  }

  static void Run(Stimulus& s, TNeuron& neuron, std::int32_t n) {
    const std::size_t inputs = s.FreqTab.size();
    const std::size_t ne = static_cast<std::size_t>(neuron.NE);
    VANDREL_ASSERT(s.ExtGens.size() == inputs && s.RandGens.size() == inputs);
    VANDREL_ASSERT(neuron.InEx.size() == ne + 1 && neuron.InInh.size() + ne >= inputs + 1);
    auto& periodic = s.Workspace.periodic;
    if (periodic.size() != inputs) periodic.assign(inputs, {});
    const Tables t{s.FreqTab.data(), s.ExtGens.data(), s.RandGens.data(), periodic.data(), &s.Random};
    // The flags are collected in an array of the loop's own and copied at the
    // end, for the same reason.
    std::uint8_t flags[64];
    for (std::size_t first = 0; first < inputs; first += sizeof flags) {
      const std::size_t count = std::min(inputs - first, sizeof flags);
      for (std::size_t c = 0; c < count; ++c) flags[c] = Fires(t, first + c, n) ? 1 : 0;
      const std::size_t exCount = first < ne ? std::min(ne - first, count) : 0;
      std::memcpy(neuron.InEx.data() + 1 + first, flags, exCount);
      std::memcpy(neuron.InInh.data() + 1 + (first + exCount - ne), flags + exCount, count - exCount);
    }
  }
};

void InputSpikes(Stimulus& s, TNeuron& neuron, std::int32_t n) { InputStep::Run(s, neuron, n); }

}  // namespace vandrel
