#include "model/neuron.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "model/avx2_terms.h"
#include "model/lanes.h"
#include "model/processor.h"
#include "model/spine_sums.h"
#include "platform/assertion.h"
#include "platform/exp_log.h"

namespace vandrel {

namespace {

// Every stored result is computed in double and rounded once to its field.
inline float ToSingle(double v) { return static_cast<float>(v); }

// One term of a potential summed in a Single field (a spine's or the soma's):
// the weight times the input's rise above rest, added to the sum in double
// and rounded to Single. Every term of every such sum is added this way, one
// after the other in input order; written for one lane and for a pair.
template <class T>
inline T AddTerm(T sum, T weight, T rise) {
  return lanes::RoundToSingle(weight * rise + sum);
}
inline float AddTerm(float sum, double weight, double rise) {
  return ToSingle(AddTerm<double>(sum, weight, rise));
}

// exp(0) is exactly 1; skipping the call for a resting memory line gives the
// same bits and saves most of the step's time.
inline double ExpOrOne(double x) { return x == 0.0 ? 1.0 : Exp(x); }

// The memory volume after one computed step, given exp of the memory line's
// exponent: grown by that less 1, then drained by 1 while above 1 (m - 0 is
// m, so the drain needs no branch). For one lane and for a pair.
template <class W, class T>
inline T MemVolAfter(W w, T m, T grown) {
  const T one = lanes::Broadcast(w, 1.0);
  m = grown + m - one;
  return m - lanes::Keep(m > one, one);
}

// The exponent of the memory step: ten times sample 0 of the memory line
// above rest.
inline double MemoryExponent(Sample memoryNow, double rest) {
  return 10 * (static_cast<double>(memoryNow) - rest);
}

// The memory volume after one computed step, from sample 0 of the input's
// memory line.
inline double NextMemVol(double m, Sample memoryNow, double rest) {
  return MemVolAfter(lanes::One{}, m, ExpOrOne(MemoryExponent(memoryNow, rest)));
}

// Entries of the step's memory of exp values (a power of two: the slot is
// the top bits of a hash).
constexpr std::size_t kExpMemoSlots = 256;

// Whether any of n flags is set (reads whole words where it can).
inline bool AnyNonZero(const std::uint8_t* p, std::size_t n) {
  if (n >= 4 && n < 8) {  // two words of four, overlapping
    std::uint32_t a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + n - 4, 4);
    return (a | b) != 0;
  }
  if (n < 8) {
    unsigned any = 0;
    for (std::size_t k = 0; k < n; ++k) any |= p[k];
    return any != 0;
  }
  std::uint64_t any = 0, word;
  for (std::size_t k = 0; k + 8 <= n; k += 8) {
    std::memcpy(&word, p + k, 8);
    any |= word;
  }
  std::memcpy(&word, p + n - 8, 8);  // the last eight, overlapping the ones before
  return (any | word) != 0;
}

// The dynamic arrays have the lengths SizeArrays gives them.
[[maybe_unused]] bool IsSized(const TNeuron& n) {
  const auto ne1 = static_cast<std::size_t>(n.NE) + 1, ni1 = static_cast<std::size_t>(n.NI) + 1;
  const auto all1 = static_cast<std::size_t>(n.NE) + static_cast<std::size_t>(n.NI) + 1;
  return n.NE >= 0 && n.NI >= 0 && n.MemVol.size() == all1 && n.SpinePot.size() == all1 &&
         n.InEx.size() == ne1 && n.InInh.size() == ni1 && n.ExTab.size() == ne1 &&
         n.MexTab.size() == ne1 && n.InhTab.size() == ni1 && n.InhRun.size() == ni1 &&
         n.InhSleep.size() == ni1 && n.CaFlag.size() == ne1;
}

}  // namespace

// The step itself, with access to its working data (defined below).
struct NeuronStep {
  // Rebuilds the workspace if the parameters it was made for have changed.
  static void Prepare(TNeuron& n) {
    const StepWorkspace& w = n.Workspace;
    if (w.NE != n.NE || w.NI != n.NI || w.NPos != n.NPos || w.LSW != n.LSW) Rebuild(n);
  }
  static void Rebuild(TNeuron& n);
  // exp(x), remembered: a raised memory line takes the same few values again
  // and again (the memory time course and its overlaps), and exp is the
  // costliest call of a step. The same function of the same argument gives
  // the same bits.
  static double MemoExp(StepWorkspace& w, double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const std::size_t slot = static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 56);
    double* entry = &w.expMemo[2 * slot];
    if (entry[0] == x) return entry[1];  // a NaN argument never matches
    const double value = Exp(x);
    entry[0] = x;
    entry[1] = value;
    return value;
  }
  // SpinePot of every position and CaFlag of every excitatory one, from the
  // rises in the workspace.
  static void UpdateSpines(TNeuron& n);
  // Steps 3 to 9 of a step that is not refractory, for NE and NI given as
  // kNE and kNI, or read from the record where those are 0.
  template <std::int32_t kNE, std::int32_t kNI>
  static void Computed(TNeuron& n);
  // A firing's entry in SpikeTimes and the intervals (out of line: the
  // step's own code then needs few registers saved).
  [[gnu::noinline]] static void RecordFiring(TNeuron& n);
  // Steps 3 to 9, by the fastest of the forms below that fits the cell.
  static void ComputedStep(TNeuron& n);
  // Chooses that form (Rebuild does, once the shape is known, and a change
  // of kernel).
  static void ChooseForm(TNeuron& n);
  // The same for the default cell, with AVX2 (the processor has it).
  static void ComputedDefaultCellAvx2(TNeuron& n);
  // Its parts: the arrivals; the memory of the inputs whose memory line is
  // raised (needing exp); the excitatory terms of the soma; the inhibitory
  // ones, the floor at KEP, the firing and the lines moving forward.
  template <std::int32_t kNE, std::int32_t kNI>
  static void Arrivals(TNeuron& n);
  static void ExcitatoryArrivals(TNeuron& n, std::int32_t NE);
  static void InhibitoryArrivals(TNeuron& n, std::int32_t NI);
  static void RaisedMemory(TNeuron& n, std::int32_t NE);
  static float ExcitatorySoma(const TNeuron& n, std::int32_t NE);
  template <std::int32_t kNI>
  static void SomaAndLines(TNeuron& n, float soma);
};

void SetDefaults(TNeuron& n) {
  n.NE = 13;
  n.NI = 3;
  n.NPos = n.NE + n.NI;
  n.Treshold = -50;
  n.KEP = -90;
  n.ReP = -80;
  n.EPSPd = static_cast<double>(n.Treshold - n.KEP) / n.NPos * 2.0;
  n.IPSPd = static_cast<double>(n.KEP - n.Treshold) / n.NPos;
  n.CRefrak = 3;
  n.Blh = 15;
  n.Alh = 30;
  n.PulsH = 8;
  n.LSW = 0.2;
  n.CaMT = -68;
  n.Clog = 2.3026;
  n.SleepC = 15;
  n.RSP = -10;
  n.RYS = 200;
  n.PicX1 = n.RYS * 55 / 100;
  n.PicX2 = n.RYS * 70 / 100;
  n.PicX3 = n.RYS * 47 / 100;
  n.PicX4 = n.RYS * 78 / 100;
  n.Colors = {TColor{0, 0, 0},
              {0, 0, 255},     {0, 204, 255},  {0, 255, 0},    {0, 255, 255},
              {194, 254, 255}, {0, 255, 138},  {192, 192, 192}, {255, 255, 0},
              {165, 42, 42},   {255, 0, 0},    {255, 0, 255},  {238, 130, 238},
              {255, 99, 71}};
}

void SizeArrays(TNeuron& n) {
  VANDREL_ASSERT(n.NE >= 0 && n.NI >= 0);
  const auto ne1 = static_cast<std::size_t>(n.NE + 1);
  const auto ni1 = static_cast<std::size_t>(n.NI + 1);
  const auto all1 = static_cast<std::size_t>(n.NE + n.NI + 1);
  n.MemVol.resize(all1, 0.0);
  n.SpinePot.resize(all1, 0.0f);
  n.InEx.resize(ne1, 0);
  n.InInh.resize(ni1, 0);
  n.ExTab.resize(ne1);
  n.MexTab.resize(ne1);
  n.InhTab.resize(ni1);
  n.InhRun.resize(ni1, 0);
  n.InhSleep.resize(ni1, 0);
  n.CaFlag.resize(ne1, 0);
  n.ExSynPts.resize(ne1);
  n.InhSynPts.resize(ni1);
  n.SpinePts.resize(static_cast<std::size_t>(n.NE + 2));
  n.InhSpinePts.resize(static_cast<std::size_t>(n.NI));
  n.MemPts.resize(ne1);
}

void ResetState(TNeuron& n) {
  VANDREL_ASSERT(IsSized(n));
  for (std::int32_t j = 1; j <= n.NI; ++j) n.InhSleep[j] = 0;
  n.Hyper = 0;
  for (int s = 0; s < kKernelLength; ++s) {
    double ex = 0, mex = 0, inh = 0;
    if (s >= 3 && s <= 6) {
      ex = n.EPSPd / 4 * (s - 2);
      mex = n.EPSPd / 20 * (s - 2);
      inh = n.IPSPd / 4 * (s - 2);
    } else if (s >= 7 && s <= 31) {
      ex = n.EPSPd / 26 * (32 - s);
      mex = n.EPSPd / 130 * (32 - s);
      if (s <= 25) inh = n.IPSPd / 20 * (26 - s);
    }
    n.ExKernel[s] = ToSingle(ex);
    n.MexKernel[s] = ToSingle(mex);
    n.InhKernel[s] = ToSingle(inh);
  }
  const Sample rest = static_cast<Sample>(n.ReP);
  n.ExTab.FillFrom(1, rest);
  n.MexTab.FillFrom(1, rest);
  for (std::int32_t j = 1; j <= n.NI; ++j) n.InhTab[j].fill(rest);
  for (std::int32_t i = 1; i <= n.NE; ++i) {
    n.MemVol[i] = 0;
    n.CaFlag[i] = 0;
  }
}

void InitNeuron(TNeuron& n, bool withDefaults) {
  if (withDefaults) SetDefaults(n);
  SizeArrays(n);
  NeuronStep::Prepare(n);
  for (std::int32_t i = 1; i <= n.NE; ++i) n.InEx[i] = 0;
  for (std::int32_t j = 1; j <= n.NI; ++j) n.InInh[j] = 0;
  ResetState(n);
  n.Refrak = 0;
  n.SpikeClock = 0;
  n.SpikeTimes = {};
}

void FreeNeuron(TNeuron& n) {
  n.MemVol.clear();
  n.SpinePot.clear();
  n.InEx.clear();
  n.InInh.clear();
  n.ExTab.clear();
  n.MexTab.clear();
  n.InhTab.clear();
  n.InhRun.clear();
  n.InhSleep.clear();
  n.CaFlag.clear();
  n.ExSynPts.clear();
  n.InhSynPts.clear();
  n.MemPts.clear();
  n.SpinePts.clear();
  n.InhSpinePts.clear();
}

void LayoutPicture(TNeuron& n, std::int16_t T) {
  VANDREL_ASSERT(n.NE >= 0 && n.NI >= 1);
  VANDREL_ASSERT(n.ExSynPts.size() == static_cast<std::size_t>(n.NE) + 1 &&
                 n.InhSynPts.size() == static_cast<std::size_t>(n.NI) + 1 &&
                 n.MemPts.size() == static_cast<std::size_t>(n.NE) + 1 &&
                 n.SpinePts.size() == static_cast<std::size_t>(n.NE) + 2 &&
                 n.InhSpinePts.size() == static_cast<std::size_t>(n.NI));
  // All coordinates in 16-bit arithmetic, wrapping as the point fields do.
  auto w = [](std::int32_t v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v)); };
  const std::int32_t B = n.Blh, N = n.NE, M = n.NI;
  auto Y = [&](std::int32_t k) { return w(T + k * B); };
  for (std::int32_t i = 1; i <= N; ++i) {
    n.ExSynPts[i] = {w(n.PicX1 - 7), Y(i)};
    n.MemPts[i] = {w(n.PicX1 + 2), Y(i)};
    n.SpinePts[i] = {w(n.PicX1 + 10), Y(i)};
  }
  n.InhSynPts[1] = {w(n.PicX1 - 7), Y(N + 1)};
  n.SpinePts[N + 1] = {w(n.PicX1 + 10), Y(N + 1)};
  for (std::int32_t k = 1; k <= M - 1; ++k) {
    n.InhSpinePts[k] = {w(n.PicX3 + 10), Y(N + k + 1)};
    n.InhSynPts[k + 1] = {w(n.PicX3 - 7), Y(N + k + 1)};
  }
}

float LTPValue(const TNeuron& n, std::int32_t i) {
  // The numerical view also reads rows above NE, whose volume stays 0.
  VANDREL_ASSERT(i >= 1 && static_cast<std::size_t>(i) < n.MemVol.size());
  const double m = n.MemVol[i];
  // ln(1) is exactly +0, so an untrained input's gain is exactly 1 whenever
  // Clog is a number other than 0 (0 / Clog is then a zero): no logarithm.
  if (m == 0 && n.Clog == n.Clog && n.Clog != 0) return 1.0f;
  return ToSingle(1 + Log(m + 1) * (1.0 / 6) / n.Clog);
}

float SomaWeight(const TNeuron& n, std::int32_t i) {
  VANDREL_ASSERT(i >= 1 && i <= n.NE);
  return ToSingle(1 + (1 - n.LSW) / (n.NE - 1) * (i - n.NE));
}

float DendriteWeight(const TNeuron& n, std::int32_t a, std::int32_t b) {
  VANDREL_ASSERT(a >= 1 && a <= n.NE + n.NI && b >= 1 && b <= n.NPos);
  if (a <= b) return ToSingle(1 - (1 - n.LSW) / (n.NPos - 1) * (b - a));
  if (a - b <= n.NPos / 4.0) return ToSingle(1 - 4.0 / n.NPos * (a - b));
  return 0.0f;
}

void UpdateSpinePot(TNeuron& n, std::int32_t p) {
  VANDREL_ASSERT(IsSized(n) && n.NPos <= n.NE + n.NI);
  if (p < 1 || p > n.NPos) return;
  const double rest = n.ReP;
  float sum = ToSingle(rest);
  for (std::int32_t i = 1; i <= n.NE; ++i)
    sum = AddTerm(sum, DendriteWeight(n, i, p), static_cast<double>(n.ExTab[i][0]) - rest);
  for (std::int32_t j = 1; j <= n.NI; ++j)
    sum = AddTerm(sum, DendriteWeight(n, n.NE + j, p), static_cast<double>(n.InhTab[j][0]) - rest);
  n.SpinePot[p] = sum;
}

void UpdateMemVol(TNeuron& n, std::int32_t i) {
  VANDREL_ASSERT(IsSized(n) && i >= 1 && i <= n.NE);
  n.MemVol[i] = NextMemVol(n.MemVol[i], n.MexTab[i][0], n.ReP);
}

void NeuronStep::Rebuild(TNeuron& n) {
  StepWorkspace& w = n.Workspace;
  const std::int32_t inputs = n.NE + n.NI;
  const std::size_t lanes =
      (static_cast<std::size_t>(n.NPos) + kSpineSumsBlock - 1) / kSpineSumsBlock * kSpineSumsBlock;
  w.dendrite.assign((static_cast<std::size_t>(inputs) + 1) * lanes, 0.0);
  for (std::int32_t a = 1; a <= inputs; ++a)
    for (std::int32_t b = 1; b <= n.NPos; ++b)
      w.dendrite[static_cast<std::size_t>(a) * lanes + static_cast<std::size_t>(b - 1)] = DendriteWeight(n, a, b);
  w.soma.assign(static_cast<std::size_t>(n.NE) + 1, 0.0);
  for (std::int32_t i = 1; i <= n.NE; ++i) w.soma[i] = SomaWeight(n, i);
  w.lanes = lanes;
  w.expMemo.assign(2 * kExpMemoSlots, std::numeric_limits<double>::quiet_NaN());
  w.rise.assign(static_cast<std::size_t>(inputs) + 1, 0.0);
  w.raised.assign(static_cast<std::size_t>(inputs) / 64 + 1, 0);
  w.NE = n.NE;
  w.NI = n.NI;
  w.NPos = n.NPos;
  w.LSW = n.LSW;
  ChooseForm(n);
}

// The spine potentials of all positions, each summed as UpdateSpinePot sums
// it, and the calcium flags of the excitatory positions. The terms of one
// position are added in input order, so the result is the same; the
// positions are independent, so SpineSums runs across all of them at once.
void NeuronStep::UpdateSpines(TNeuron& n) {
  const StepWorkspace& w = n.Workspace;
  const SpineTerms terms{w.rise.data(), w.raised.data(), w.raised.size(), w.dendrite.data(), w.lanes,
                         ToSingle(n.ReP)};
  const SpineResults results{n.SpinePot.data() + 1, n.NPos, n.CaFlag.data() + 1, n.NE, static_cast<double>(n.CaMT)};
  SpineSums(w.kernel, terms, results);
}

template <std::int32_t kNE, std::int32_t kNI>
inline void NeuronStep::Arrivals(TNeuron& n) {
  // Most steps have no spike at all: the test is here, the work out of line.
  // The flags are read from input 1 on, as InputSpikes has just written
  // them, so that each read finds one whole write to take its bytes from.
  const std::int32_t NE = kNE > 0 ? kNE : n.NE, NI = kNI > 0 ? kNI : n.NI;
  if (AnyNonZero(n.InEx.data() + 1, static_cast<std::size_t>(NE))) ExcitatoryArrivals(n, NE);
  if (AnyNonZero(n.InInh.data() + 1, static_cast<std::size_t>(NI))) InhibitoryArrivals(n, NI);
}

void NeuronStep::ExcitatoryArrivals(TNeuron& n, std::int32_t NE) {
  const std::uint8_t* inEx = n.InEx.data();
  const std::uint8_t* caFlag = n.CaFlag.data();
  // A spike trains its memory line if the spine was at or above CaMT in the
  // previous computed step: the memory line is added to before the spines
  // set the flags anew (the spines do not read memory lines).
  for (std::int32_t i = 1; i <= NE; ++i) {
    if (inEx[i] != 1) continue;
    n.ExTab.AddTimeCourse(static_cast<std::size_t>(i), n.ExKernel, LTPValue(n, i));
    if (caFlag[i] == 1) n.MexTab.AddTimeCourse(static_cast<std::size_t>(i), n.MexKernel, 1.0);
  }
}

void NeuronStep::InhibitoryArrivals(TNeuron& n, std::int32_t NI) {
  const std::uint8_t* inInh = n.InInh.data();
  for (std::int32_t j = 1; j <= NI; ++j) {
    if (inInh[j] != 1) continue;
    n.InhRun[j] = 6;
    n.InhTab[j].AddTimeCourse(n.InhKernel, 1.0);
  }
}

void NeuronStep::RaisedMemory(TNeuron& n, std::int32_t NE) {
  double* mem = n.MemVol.data();
  const Sample* mexNow = n.MexTab.Now();
  const double rest = n.ReP;
  for (std::int32_t i = 1; i <= NE; ++i) {
    if (static_cast<double>(mexNow[i]) == rest) continue;
    const double exponent = MemoryExponent(mexNow[i], rest);
    mem[i] = MemVolAfter(lanes::One{}, mem[i], MemoExp(n.Workspace, exponent));
  }
}

// An excitatory line at rest adds weight * 0, which leaves the sum as it is,
// and is skipped.
float NeuronStep::ExcitatorySoma(const TNeuron& n, std::int32_t NE) {
  const StepWorkspace& w = n.Workspace;
  const double* rise = w.rise.data();
  const std::uint64_t* raised = w.raised.data();
  const double* somaWeight = w.soma.data();
  float soma = ToSingle(n.ReP);
  for (std::int32_t word = 0; word <= NE >> 6; ++word) {
    std::uint64_t bits = raised[word];
    if (word == NE >> 6) bits &= (std::uint64_t{2} << (NE & 63)) - 1;  // inputs up to NE
    for (; bits != 0; bits &= bits - 1) {
      const std::int32_t i = word * 64 + std::countr_zero(bits);
      soma = AddTerm(soma, somaWeight[i], rise[i]);
    }
  }
  return soma;
}

// `soma` holds the resting potential and the excitatory terms.
template <std::int32_t kNI>
__attribute__((always_inline)) inline void NeuronStep::SomaAndLines(TNeuron& n, float soma) {
  const std::int32_t NI = kNI > 0 ? kNI : n.NI;
  const double rest = n.ReP;
  for (std::int32_t j = 1; j <= NI; ++j)
    soma = ToSingle((static_cast<double>(soma) + static_cast<double>(n.InhTab[j].Now())) - rest);
  if (static_cast<double>(n.KEP) > soma) soma = ToSingle(n.KEP);
  n.SomaPot = soma;

  // Firing, or every line forward.
  const Sample restSingle = ToSingle(rest);
  if (static_cast<double>(soma) >= n.Treshold) {
    n.Fired = 1;
    n.Refrak = static_cast<std::uint8_t>(n.CRefrak);
    n.ExTab.FillFrom(1, restSingle);
    for (std::int32_t j = 1; j <= NI; ++j) n.InhTab[j].fill(restSingle);
    return;
  }
  n.ExTab.Advance();
  n.MexTab.Advance();
  for (std::int32_t j = 1; j <= NI; ++j) {
    if (n.Hyper == 0) {
      n.InhTab[j].Advance();
    } else if (n.InhRun[j] > 0) {
      n.InhRun[j] = static_cast<std::uint8_t>(n.InhRun[j] - 1);
      n.InhTab[j].Advance();
    } else {
      n.InhSleep[j] = static_cast<std::uint8_t>(n.InhSleep[j] + 1);
      if (n.InhSleep[j] == n.SleepC) {
        n.InhSleep[j] = 0;
        n.InhTab[j].Advance();
      }
    }
  }
}

template <std::int32_t kNE, std::int32_t kNI>
void NeuronStep::Computed(TNeuron& n) {
  Arrivals<kNE, kNI>(n);
  StepWorkspace& w = n.Workspace;
  // The counts as constants where the shape is known, so that the loops over
  // inputs compile to straight code; as the record's otherwise.
  const std::int32_t NE = kNE > 0 ? kNE : n.NE, NI = kNI > 0 ? kNI : n.NI;
  const double rest = n.ReP;

  // Every sum below reads sample 0 of the lines as the arrivals left it,
  // through the rise of each input above rest; the inputs whose rise is not
  // 0 are marked in bit a % 64 of word a / 64.
  double* rise = w.rise.data();
  std::uint64_t* raised = w.raised.data();
  const Sample* exNow = n.ExTab.Now();
  if (NE + NI < 64) {
    std::uint64_t bits = 0;
    lanes::ForLanes(1, NE, [&](auto l, std::int32_t i) {
      const auto r = lanes::Load(l, exNow + i) - lanes::Broadcast(l, rest);
      lanes::Store(rise + i, r);
      bits |= static_cast<std::uint64_t>(lanes::Bits(r != lanes::Broadcast(l, 0.0))) << i;
    });
    for (std::int32_t j = 1; j <= NI; ++j) {
      const double r = static_cast<double>(n.InhTab[j].Now()) - rest;
      rise[NE + j] = r;
      bits |= static_cast<std::uint64_t>(r != 0.0 ? 1 : 0) << (NE + j);
    }
    raised[0] = bits;
  } else {
    std::fill(raised, raised + w.raised.size(), 0);
    for (std::int32_t i = 1; i <= NE; ++i) rise[i] = static_cast<double>(exNow[i]) - rest;
    for (std::int32_t j = 1; j <= NI; ++j) rise[NE + j] = static_cast<double>(n.InhTab[j].Now()) - rest;
    for (std::int32_t a = 1; a <= NE + NI; ++a)
      raised[a >> 6] |= static_cast<std::uint64_t>(rise[a] != 0.0 ? 1 : 0) << (a & 63);
  }

  UpdateSpines(n);

  // Memory. Most lines rest (exponent 0, exp 1) and are stepped in pairs;
  // the raised ones, which need exp, follow one by one.
  double* mem = n.MemVol.data();
  const Sample* mexNow = n.MexTab.Now();
  unsigned anyRaised = 0;
  lanes::ForLanes(1, NE, [&](auto l, std::int32_t i) {
    const auto m = lanes::Load(l, mem + i);
    const auto memoryRaised = lanes::Load(l, mexNow + i) != lanes::Broadcast(l, rest);
    lanes::Store(mem + i, lanes::Select(memoryRaised, m, MemVolAfter(l, m, lanes::Broadcast(l, 1.0))));
    anyRaised |= lanes::Bits(memoryRaised);
  });
  if (anyRaised != 0) RaisedMemory(n, NE);

  SomaAndLines<kNI>(n, ExcitatorySoma(n, NE));
}

#if VANDREL_X86

// The same step as Computed<13, 3>, term for term, with the default cell's
// shape written into it: its 13 + 3 inputs, 16 positions and lines of 16
// samples to a slot are four registers of four doubles, so the rises, the
// spine sums and the memory take a few instructions each.
__attribute__((target("avx2"))) void NeuronStep::ComputedDefaultCellAvx2(TNeuron& n) {
  Arrivals<13, 3>(n);
  StepWorkspace& w = n.Workspace;
  const double rest = n.ReP;
  const __m256d restQuad = _mm256_set1_pd(rest);
  const __m256d zero = _mm256_setzero_pd();

  // Rises: lanes 0..15 of the excitatory slot are lines 0..15, of which
  // 1..13 are inputs (0 is the unused row, 14 and 15 padding).
  double* rise = w.rise.data();
  const Sample* exNow = n.ExTab.Now();
  std::uint64_t bits = 0;
  for (int k = 0; k < 4; ++k) {
    const __m256d r = _mm256_sub_pd(_mm256_cvtps_pd(_mm_loadu_ps(exNow + 4 * k)), restQuad);
    _mm256_storeu_pd(rise + 4 * k, r);
    bits |= static_cast<std::uint64_t>(_mm256_movemask_pd(_mm256_cmp_pd(r, zero, _CMP_NEQ_UQ))) << (4 * k);
  }
  bits &= 0x3FFEu;  // inputs 1..13
  {
    // Inputs 14..16, the inhibitory lines, in lanes 0..2 of one register.
    const double r1 = static_cast<double>(n.InhTab[1].Now()) - rest;
    const double r2 = static_cast<double>(n.InhTab[2].Now()) - rest;
    const double r3 = static_cast<double>(n.InhTab[3].Now()) - rest;
    rise[14] = r1;
    rise[15] = r2;
    rise[16] = r3;
    const __m256d r = _mm256_setr_pd(r1, r2, r3, 0.0);
    bits |= static_cast<std::uint64_t>(_mm256_movemask_pd(_mm256_cmp_pd(r, zero, _CMP_NEQ_UQ))) << 14;
  }

  // Spines, as SpineSums does them (lane l is position l + 1), and the
  // excitatory terms of the soma, as ExcitatorySoma adds them: the same
  // rises in the same order, so one loop keeps both chains of roundings in
  // flight together.
  float soma = ToSingle(rest);
  {
    // Four named registers rather than an array, which the compiler would
    // keep in memory.
    const __m256d start = _mm256_set1_pd(ToSingle(rest));
    __m256d s0 = start, s1 = start, s2 = start, s3 = start;
    const double* dendrite = w.dendrite.data();
    const auto addTerm = [&](std::size_t a) __attribute__((target("avx2"), always_inline)) {
      const __m256d x = _mm256_set1_pd(rise[a]);
      const double* weight = dendrite + a * 16;
      s0 = avx2::AddTerm(s0, weight, x);
      s1 = avx2::AddTerm(s1, weight + 4, x);
      s2 = avx2::AddTerm(s2, weight + 8, x);
      s3 = avx2::AddTerm(s3, weight + 12, x);
    };
    const double* somaWeight = w.soma.data();
    for (std::uint64_t b = bits & 0x3FFEu; b != 0; b &= b - 1) {  // excitatory inputs 1..13
      const std::size_t a = static_cast<std::size_t>(std::countr_zero(b));
      addTerm(a);
      soma = AddTerm(soma, somaWeight[a], rise[a]);
    }
    for (std::uint64_t b = bits >> 14; b != 0; b &= b - 1)  // inhibitory inputs 14..16
      addTerm(static_cast<std::size_t>(std::countr_zero(b)) + 14);
    const __m256d spine[4] = {s0, s1, s2, s3};
    float* spinePot = n.SpinePot.data() + 1;
    for (int k = 0; k < 4; ++k) _mm_storeu_ps(spinePot + 4 * k, _mm256_cvtpd_ps(spine[k]));
    const __m256d ca = _mm256_set1_pd(static_cast<double>(n.CaMT));
    std::uint8_t* caFlag = n.CaFlag.data() + 1;
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t flags = avx2::kQuadFlags[_mm256_movemask_pd(_mm256_cmp_pd(spine[k], ca, _CMP_GE_OQ))];
      std::memcpy(caFlag + 4 * k, &flags, 4);
    }
    caFlag[12] = _mm256_cvtsd_f64(spine[3]) >= static_cast<double>(n.CaMT) ? 1 : 0;  // position 13
  }

  // Memory of inputs 1..12 in threes of four, 13 on its own.
  {
    double* mem = n.MemVol.data();
    const Sample* mexNow = n.MexTab.Now();
    const __m256d one = _mm256_set1_pd(1.0);
    std::uint32_t raisedMemory = 0;  // bit i: the memory line of input i is raised
    for (int k = 0; k < 3; ++k) {
      const __m256d m = _mm256_loadu_pd(mem + 1 + 4 * k);
      const __m256d raisedLine = _mm256_cmp_pd(_mm256_cvtps_pd(_mm_loadu_ps(mexNow + 1 + 4 * k)), restQuad, _CMP_NEQ_UQ);
      // MemVolAfter with exp 1: grown by 0, drained by 1 while above 1.
      const __m256d grown = _mm256_sub_pd(_mm256_add_pd(one, m), one);
      const __m256d drained = _mm256_sub_pd(grown, _mm256_and_pd(_mm256_cmp_pd(grown, one, _CMP_GT_OQ), one));
      _mm256_storeu_pd(mem + 1 + 4 * k, _mm256_blendv_pd(drained, m, raisedLine));
      raisedMemory |= static_cast<std::uint32_t>(_mm256_movemask_pd(raisedLine)) << (1 + 4 * k);
    }
    if (static_cast<double>(mexNow[13]) != rest) {
      raisedMemory |= 1u << 13;
    } else {
      mem[13] = MemVolAfter(lanes::One{}, mem[13], 1.0);
    }
    // The raised ones, as RaisedMemory steps them.
    for (; raisedMemory != 0; raisedMemory &= raisedMemory - 1) {
      const int i = std::countr_zero(raisedMemory);
      mem[i] = MemVolAfter(lanes::One{}, mem[i], MemoExp(w, MemoryExponent(mexNow[i], rest)));
    }
  }

  SomaAndLines<3>(n, soma);
}

#endif

void NeuronStep::RecordFiring(TNeuron& n) {
  n.SpikeTimes.push_back(static_cast<std::uint16_t>(static_cast<std::uint32_t>(n.SpikeClock)));
  const std::size_t c = n.SpikeTimes.size();
  if (c >= 3) {
    const auto& e = n.SpikeTimes;
    n.LastISI = static_cast<std::uint16_t>(e[c - 1] - e[c - 2]);
    n.PrevISI = static_cast<std::uint16_t>(e[c - 2] - e[c - 3]);
  }
}

void NeuronStep::ComputedStep(TNeuron& n) {
  Prepare(n);
  n.Workspace.computed(n);
}

void NeuronStep::ChooseForm(TNeuron& n) {
  // The default cell (13 and 3 inputs on 16 positions) has a step of its
  // own, the same code with the counts known, and one written for AVX2 that
  // runs where the spine sums do (so that tests choosing a kernel choose it).
  StepWorkspace& w = n.Workspace;
  const bool defaultCell = n.NE == 13 && n.NI == 3;
  w.computed = defaultCell ? Computed<13, 3> : Computed<0, 0>;
#if VANDREL_X86
  if (defaultCell && n.NPos == 16 && w.lanes == 16 && w.kernel == SpineSumsKernel::Avx2)
    w.computed = ComputedDefaultCellAvx2;
#endif
}

void UseSpineSumsKernel(TNeuron& n, SpineSumsKernel kernel) {
  VANDREL_ASSERT(KernelSupported(kernel));
  n.Workspace.kernel = kernel;
  NeuronStep::ChooseForm(n);  // the workspace's tables do not depend on the kernel
}

void StepNeuron(TNeuron& n) {
  VANDREL_ASSERT(IsSized(n) && n.NE >= 2 && n.NPos >= 2 && n.NPos <= n.NE + n.NI);
  n.Fired = 0;

  if (n.Refrak != 0) {
    // Refractory: flags ignored, no line moves, memory and spines keep.
    if (n.Refrak == n.CRefrak - 1) n.SomaPot = ToSingle(n.ReP);
    n.Refrak = static_cast<std::uint8_t>(n.Refrak - 1);
  } else {
    NeuronStep::ComputedStep(n);
  }

  n.Hyper = static_cast<double>(n.ReP) > n.SomaPot ? 1 : 0;

  if (n.Fired == 1) {
    NeuronStep::RecordFiring(n);
  } else {
    n.SpikeClock = static_cast<std::int32_t>(static_cast<std::uint32_t>(n.SpikeClock) + 1u);
  }
}

}  // namespace vandrel
