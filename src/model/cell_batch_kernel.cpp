// The step of a block of cells, written once over Highway's vectors and
// compiled for every instruction set Highway targets; the processor's best
// is chosen when the program runs. Every lane does the IEEE operations of
// StepNeuron in its order: a product and a sum are two roundings (Mul, then
// Add, never a fused multiply-add), and a Single field is rounded to Single
// each time it is stored. Decisions that differ between cells (refractory,
// firing, the slow-down of an inhibitory line) are made lane by lane, and a
// vector result is kept only in the lanes it belongs to.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "model/cell_batch_kernel.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <cmath>
#include <algorithm>
#include <bit>
#include <cstring>

#include "model/cell_batch_block.h"

HWY_BEFORE_NAMESPACE();
namespace vandrel {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

namespace {

using Block = BatchBlock;
constexpr std::size_t L = kBatchLanes;
constexpr int kLen = kKernelLength;

// The gain of an arriving EPSP from the memory volume, as LTPValue computes it.
inline float Gain(double m, double clog) {
  if (m == 0 && clog == clog && clog != 0) return 1.0f;
  return static_cast<float>(1 + std::log(m + 1) * (1.0 / 6) / clog);
}

// Lane l of the lines: 33 samples one slot apart.
inline float* LineOf(Block& b, int line, std::size_t lane) { return &b.lines[b.now][line][lane]; }
constexpr std::size_t kSlotFloats = Block::kLines * L;

// The lane's line moved back by one sample within the window (after the
// window moved on): sample s takes what was sample s before the move. Its
// samples from uneven on were equal before and stay so.
inline void MoveLaneBack(Block& b, int line, std::size_t lane) {
  float* p = LineOf(b, line, lane);
  constexpr auto slot = static_cast<std::ptrdiff_t>(kSlotFloats);
  const std::ptrdiff_t top = std::min<std::ptrdiff_t>(b.uneven[line][lane], kLen - 1);
  for (std::ptrdiff_t s = top; s >= 0; --s) p[s * slot] = p[(s - 1) * slot];
}

// Every sample of the lane's line becomes v (a line already at v in every
// sample stays as it is).
inline void FillLane(Block& b, int line, std::size_t lane, float v) {
  float* p = LineOf(b, line, lane);
  if (b.uneven[line][lane] == 0 && p[0] == v) return;
  for (int s = 0; s < kLen; ++s) p[static_cast<std::size_t>(s) * kSlotFloats] = v;
  b.uneven[line][lane] = 0;
}

}  // namespace

void StepBatchBlock(Block& b) {
  const hn::ScalableTag<double> d;
  const hn::Rebind<float, decltype(d)> df;
  using V = hn::Vec<decltype(d)>;
  const std::size_t N = hn::Lanes(d);
  const auto load = [&](const float* p) { return hn::PromoteTo(d, hn::LoadU(df, p)); };
  const auto store = [&](float* p, V v) { hn::StoreU(hn::DemoteTo(df, v), df, p); };
  const auto single = [&](V v) { return hn::PromoteTo(d, hn::DemoteTo(df, v)); };

  // Refractory lanes do nothing else; `computed` marks the others (1.0).
  alignas(64) double computed[L];
  bool anyComputed = false;
  for (std::size_t l = 0; l < L; ++l) {
    b.fired[l] = 0;
    if (b.refrak[l] != 0) {
      if (static_cast<std::int32_t>(b.refrak[l]) == b.cRefrak[l] - 1) b.somaPot[l] = b.restSingle[l];
      b.refrak[l] = static_cast<std::uint8_t>(b.refrak[l] - 1);
      computed[l] = 0.0;
    } else {
      computed[l] = 1.0;
      anyComputed = true;
    }
  }

  if (anyComputed) {
    // Arrivals. A time course is added to lane l where `gain` is not 0 and
    // kept out elsewhere.
    alignas(64) double gain[L];
    const auto addCourse = [&](int line, const float (*course)[L]) {
      float* base = &b.lines[b.now][line][0];
      for (int s = 0; s < kLen; ++s) {
        float* p = base + static_cast<std::size_t>(s) * kSlotFloats;
        for (std::size_t k = 0; k < L; k += N) {
          const V g = hn::LoadU(d, gain + k);
          const V v = load(p + k);
          const V sum = hn::Add(v, hn::Mul(g, load(course[s] + k)));
          store(p + k, hn::IfThenElse(hn::Ne(g, hn::Zero(d)), sum, v));
        }
      }
    };
    std::uint16_t spiking[L];
    std::uint16_t any = 0;
    for (std::size_t l = 0; l < L; ++l) {
      spiking[l] = computed[l] != 0.0 ? b.spikes[l] : 0;
      any |= spiking[l];
    }
    for (int i = 0; i < Block::kEx && any != 0; ++i) {
      if (!(any & (1u << i))) continue;
      // The memory is trained where the spine was at or above CaMT in the
      // previous computed step: the flag is read before the spines change.
      alignas(64) double train[L];
      bool anyTrained = false;
      for (std::size_t l = 0; l < L; ++l) {
        const bool spike = (spiking[l] >> i) & 1u;
        gain[l] = spike ? static_cast<double>(Gain(b.memVol[i][l], b.clog[l])) : 0.0;
        train[l] = spike && b.CaFlag(l, i + 1) ? 1.0 : 0.0;
        anyTrained |= train[l] != 0.0;
        if (spike) b.uneven[i][l] = kLen;
      }
      addCourse(i, b.exKernel);
      if (anyTrained) {
        std::memcpy(gain, train, sizeof gain);
        for (std::size_t l = 0; l < L; ++l)
          if (train[l] != 0.0) b.uneven[Block::kMex + i][l] = kLen;
        addCourse(Block::kMex + i, b.mexKernel);
      }
    }
    for (int j = 0; j < Block::kInh; ++j) {
      const int input = Block::kEx + j;
      if (!(any & (1u << input))) continue;
      for (std::size_t l = 0; l < L; ++l) {
        const bool spike = (spiking[l] >> input) & 1u;
        gain[l] = spike ? 1.0 : 0.0;
        if (spike) {
          b.inhRun[j][l] = 6;
          b.uneven[Block::kInhLine + j][l] = kLen;
        }
      }
      addCourse(Block::kInhLine + j, b.inhKernel);
    }

    const float* now = &b.lines[b.now][0][0];
    const V one = hn::Set(d, 1.0);
    // Memory: the volume grows by exp of ten times the memory line's rise,
    // less 1, and drains by 1 while above 1. exp(0) is 1: only raised lines
    // need the call.
    for (std::size_t k = 0; k < L; k += N) {
      const auto isComputed = hn::Ne(hn::LoadU(d, computed + k), hn::Zero(d));
      const V rest = hn::LoadU(d, b.rest + k);
      for (int i = 0; i < Block::kEx; ++i) {
        const V x = hn::Mul(hn::Set(d, 10.0), hn::Sub(load(now + (Block::kMex + i) * L + k), rest));
        V grown = one;
        if (!hn::AllTrue(d, hn::Eq(x, hn::Zero(d)))) {
          alignas(64) double xs[L], e[L];
          hn::StoreU(x, d, xs);
          for (std::size_t l = 0; l < N; ++l) e[l] = xs[l] == 0.0 ? 1.0 : b.Exp(xs[l]);
          grown = hn::LoadU(d, e);
        }
        const V m = hn::LoadU(d, b.memVol[i] + k);
        V next = hn::Sub(hn::Add(grown, m), one);
        next = hn::Sub(next, hn::IfThenElseZero(hn::Gt(next, one), one));
        hn::StoreU(hn::IfThenElse(isComputed, next, m), d, b.memVol[i] + k);
      }
    }

    // The inputs' sample 0, which the spines are made of, and the soma: a
    // chain of roundings per lane, the registers' chains side by side.
    constexpr std::size_t kRegs = L / hn::MaxLanes(d);
    V soma[kRegs], rest[kRegs];
    for (std::size_t r = 0; r < kRegs; ++r) {
      soma[r] = hn::PromoteTo(d, hn::LoadU(df, b.restSingle + r * N));
      rest[r] = hn::LoadU(d, b.rest + r * N);
    }
    for (int i = 0; i < Block::kEx; ++i)
      for (std::size_t r = 0; r < kRegs; ++r) {
        const V v = load(now + i * L + r * N);
        soma[r] = single(hn::Add(hn::Mul(hn::LoadU(d, b.somaWeight[i] + r * N), hn::Sub(v, rest[r])), soma[r]));
      }
    for (int j = 0; j < Block::kInh; ++j)
      for (std::size_t r = 0; r < kRegs; ++r)
        soma[r] = single(hn::Sub(hn::Add(soma[r], load(now + (Block::kInhLine + j) * L + r * N)), rest[r]));
    for (std::size_t r = 0; r < kRegs; ++r) {
      const std::size_t k = r * N;
      const auto isComputed = hn::Ne(hn::LoadU(d, computed + k), hn::Zero(d));
      for (int a = 0; a < Block::kInputs; ++a) {
        const int line = a < Block::kEx ? a : Block::kInhLine + a - Block::kEx;
        store(b.spineInput[a] + k, hn::IfThenElse(isComputed, load(now + line * L + k), load(b.spineInput[a] + k)));
      }
      const V kep = hn::LoadU(d, b.kep + k);
      const V v = hn::IfThenElse(hn::Gt(kep, soma[r]), kep, soma[r]);
      store(b.somaPot + k, hn::IfThenElse(isComputed, v, load(b.somaPot + k)));
      alignas(64) double firing[L];
      hn::StoreU(hn::IfThenElseZero(hn::And(isComputed, hn::Ge(v, hn::LoadU(d, b.treshold + k))), one), d, firing);
      for (std::size_t l = 0; l < N; ++l) b.fired[k + l] = firing[l] != 0.0 ? 1 : 0;
    }
    for (std::size_t l = 0; l < L; ++l) {
      if (computed[l] != 0.0) b.spineInputKnown[l] = 1;
      if (!b.fired[l]) continue;
      // Firing: the excitatory and inhibitory lines back to rest.
      b.refrak[l] = static_cast<std::uint8_t>(b.cRefrak[l]);
      for (int i = 0; i < Block::kEx; ++i) FillLane(b, i, l, b.restSingle[l]);
      for (int j = 0; j < Block::kInh; ++j) FillLane(b, Block::kInhLine + j, l, b.restSingle[l]);
    }
  }

  // Every line forward; then the lanes that were not to move, back.
  {
    float* last = &b.lines[b.now + kLen - 1][0][0];
    std::memcpy(last + kSlotFloats, last, kSlotFloats * sizeof(float));  // sample 32 flows in behind
    ++b.now;
  }
  // Lines that moved are a step nearer to even; the uneven ones of the
  // others move back. moved[line] holds a byte per lane, 1 where it moved.
  alignas(64) std::uint8_t moved[Block::kLines + 3][L] = {};
  for (std::size_t l = 0; l < L; ++l) {
    const bool advances = computed[l] != 0.0 && !b.fired[l];
    moved[0][l] = advances ? 1 : 0;
    for (int j = 0; j < Block::kInh; ++j) {
      bool lineMoves = advances;
      if (advances && b.hyper[l] != 0) {
        if (b.inhRun[j][l] > 0) {
          b.inhRun[j][l] = static_cast<std::uint8_t>(b.inhRun[j][l] - 1);
        } else {
          b.inhSleep[j][l] = static_cast<std::uint8_t>(b.inhSleep[j][l] + 1);
          if (static_cast<std::int32_t>(b.inhSleep[j][l]) == b.sleepC[l]) {
            b.inhSleep[j][l] = 0;
          } else {
            lineMoves = false;
          }
        }
      }
      moved[Block::kInhLine + j][l] = lineMoves ? 1 : 0;
    }
    b.hyper[l] = b.rest[l] > static_cast<double>(b.somaPot[l]) ? 1 : 0;
  }
  for (int line = 1; line < 2 * Block::kEx; ++line) std::memcpy(moved[line], moved[0], L);
  alignas(64) std::uint8_t back[Block::kLines + 3][L];
  {
    const hn::ScalableTag<std::uint8_t> d8;
    std::uint8_t* uneven = &b.uneven[0][0];
    const auto zero = hn::Zero(d8);
    for (std::size_t k = 0; k < sizeof b.uneven; k += hn::Lanes(d8)) {
      const auto u = hn::Load(d8, uneven + k);
      const auto m = hn::Load(d8, &moved[0][0] + k);
      hn::Store(hn::IfThenElseZero(hn::AndNot(hn::Eq(u, zero), hn::Eq(m, zero)), hn::Set(d8, 1)), d8, &back[0][0] + k);
      hn::Store(hn::SaturatedSub(u, m), d8, uneven + k);
    }
  }
  static_assert(L % 8 == 0);
  for (int line = 0; line < Block::kLines; ++line)
    for (std::size_t w = 0; w < L; w += 8) {
      std::uint64_t lanes;
      std::memcpy(&lanes, back[line] + w, sizeof lanes);
      for (; lanes != 0; lanes &= lanes - 1)
        MoveLaneBack(b, line, w + static_cast<std::size_t>(std::countr_zero(lanes)) / 8);
    }
  if (b.now == Block::kLastStart) {
    std::memcpy(&b.lines[0][0][0], &b.lines[b.now][0][0], kLen * kSlotFloats * sizeof(float));
    b.now = 0;
  }
}

}  // namespace HWY_NAMESPACE
}  // namespace vandrel
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace vandrel {

HWY_EXPORT(StepBatchBlock);

void StepBatchBlock(BatchBlock& b) { HWY_DYNAMIC_DISPATCH(StepBatchBlock)(b); }

}  // namespace vandrel
#endif
