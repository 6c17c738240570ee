// The step of a block of cells, written once over Highway's vectors and
// compiled for every instruction set Highway targets; the processor's best
// is chosen when the program runs. Every lane does the IEEE operations of
// StepNeuron in its order: a product and a sum are two roundings (Mul, then
// Add, never a fused multiply-add), and a Single field is rounded to Single
// each time it is stored. Decisions that differ between cells (refractory,
// firing, the slow-down of an inhibitory line) are masks of lanes, and a
// vector result is kept only in the lanes it belongs to.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "model/cell_batch_kernel.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <span>
#include <vector>

#include "model/cell_batch_block.h"
#include "model/vector_targets.h"
#include "platform/exp_log.h"
#include "platform/exp_parts.h"

HWY_BEFORE_NAMESPACE();
namespace vandrel {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

namespace {

constexpr int kLen = kKernelLength;

// The gain of an arriving EPSP from the memory volume, as LTPValue computes it.
inline float Gain(double m, double clog) {
  if (m == 0 && clog == clog && clog != 0) return 1.0f;
  return static_cast<float>(1 + vandrel::Log(m + 1) * (1.0 / 6) / clog);
}

// Lane l of a line: 33 samples one slot apart.
template <class Block>
inline float* LineOf(Block& b, int line, std::size_t lane) { return &b.lines[b.now][line][lane]; }

// The lane's line moved back by one sample within the window (after the
// window moved on): sample s takes what was sample s before the move. Its
// even samples stay as they are.
template <class Block>
inline void HoldLine(Block& b, int line, std::size_t lane) {
  std::int64_t& evenFrom = b.evenFrom[lane][line];
  if (evenFrom <= b.steps) return;
  float* p = LineOf(b, line, lane);
  constexpr auto slot = static_cast<std::ptrdiff_t>(Block::kLines * Block::L);
  const auto top = static_cast<std::ptrdiff_t>(std::min<std::int64_t>(evenFrom - b.steps, kLen - 1));
  for (std::ptrdiff_t s = top; s >= 0; --s) p[s * slot] = p[(s - 1) * slot];
  ++evenFrom;
}

// A lane held since `lag` steps, its lines where they were when it stopped,
// back in the window: what HoldLine would have made of each line at every
// step held, in one move. The samples from evenFrom on (as it was when the
// lane stopped) need not move: they and the slots the window has moved on
// to (copies of sample 32, as the window moved) hold the line's last value.
template <class Block>
inline void CatchUp(Block& b, std::size_t lane) {
  const std::int64_t lag = b.lag[lane];
  const std::int64_t heldFrom = b.steps - lag;
  constexpr auto slot = static_cast<std::ptrdiff_t>(Block::kLines * Block::L);
  for (int line = 0; line < Block::kLines; ++line) {
    std::int64_t& evenFrom = b.evenFrom[lane][line];
    if (evenFrom <= heldFrom) continue;
    float* to = LineOf(b, line, lane);
    const float* from = to - lag * slot;
    const auto top = static_cast<std::ptrdiff_t>(std::min<std::int64_t>(evenFrom - heldFrom, kLen - 1));
    for (std::ptrdiff_t s = top; s >= 0; --s) to[s * slot] = from[s * slot];
    evenFrom += lag;
  }
  b.lag[lane] = 0;
  b.lagging &= ~(LaneBits{1} << lane);
}

// Every sample of the lane's line becomes v.
template <class Block>
inline void FillLine(Block& b, int line, std::size_t lane, float v) {
  float* p = LineOf(b, line, lane);
  std::int64_t& evenFrom = b.evenFrom[lane][line];
  if (evenFrom <= b.steps && p[0] == v) return;
  for (int s = 0; s < kLen; ++s) p[static_cast<std::size_t>(s) * Block::kLines * Block::L] = v;
  evenFrom = 0;
}

// Exp (platform/exp_log.h) of every lane, for arguments of magnitude from
// 2^-54 to below 512, where it takes no special path: the same operations
// on the same table, lane by lane.
template <class D>
hn::Vec<D> ExpOfMainRange(D d, hn::Vec<D> x) {
  using namespace exp_parts;
  const hn::RebindToUnsigned<D> du;
  const hn::RebindToSigned<D> di;
  const auto z = hn::Mul(hn::Set(d, kInvLn2N), x);
  auto kd = hn::Add(z, hn::Set(d, kShift));
  const auto ki = hn::BitCast(du, kd);
  kd = hn::Sub(kd, hn::Set(d, kShift));
  const auto r = hn::Add(hn::Add(x, hn::Mul(kd, hn::Set(d, kNegLn2hiN))), hn::Mul(kd, hn::Set(d, kNegLn2loN)));
  const auto idx = hn::BitCast(di, hn::ShiftLeft<1>(hn::And(ki, hn::Set(du, kExpN - 1))));
  const auto top = hn::ShiftLeft<52 - kExpTableBits>(ki);
  const auto tail = hn::BitCast(d, hn::GatherIndex(du, kExpTable, idx));
  const auto scale = hn::BitCast(d, hn::Add(hn::GatherIndex(du, kExpTable + 1, idx), top));
  const auto r2 = hn::Mul(r, r);
  const auto tmp = hn::Add(hn::Add(hn::Add(tail, r), hn::Mul(r2, hn::Add(hn::Set(d, kExpC2), hn::Mul(r, hn::Set(d, kExpC3))))),
                           hn::Mul(hn::Mul(r2, r2), hn::Add(hn::Set(d, kExpC4), hn::Mul(r, hn::Set(d, kExpC5)))));
  return hn::Add(scale, hn::Mul(scale, tmp));
}
// The lanes whose argument ExpOfMainRange takes: a biased exponent from
// that of 2^-54 to below that of 512.
template <class D>
hn::Mask<D> InExpMainRange(D d, hn::Vec<D> x) {
  const hn::RebindToSigned<D> di;
  const auto exponent = hn::And(hn::ShiftRight<52>(hn::BitCast(di, x)), hn::Set(di, 0x7ff));
  return hn::RebindMask(d, hn::And(hn::Gt(exponent, hn::Set(di, 1023 - 54 - 1)), hn::Lt(exponent, hn::Set(di, 1023 + 9))));
}

// The calcium flag of excitatory input i (0..12) of a lane as its last
// computed step left it. Most spines are far from CaMT: their sum in
// double, without the roundings, decides. Each of the 16 roundings to
// Single moves the sum by at most 2^-24 of the magnitudes summed so far, so
// where the double sum (in any order) is farther from CaMT than 2^-18 of
// all magnitudes, the rounded sum lies on the same side; nearer (or not
// finite), the rounded sum is made.
template <class D, class Block>
bool CaFlagOf(D d, const Block& b, std::size_t lane, int i) {
  if (!((b.spineInputKnown >> lane) & 1u)) return b.joinedCaFlag[i][lane] == 1;
  const hn::Rebind<float, D> df;
  constexpr std::size_t N = hn::MaxLanes(d);
  alignas(64) float input[Block::kInputs];
  for (int a = 0; a < Block::kInputs; ++a) input[a] = b.spineInput[a][lane];
  const auto rest = hn::Set(d, b.rest[lane]);
  auto sum = hn::Zero(d), size = hn::Zero(d);
  for (std::size_t a = 0; a < static_cast<std::size_t>(Block::kInputs); a += N) {
    const auto rise = hn::Sub(hn::PromoteTo(d, hn::Load(df, input + a)), rest);
    const auto term = hn::Mul(hn::PromoteTo(d, hn::LoadU(df, b.weight[lane][i] + a)), rise);
    sum = hn::Add(sum, term);
    size = hn::Add(size, hn::Abs(term));
  }
  const double start = b.restSingle[lane];
  const double gap = (start + hn::GetLane(hn::SumOfLanes(d, sum))) - b.caMT[lane];
  if (std::fabs(gap) > (std::fabs(start) + hn::GetLane(hn::SumOfLanes(d, size))) * 0x1p-18) return gap > 0;
  return static_cast<double>(b.SpinePotential(lane, i + 1)) >= b.caMT[lane];
}

template <class F>
inline void ForLanes(LaneBits lanes, F f) {
  for (; lanes != 0; lanes &= lanes - 1) f(static_cast<std::size_t>(std::countr_zero(lanes)));
}

}  // namespace

template <std::size_t W>
void StepBlock(BatchBlock<W>& b) {
  using Block = BatchBlock<W>;
  constexpr std::size_t L = W;
  constexpr std::size_t kSlotFloats = Block::kLines * L;
  const hn::CappedTag<double, L> d;
  const hn::Rebind<float, decltype(d)> df;
  using V = hn::Vec<decltype(d)>;
  using M = hn::Mask<decltype(d)>;
  constexpr std::size_t N = hn::MaxLanes(d);
  constexpr std::size_t kRegs = L / N;
  static_assert(L % N == 0);
  const auto load = [&](const float* p) { return hn::PromoteTo(d, hn::LoadU(df, p)); };
  const auto store = [&](float* p, V v) { hn::StoreU(hn::DemoteTo(df, v), df, p); };
  const auto single = [&](V v) { return hn::PromoteTo(d, hn::DemoteTo(df, v)); };
  const auto bits = [&](M m, std::size_t r) {
    std::uint8_t out[8] = {};
    hn::StoreMaskBits(d, m, out);
    LaneBits word;
    std::memcpy(&word, out, sizeof word);
    if constexpr (N < 64) word &= (LaneBits{1} << N) - 1;
    return word << (r * N);
  };
  const V zero = hn::Zero(d), one = hn::Set(d, 1.0);
  // The same lanes in registers of Singles.
  const hn::CappedTag<float, L> dff;
  using VF = hn::Vec<decltype(dff)>;
  using MF = hn::Mask<decltype(dff)>;
  constexpr std::size_t NF = hn::MaxLanes(dff);
  static_assert(L % NF == 0 && NF <= 64);
  constexpr LaneBits kRegLanes = (LaneBits{2} << (N - 1)) - 1;
  constexpr LaneBits kRegLanesSingle = (LaneBits{2} << (NF - 1)) - 1;
  // The lanes of a register of doubles from bits, lane 0 at bit 0.
  const auto laneMask = [&](LaneBits those) {
    std::uint8_t in[8];
    std::memcpy(in, &those, sizeof in);
    return hn::LoadMaskBits(d, in);
  };
  const auto singleMask = [&](LaneBits those) {
    std::uint8_t in[8];
    std::memcpy(in, &those, sizeof in);
    return hn::LoadMaskBits(dff, in);
  };

  // Refractory lanes: SomaPot to rest at the first of them, one count less;
  // nothing else happens to them.
  LaneBits computed = 0;
  for (std::size_t r = 0; r < kRegs; ++r) {
    const std::size_t k = r * N;
    const V refrak = hn::LoadU(d, b.refrak + k);
    const M resting = hn::Ne(refrak, zero);
    const M first = hn::And(resting, hn::Eq(refrak, hn::Sub(hn::LoadU(d, b.cRefrak + k), one)));
    store(b.somaPot + k, hn::IfThenElse(first, hn::LoadU(d, b.rest + k), load(b.somaPot + k)));
    hn::StoreU(hn::IfThenElse(resting, hn::Sub(refrak, one), refrak), d, b.refrak + k);
    computed |= bits(hn::Not(resting), r);
  }

  LaneBits fired = 0;
  bool piped = false, restarted = false;  // the soma made in parts (see somaChain)
  ForLanes(computed & b.lagging, [&](std::size_t l) { CatchUp(b, l); });
  if (computed != 0) {
    const float* now = &b.lines[b.now][0][0];
    // The soma: a chain of roundings per lane, the registers' chains side by
    // side. It reads the lines' sample 0 only, which no arrival changes where
    // the courses' sample 0 is 0 in every lane (as in every cell made so
    // far): there it goes first, so that the processor works on the
    // arrivals and the memory (independent of it, most of them scalar)
    // while the chains' roundings wait on each other.
    //
    // A narrow block has one or two chains, and the other work of its step
    // is too little to wait for their 16 roundings. Where the excitatory
    // courses' samples 0 to 2 are 0, its lanes' sample k is the sample 0 of
    // k steps on in a lane that moves forward in between, and the chain of
    // each step is made in four parts over four steps: at each step, terms
    // 0 to 3 of the sum three steps on (from sample 3, after the arrivals),
    // 4 to 7 of two steps on (sample 2), 8 to 11 of the next (sample 1), and
    // the last four, with the inhibitory lines, of this step: four short
    // chains side by side. A lane that stops (refractory or firing) has its
    // parts made again from the whole chain when it computes again.
    constexpr bool kPiped = kRegs <= 2;
    const bool somaFirst = std::min(b.courseFirst[0], b.courseFirst[2]) > 0;
    piped = kPiped && b.courseFirst[0] >= 3 && b.courseFirst[2] > 0;
    V soma[kRegs];
    V restOf[kRegs];
    for (std::size_t r = 0; r < kRegs; ++r) restOf[r] = hn::LoadU(d, b.rest + r * N);
    // Term t (0..15) of register r's chain, from sample s of the lines.
    const auto term = [&](V x, int t, std::size_t r, std::size_t s) {
      const float* slot = now + s * kSlotFloats;
      if (t < Block::kEx) {
        const V v = load(slot + t * L + r * N);
        return single(hn::Add(hn::Mul(hn::LoadU(d, b.somaWeight[t] + r * N), hn::Sub(v, restOf[r])), x));
      }
      const V v = load(slot + (Block::kInhLine + t - Block::kEx) * L + r * N);
      return single(hn::Sub(hn::Add(x, v), restOf[r]));
    };
    constexpr int kTerms = Block::kEx + Block::kInh, kPart = kTerms / 4;
    static_assert(kTerms % 4 == 0);
    const auto part = [&](int k) { return b.somaPart[(b.partAt + k) % 3]; };
    // The parts three steps on, terms 0 to 3 from sample 3: after the
    // arrivals, which change sample 3.
    const auto partsAfterArrivals = [&] {
      V x[kRegs];
      for (std::size_t r = 0; r < kRegs; ++r) x[r] = load(b.restSingle + r * N);
      for (int t = 0; t < kPart; ++t)
        for (std::size_t r = 0; r < kRegs; ++r) x[r] = term(x[r], t, r, 3);
      // The slot of this step's part (taken) holds them.
      for (std::size_t r = 0; r < kRegs; ++r) hn::StoreU(x[r], d, part(0) + r * N);
      b.partAt = (b.partAt + 1) % 3;
    };
    // This step's soma from x[0], the next two steps' parts from x[1] and x[2].
    const auto keep = [&](const V (&x)[3][kRegs]) {
      for (std::size_t r = 0; r < kRegs; ++r) soma[r] = x[0][r];
      for (int k = 1; k < 3; ++k)
        for (std::size_t r = 0; r < kRegs; ++r) hn::StoreU(x[k][r], d, part(k) + r * N);
    };
    const auto somaChain = [&] {
      if (piped && (computed & ~b.partsValid) == 0) {
        // This step's last part and the next two steps' middle ones.
        V x[3][kRegs];
        for (int k = 0; k < 3; ++k)
          for (std::size_t r = 0; r < kRegs; ++r) x[k][r] = hn::LoadU(d, part(k) + r * N);
        for (int q = 0; q < kPart; ++q)
          for (int k = 0; k < 3; ++k)
            for (std::size_t r = 0; r < kRegs; ++r)
              x[k][r] = term(x[k][r], (3 - k) * kPart + q, r, static_cast<std::size_t>(k));
        keep(x);
        return;
      }
      if (piped) {
        // This step's whole chain, the next step's first three parts and the
        // one after's first two, side by side.
        V x[3][kRegs];
        for (int k = 0; k < 3; ++k)
          for (std::size_t r = 0; r < kRegs; ++r) x[k][r] = load(b.restSingle + r * N);
        for (int t = 0; t < kTerms; ++t)
          for (int k = 0; k < 3; ++k)
            if (t < (4 - k) * kPart)
              for (std::size_t r = 0; r < kRegs; ++r) x[k][r] = term(x[k][r], t, r, static_cast<std::size_t>(k));
        keep(x);
        restarted = true;
        return;
      }
      for (std::size_t r = 0; r < kRegs; ++r) soma[r] = load(b.restSingle + r * N);
      // The excitatory terms and the inhibitory ones in loops of their own,
      // so that neither asks which a term is.
      for (int t = 0; t < Block::kEx; ++t)
        for (std::size_t r = 0; r < kRegs; ++r) soma[r] = term(soma[r], t, r, 0);
      for (int t = Block::kEx; t < kTerms; ++t)
        for (std::size_t r = 0; r < kRegs; ++r) soma[r] = term(soma[r], t, r, 0);
    };
    if (somaFirst) somaChain();
    // Arrivals. A time course is added to the lanes that receive it and kept
    // out of the others, over the samples some lane's course changes. A gain
    // of 1 (an inhibitory or memory course, an excitatory one of an
    // untrained input) adds two Singles, whose sum in double rounds to the
    // Single sum: those lanes are added in Single, twice as many to a
    // register.
    alignas(64) double gain[L] = {};
    const auto addCourse = [&](int line, const float (*course)[L], int kind, LaneBits lanes) {
      float* base = &b.lines[b.now][line][0];
      const std::size_t from = static_cast<std::size_t>(b.courseFirst[kind]);
      const std::size_t end = static_cast<std::size_t>(b.courseEnd[kind]);
      for (std::size_t r = 0; r < kRegs; ++r) {
        if (((lanes >> (r * N)) & kRegLanes) == 0) continue;
        const std::size_t k = r * N;
        const V g = hn::LoadU(d, gain + k);
        const M where = hn::Ne(g, zero);
        for (std::size_t s = from; s < end; ++s) {
          float* p = base + s * kSlotFloats + k;
          const V v = load(p);
          store(p, hn::IfThenElse(where, hn::Add(v, hn::Mul(g, load(course[s] + k))), v));
        }
      }
    };
    const auto addCourseOfGainOne = [&](int line, const float (*course)[L], int kind, LaneBits lanes) {
      float* base = &b.lines[b.now][line][0];
      const std::size_t from = static_cast<std::size_t>(b.courseFirst[kind]);
      const std::size_t end = static_cast<std::size_t>(b.courseEnd[kind]);
      for (std::size_t r = 0; r < L / NF; ++r) {
        const LaneBits those = (lanes >> (r * NF)) & kRegLanesSingle;
        if (those == 0) continue;
        const std::size_t k = r * NF;
        const MF where = singleMask(those);
        for (std::size_t s = from; s < end; ++s) {
          float* p = base + s * kSlotFloats + k;
          const VF v = hn::LoadU(dff, p);
          hn::StoreU(hn::IfThenElse(where, hn::Add(v, hn::LoadU(dff, course[s] + k)), v), dff, p);
        }
      }
    };
    // The inputs that spike in some lane: a few a step, most inputs none,
    // which a branch per input would guess wrong now and then.
    for (std::uint32_t inputs = b.spikingInputs & ((1u << Block::kEx) - 1); inputs != 0; inputs &= inputs - 1) {
      const int i = std::countr_zero(inputs);
      const LaneBits lanes = b.spiking[i] & computed;
      if (lanes == 0) continue;
      // The memory is trained where the spine was at or above CaMT in the
      // previous computed step: the flag is read before the spines change.
      LaneBits trained = 0, gainOne = 0;
      ForLanes(lanes, [&](std::size_t l) {
        const float g = Gain(b.Volume(i, l), b.clog[l]);
        if (g == 1.0f)
          gainOne |= LaneBits{1} << l;
        else
          gain[l] = static_cast<double>(g);
        if (CaFlagOf(d, b, l, i)) trained |= LaneBits{1} << l;
        b.evenFrom[l][i] = b.steps + kLen;
      });
      if (gainOne != 0) addCourseOfGainOne(i, b.exKernel, 0, gainOne);
      if (gainOne != lanes) {
        addCourse(i, b.exKernel, 0, lanes & ~gainOne);
        ForLanes(lanes & ~gainOne, [&](std::size_t l) { gain[l] = 0.0; });
      }
      if (trained != 0) {
        ForLanes(trained & b.Settled(i), [&](std::size_t l) { b.memVol[i][l] = b.Volume(i, l); });
        b.Unsettle(i, trained);
        ForLanes(trained, [&](std::size_t l) { b.evenFrom[l][Block::kMex + i] = b.steps + kLen; });
        addCourseOfGainOne(Block::kMex + i, b.mexKernel, 1, trained);
      }
    }
    for (std::uint32_t inputs = b.spikingInputs >> Block::kEx; inputs != 0; inputs &= inputs - 1) {
      const int j = std::countr_zero(inputs);
      const LaneBits lanes = b.spiking[Block::kEx + j] & computed;
      if (lanes == 0) continue;
      ForLanes(lanes, [&](std::size_t l) {
        b.inhRun[j][l] = 6;
        b.evenFrom[l][Block::kInhLine + j] = b.steps + kLen;
      });
      addCourseOfGainOne(Block::kInhLine + j, b.inhKernel, 2, lanes);
    }

    // Memory: the volume grows by exp of ten times the memory line's rise,
    // less 1, and drains by 1 while above 1. exp(0) is 1: only raised lines
    // need the call. A raised line's sample 0 is one of few values (a
    // course's samples, or their sums where courses overlap, the same in
    // every lane of the same parameters): exp of an argument with the same
    // bits as one taken before is the result kept from then (ExpMemo). The
    // others are few and scattered over the lanes, so they are gathered,
    // whatever their lanes and inputs, into whole registers for the exp.
    {
      constexpr std::size_t kPairs = Block::kEx * L;
      alignas(64) double xs[kPairs + N], grown[kPairs + N];
      std::uint16_t pairOf[kPairs];  // input * L + lane
      std::size_t raised = 0;
      const auto update = [&](int i, std::size_t l, double e, bool atRest) {
        double next = (e + b.memVol[i][l]) - 1;
        if (next > 1) next = next - 1;
        b.memVol[i][l] = next;
        // A volume whose line is at rest throughout and on which 1 + v - 1
        // is exact drains by exactly 1 a step until it is at 1 or below,
        // then stays: from now on it follows from the computed steps.
        if (atRest && (1 + next) - 1 == next && next < 0x1p52 && b.evenFrom[l][Block::kMex + i] <= b.steps) {
          b.Settle(i, l);
          b.settledAt[i][l] = b.computedSteps[l] + 1;  // with this step
        }
      };
      // The computed lanes of every input of a word of settled bits.
      const LaneBits computedInWord = computed * (~LaneBits{0} / Block::kAllLanes);
      for (std::size_t w = 0; w < Block::kSettledWords; ++w) {
        LaneBits unsettled = computedInWord & ~b.settled[w];
        if (w == Block::kSettledWords - 1 && kPairs % 64 != 0) unsettled &= (LaneBits{1} << (kPairs % 64)) - 1;
        ForLanes(unsettled, [&](std::size_t bit) {
          const std::size_t pair = w * 64 + bit, l = pair % L;
          const int i = static_cast<int>(pair / L);
          const double x = 10.0 * (static_cast<double>(now[(Block::kMex + i) * L + l]) - b.rest[l]);
          if (x == 0.0) return update(i, l, 1.0, true);
          const std::size_t at = b.memo.Slot(x);
          if (b.memo.Holds(at, x)) return update(i, l, b.memo.value[at], false);
          xs[raised] = x;
          pairOf[raised++] = static_cast<std::uint16_t>(pair);
        });
      }
      for (std::size_t k = raised; k % N != 0; ++k) xs[k] = 1.0;  // in ExpOfMainRange's range
      for (std::size_t k = 0; k < raised; k += N) {
        const V x = hn::Load(d, xs + k);
        hn::Store(ExpOfMainRange(d, x), d, grown + k);
        if (!hn::AllTrue(d, InExpMainRange(d, x)))
          for (std::size_t q = k; q < k + N; ++q) grown[q] = vandrel::Exp(xs[q]);
      }
      for (std::size_t k = 0; k < raised; ++k) {
        b.memo.Keep(xs[k], grown[k]);
        update(pairOf[k] / L, pairOf[k] % L, grown[k], false);
      }
    }
    for (std::size_t r = 0; r < kRegs; ++r) {
      const std::size_t k = r * N;
      const M isComputed = laneMask(computed >> k);
      hn::StoreU(hn::Add(hn::LoadU(d, b.computedSteps + k), hn::IfThenElseZero(isComputed, one)), d,
                 b.computedSteps + k);
    }

    if (piped) partsAfterArrivals();
    if (!somaFirst) somaChain();
    // The inputs' sample 0, which the spines are made of.
    for (std::size_t r = 0; r < L / NF; ++r) {
      const std::size_t k = r * NF;
      const LaneBits those = (computed >> k) & kRegLanesSingle;
      if (those == 0) continue;
      const MF isComputed = singleMask(those);
      const bool all = those == kRegLanesSingle;
      for (int a = 0; a < Block::kInputs; ++a) {
        const int line = a < Block::kEx ? a : Block::kInhLine + a - Block::kEx;
        const VF v = hn::LoadU(dff, now + line * L + k);
        float* to = b.spineInput[a] + k;
        hn::StoreU(all ? v : hn::IfThenElse(isComputed, v, hn::LoadU(dff, to)), dff, to);
      }
    }
    for (std::size_t r = 0; r < kRegs; ++r) {
      const std::size_t k = r * N;
      const M isComputed = laneMask(computed >> k);
      const V kep = hn::LoadU(d, b.kep + k);
      const V v = hn::IfThenElse(hn::Gt(kep, soma[r]), kep, soma[r]);
      store(b.somaPot + k, hn::IfThenElse(isComputed, v, load(b.somaPot + k)));
      const M fires = hn::And(isComputed, hn::Ge(v, hn::LoadU(d, b.treshold + k)));
      fired |= bits(fires, r);
      hn::StoreU(hn::IfThenElse(fires, hn::LoadU(d, b.refrakStart + k), hn::LoadU(d, b.refrak + k)), d, b.refrak + k);
    }
    b.spineInputKnown |= computed;
    // Firing: the excitatory and inhibitory lines back to rest.
    ForLanes(fired, [&](std::size_t l) {
      for (int i = 0; i < Block::kEx; ++i) FillLine(b, i, l, b.restSingle[l]);
      for (int j = 0; j < Block::kInh; ++j) FillLine(b, Block::kInhLine + j, l, b.restSingle[l]);
    });
  }
  b.fired = fired;

  // Every line forward (sample 32 flows in behind); the lanes that were not
  // to move stay behind (lag), and the inhibitory lines that were not to
  // move, back.
  {
    float* last = &b.lines[b.now + kLen - 1][0][0];
    for (std::size_t k = 0; k < kSlotFloats; k += hn::Lanes(dff))
      hn::StoreU(hn::LoadU(dff, last + k), dff, last + kSlotFloats + k);
    ++b.now;
  }
  const LaneBits advancing = computed & ~fired;
  constexpr LaneBits kAllLanes = Block::kAllLanes;
  ForLanes(~advancing & kAllLanes, [&](std::size_t l) { ++b.lag[l]; });
  b.lagging |= ~advancing & kAllLanes;
  // An inhibitory line moves at full speed unless the cell was
  // hyperpolarized; then for InhRun steps after its spike, and afterwards
  // once in SleepC steps.
  const LaneBits slowedLanes = advancing & b.hyperLanes;
  for (int j = 0; j < Block::kInh && slowedLanes != 0; ++j) {
    LaneBits held = 0;
    for (std::size_t r = 0; r < kRegs; ++r) {
      const std::size_t k = r * N;
      if (((slowedLanes >> k) & kRegLanes) == 0) continue;
      const M adv = laneMask(advancing >> k);
      const M slowed = hn::And(adv, hn::Ne(hn::LoadU(d, b.hyper + k), zero));
      const V run = hn::LoadU(d, b.inhRun[j] + k);
      const M running = hn::And(slowed, hn::Gt(run, zero));
      const M sleeping = hn::AndNot(running, slowed);
      hn::StoreU(hn::IfThenElse(running, hn::Sub(run, one), run), d, b.inhRun[j] + k);
      const V sleep = hn::LoadU(d, b.inhSleep[j] + k);
      V counted = hn::Add(sleep, one);
      counted = hn::IfThenElseZero(hn::Ne(counted, hn::Set(d, 256.0)), counted);  // a byte
      const M woke = hn::And(sleeping, hn::Eq(counted, hn::LoadU(d, b.sleepC + k)));
      hn::StoreU(hn::IfThenElse(sleeping, hn::IfThenElseZero(hn::Not(woke), counted), sleep), d, b.inhSleep[j] + k);
      held |= bits(hn::And(sleeping, hn::Not(woke)), r);
    }
    ForLanes(held, [&](std::size_t l) { HoldLine(b, Block::kInhLine + j, l); });
  }
  // The soma's parts hold in the lanes that moved forward.
  b.partsValid = piped ? (restarted ? advancing : b.partsValid & advancing) : 0;
  LaneBits hyper = 0;
  for (std::size_t r = 0; r < kRegs; ++r) {
    const std::size_t k = r * N;
    const M below = hn::Gt(hn::LoadU(d, b.rest + k), load(b.somaPot + k));
    hn::StoreU(hn::IfThenElseZero(below, one), d, b.hyper + k);
    hyper |= bits(below, r);
  }
  b.hyperLanes = hyper;
  ++b.steps;
  if (b.now == Block::kLastStart) {
    // The window goes back to the start of the storage without the slots
    // the held lanes' lines are in.
    ForLanes(b.lagging, [&](std::size_t l) { CatchUp(b, l); });
    std::memcpy(&b.lines[0][0][0], &b.lines[b.now][0][0], kLen * kSlotFloats * sizeof(float));
    b.now = 0;
  }
}

const BatchKernel kKernel{HWY_TARGET, StepBlock<kBatchLanes>, StepBlock<kNarrowLanes>};

}  // namespace HWY_NAMESPACE
}  // namespace vandrel
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace vandrel {

std::vector<BatchKernel> BatchKernels() {
  static const BatchKernel* const kEntries[] = VANDREL_TARGET_ENTRIES(kKernel);
  std::vector<BatchKernel> kernels;
  for (const BatchKernel* k : RunnableEntries(std::span<const BatchKernel* const>(kEntries))) kernels.push_back(*k);
  return kernels;
}

}  // namespace vandrel
#endif
