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
// window moved on): sample s takes what was sample s before the move.
inline void MoveLaneBack(Block& b, int line, std::size_t lane) {
  float* p = LineOf(b, line, lane);
  constexpr auto slot = static_cast<std::ptrdiff_t>(kSlotFloats);
  for (std::ptrdiff_t s = kLen - 1; s >= 0; --s) p[s * slot] = p[(s - 1) * slot];
}

inline void FillLane(Block& b, int line, std::size_t lane, float v) {
  float* p = LineOf(b, line, lane);
  for (int s = 0; s < kLen; ++s) p[static_cast<std::size_t>(s) * kSlotFloats] = v;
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
        if (spike) b.exUneven[l] = kLen;
      }
      addCourse(i, b.exKernel);
      if (anyTrained) {
        std::memcpy(gain, train, sizeof gain);
        for (std::size_t l = 0; l < L; ++l)
          if (train[l] != 0.0) b.mexUneven[l] = kLen;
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
          b.inhUneven[j][l] = kLen;
        }
      }
      addCourse(Block::kInhLine + j, b.inhKernel);
    }

    const float* now = &b.lines[b.now][0][0];
    for (std::size_t k = 0; k < L; k += N) {
      const auto isComputed = hn::Ne(hn::LoadU(d, computed + k), hn::Zero(d));
      const V rest = hn::LoadU(d, b.rest + k);
      const V one = hn::Set(d, 1.0);

      // Memory: the volume grows by exp of ten times the memory line's
      // rise, less 1, and drains by 1 while above 1. exp(0) is 1: only raised
      // lines need the call.
      for (int i = 0; i < Block::kEx; ++i) {
        const V x = hn::Mul(hn::Set(d, 10.0), hn::Sub(load(now + (Block::kMex + i) * L + k), rest));
        V grown = one;
        if (!hn::AllTrue(d, hn::Eq(x, hn::Zero(d)))) {
          alignas(64) double xs[L], e[L];
          hn::StoreU(x, d, xs);
          for (std::size_t l = 0; l < N; ++l) e[l] = xs[l] == 0.0 ? 1.0 : std::exp(xs[l]);
          grown = hn::LoadU(d, e);
        }
        const V m = hn::LoadU(d, b.memVol[i] + k);
        V next = hn::Sub(hn::Add(grown, m), one);
        next = hn::Sub(next, hn::IfThenElseZero(hn::Gt(next, one), one));
        hn::StoreU(hn::IfThenElse(isComputed, next, m), d, b.memVol[i] + k);
      }

      // The inputs' sample 0, which the spines are made of, and the soma.
      V soma = hn::PromoteTo(d, hn::LoadU(df, b.restSingle + k));
      for (int i = 0; i < Block::kEx; ++i) {
        const V v = load(now + i * L + k);
        store(b.spineInput[i] + k, hn::IfThenElse(isComputed, v, load(b.spineInput[i] + k)));
        soma = single(hn::Add(hn::Mul(hn::LoadU(d, b.somaWeight[i] + k), hn::Sub(v, rest)), soma));
      }
      for (int j = 0; j < Block::kInh; ++j) {
        const V v = load(now + (Block::kInhLine + j) * L + k);
        float* known = b.spineInput[Block::kEx + j] + k;
        store(known, hn::IfThenElse(isComputed, v, load(known)));
        soma = single(hn::Sub(hn::Add(soma, v), rest));
      }
      const V kep = hn::LoadU(d, b.kep + k);
      soma = hn::IfThenElse(hn::Gt(kep, soma), kep, soma);
      store(b.somaPot + k, hn::IfThenElse(isComputed, soma, load(b.somaPot + k)));
      alignas(64) double firing[L];
      hn::StoreU(hn::IfThenElseZero(hn::And(isComputed, hn::Ge(soma, hn::LoadU(d, b.treshold + k))), one), d,
                 firing);
      for (std::size_t l = 0; l < N; ++l) b.fired[k + l] = firing[l] != 0.0 ? 1 : 0;
    }
    for (std::size_t l = 0; l < L; ++l) {
      if (computed[l] != 0.0) b.spineInputKnown[l] = 1;
      if (!b.fired[l]) continue;
      // Firing: the excitatory and inhibitory lines back to rest.
      b.refrak[l] = static_cast<std::uint8_t>(b.cRefrak[l]);
      for (int i = 0; i < Block::kEx; ++i) FillLane(b, i, l, b.restSingle[l]);
      for (int j = 0; j < Block::kInh; ++j) FillLane(b, Block::kInhLine + j, l, b.restSingle[l]);
      b.exUneven[l] = 0;
      for (int j = 0; j < Block::kInh; ++j) b.inhUneven[j][l] = 0;
    }
  }

  // Every line forward; then the lanes that were not to move, back.
  {
    float* last = &b.lines[b.now + kLen - 1][0][0];
    std::memcpy(last + kSlotFloats, last, kSlotFloats * sizeof(float));  // sample 32 flows in behind
    ++b.now;
  }
  const auto moved = [](std::uint8_t& uneven) {
    if (uneven != 0) --uneven;
  };
  for (std::size_t l = 0; l < L; ++l) {
    const bool advances = computed[l] != 0.0 && !b.fired[l];
    if (advances) {
      moved(b.exUneven[l]);
      moved(b.mexUneven[l]);
    } else {
      if (b.exUneven[l] != 0)
        for (int i = 0; i < Block::kEx; ++i) MoveLaneBack(b, i, l);
      if (b.mexUneven[l] != 0)
        for (int i = 0; i < Block::kEx; ++i) MoveLaneBack(b, Block::kMex + i, l);
    }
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
      if (lineMoves)
        moved(b.inhUneven[j][l]);
      else if (b.inhUneven[j][l] != 0)
        MoveLaneBack(b, Block::kInhLine + j, l);
    }
    b.hyper[l] = b.rest[l] > static_cast<double>(b.somaPot[l]) ? 1 : 0;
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
