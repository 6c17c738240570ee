// The parts of a computed step that are no arithmetic of sums: the arrivals
// of spikes (steps 3 and 4), and what follows the sums (the inhibitory terms
// of the soma, the floor, the firing or the lines moving forward: steps 7 to
// 9). Each vector kernel inlines them around its sums, so that a step is one
// call. Internal to the model's step.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "model/neuron.h"
#include "model/step_workspace.h"

namespace vandrel::step_parts {

// Excitatory arrivals. A spike trains its memory line if the spine was at or
// above CaMT in the previous computed step: the memory line is added to
// before the spines set the flags anew (the spines do not read memory
// lines). Out of line: most steps have no spike at all.
[[gnu::noinline]] inline void ExcitatoryArrivals(TNeuron& n, StepWorkspace& w, std::int32_t NE) {
  const std::uint8_t* inEx = n.InEx.data();
  const std::uint8_t* caFlag = n.CaFlag.data();
  for (std::int32_t i = 1; i <= NE; ++i) {
    if (inEx[i] != 1) continue;
    n.ExTab.AddTimeCourse(static_cast<std::size_t>(i), n.ExKernel, w.MemoLtp(n, i));
    if (caFlag[i] == 1) n.MexTab.AddTimeCourse(static_cast<std::size_t>(i), n.MexKernel, 1.0);
  }
}

// Bit k of the result: byte k of x is 1 (k = 0..7). The bytes equal to 1
// become zeros, and a zero byte alone gets its top bit from the adding of
// 0x7F to its low seven bits (no carry crosses a byte); the eight top bits
// are then gathered into the top byte of one product.
constexpr std::uint64_t BytesThatAreOne(std::uint64_t x) {
  constexpr std::uint64_t kLow = 0x7F7F7F7F7F7F7F7Full;
  const std::uint64_t t = x ^ 0x0101010101010101ull;
  const std::uint64_t zero = ~(((t & kLow) + kLow) | t | kLow);
  return ((zero >> 7) * 0x0102040810204080ull) >> 56;
}

// The excitatory arrivals of a cell of 8 to 16 excitatory inputs, the
// spikes found in the flags as two overlapping words (as AnyFlag reads them)
// instead of one by one: the same arrivals in the same order.
template <std::int32_t kNE>
[[gnu::noinline]] void ExcitatoryArrivalsOf(TNeuron& n, StepWorkspace& w) {
  static_assert(kNE >= 8 && kNE <= 16);
  std::uint64_t first, last;
  std::memcpy(&first, n.InEx.data() + 1, sizeof first);
  std::memcpy(&last, n.InEx.data() + 1 + (kNE - 8), sizeof last);
  std::uint64_t spikes = (BytesThatAreOne(first) | (BytesThatAreOne(last) << (kNE - 8))) << 1;
  const std::uint8_t* caFlag = n.CaFlag.data();
  for (; spikes != 0; spikes &= spikes - 1) {
    const auto i = static_cast<std::size_t>(std::countr_zero(spikes));
    n.ExTab.AddTimeCourse(i, n.ExKernel, w.MemoLtp(n, static_cast<std::int32_t>(i)));
    if (caFlag[i] == 1) n.MexTab.AddTimeCourse(i, n.MexKernel, 1.0);
  }
}

[[gnu::noinline]] inline void InhibitoryArrivals(TNeuron& n, std::int32_t NI) {
  const std::uint8_t* inInh = n.InInh.data();
  for (std::int32_t j = 1; j <= NI; ++j) {
    if (inInh[j] != 1) continue;
    n.InhRun[j] = 6;
    n.InhTab[j].AddTimeCourse(n.InhKernel, 1.0);
  }
}

// Whether any of flags[1..count] is not 0 (a flag is 0 or 1; any other value
// is no spike either, and is left to the arrivals to skip). The stimulus
// has just written the flags as two overlapping words (InputSpikes); they
// are read back as the same two words, so that each read takes its bytes
// from one write instead of waiting for the writes to reach the cache.
inline bool AnyFlag(const std::uint8_t* flags, std::int32_t count) {
  const std::uint8_t* first = flags + 1;
  const auto n = static_cast<std::size_t>(count);
  const auto overlapping = [&](auto word) {
    auto last = word;
    std::memcpy(&word, first, sizeof word);
    std::memcpy(&last, first + n - sizeof word, sizeof word);
    return (word | last) != 0;
  };
  if (n >= 8 && n <= 16) return overlapping(std::uint64_t{0});
  if (n >= 4 && n < 8) return overlapping(std::uint32_t{0});
  if (n >= 2 && n < 4) return overlapping(std::uint16_t{0});
  unsigned any = 0;
  for (std::size_t k = 0; k < n; ++k) any |= first[k];
  return any != 0;
}

// Steps 3 and 4, for NE and NI as given (constants where the shape is known).
inline void Arrivals(TNeuron& n, StepWorkspace& w, std::int32_t NE, std::int32_t NI) {
  if (AnyFlag(n.InEx.data(), NE)) ExcitatoryArrivals(n, w, NE);
  if (AnyFlag(n.InInh.data(), NI)) InhibitoryArrivals(n, NI);
}

// The firing: lines to rest (out of line, once in many steps).
[[gnu::noinline]] inline void Fire(TNeuron& n, std::int32_t NI) {
  const auto rest = static_cast<Sample>(n.ReP);
  n.Fired = 1;
  n.Refrak = static_cast<std::uint8_t>(n.CRefrak);
  n.ExTab.FillFrom(1, rest);
  for (std::int32_t j = 1; j <= NI; ++j) n.InhTab[j].fill(rest);
}

// Whether the term of an inhibitory line at rest leaves the soma as it is:
// (soma + ReP) - ReP is soma when soma + ReP is exact. A Single of size 4 to
// 2^52 is an integer times 2^q with q from -21 to 28, ReP an integer below
// 2^31 in size, so their sum is an integer times 2^q below 2^53: exact.
inline bool RestingLineKeepsSoma(float soma) {
  const float size = std::fabs(soma);
  return size >= 4.0f && size < 0x1p52f;
}

// The spine sums of steps 5 and 6 and the calcium flags with every term, as
// StepNeuron adds them: for a step whose sums a skipped zero term could have
// changed (in the sign of a zero, or a weight 0 times a rise that is not
// finite). Out of line: it is hardly ever needed.
[[gnu::noinline]] inline void EveryTermSpines(TNeuron& n) {
  for (std::int32_t p = 1; p <= n.NPos; ++p) UpdateSpinePot(n, p);
  for (std::int32_t i = 1; i <= n.NE; ++i) n.CaFlag[i] = static_cast<double>(n.SpinePot[i]) >= n.CaMT ? 1 : 0;
}

// The soma's resting potential and excitatory terms of step 7, every term
// added, for a sum that ended at zero.
[[gnu::noinline]] inline float EveryTermSoma(const TNeuron& n) {
  const double rest = n.ReP;
  float soma = static_cast<float>(rest);
  for (std::int32_t i = 1; i <= n.NE; ++i)
    soma = static_cast<float>(static_cast<double>(SomaWeight(n, i)) * (static_cast<double>(n.ExTab[i][0]) - rest) +
                              static_cast<double>(soma));
  return soma;
}

// The rest of step 7: `soma` holds the resting potential and the excitatory
// terms, and the inhibitory terms and the floor follow; SomaPot is the
// result. Whether the cell fires.
inline bool SomaFromInhibition(TNeuron& n, float soma, std::int32_t NI) {
  const double rest = n.ReP;
  for (std::int32_t j = 1; j <= NI; ++j)
    soma = static_cast<float>((static_cast<double>(soma) + static_cast<double>(n.InhTab[j].Now())) - rest);
  if (static_cast<double>(n.KEP) > soma) soma = static_cast<float>(n.KEP);
  n.SomaPot = soma;
  return static_cast<double>(soma) >= n.Treshold;
}

// Steps 8 (the firing) and 9 (the lines forward).
inline void FireOrAdvance(TNeuron& n, std::int32_t NI, bool fires) {
  if (fires) return Fire(n, NI);
  AdvanceLines(n, NI);
}

// Steps 1 and 2 of a step: whether steps 3 to 9 follow (the cell is not
// refractory). EndStep takes the step on from there.
inline bool BeginStep(TNeuron& n) {
  n.Fired = 0;
  if (n.Refrak == 0) return true;
  // 2. Refractory.
  if (n.Refrak == n.CRefrak - 1) n.SomaPot = static_cast<float>(n.ReP);
  n.Refrak = static_cast<std::uint8_t>(n.Refrak - 1);
  return false;
}

// Steps 10 and 11: whether the cell fired.
inline bool EndStep(TNeuron& n) {
  n.Hyper = static_cast<double>(n.ReP) > n.SomaPot ? 1 : 0;
  if (n.Fired == 1) {
    RecordFiring(n);
    return true;
  }
  n.SpikeClock = static_cast<std::int32_t>(static_cast<std::uint32_t>(n.SpikeClock) + 1u);
  return false;
}

}  // namespace vandrel::step_parts
