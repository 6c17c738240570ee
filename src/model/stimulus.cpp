#include "model/stimulus.h"

#include <algorithm>
#include <cstdlib>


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
  for (std::size_t k = 0; k < s.FreqTab.size(); ++k) {
    const TFreqItem& e = s.FreqTab[k][0];
    if (e.Mode == 0)
      SetExtGen(s.ExtGens[k], e.Freq, 0);
    else
      SetRandGen(s.RandGens[k], e.Step, e.Freq, s.Random);
  }
}

void InputSpikes(Stimulus& s, TNeuron& neuron, std::int32_t n) {
  const std::size_t inputs = s.FreqTab.size();
  const std::size_t ne = static_cast<std::size_t>(neuron.NE);
  for (std::size_t k = 0; k < inputs; ++k) {
    const TFreqRow& row = s.FreqTab[k];
    const bool periodic = row[0].Mode == 0;
    if (periodic && row.size() > 1) {
      for (const TFreqItem& e : row) {
        if (e.Step == n) {
          SetExtGen(s.ExtGens[k], e.Freq, e.Step);
          break;
        }
      }
    }
    bool fires;
    if (periodic) {
      s.RandGens[k].Started = 0;
      fires = ExtGenFires(s.ExtGens[k], n);
    } else {
      fires = RandGenFires(s.RandGens[k], n, s.Random);
    }
    const std::uint8_t flag = fires ? 1 : 0;
    if (k < ne)
      neuron.InEx[k + 1] = flag;
    else
      neuron.InInh[k - ne + 1] = flag;
  }
}

}  // namespace vandrel
