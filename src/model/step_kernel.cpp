// The arithmetic of a computed step in vector registers, written once over
// Highway and compiled for every target of the build (see vector_targets.h).
// Each lane of a vector is its own IEEE operation, in the order StepNeuron
// does it: a product and a sum are two roundings (Mul, then Add; never a
// fused multiply-add), and a sum kept in a Single field is rounded to Single
// after every term. So every target gives StepNeuron's bits, which the model
// tests check after every step of long runs.
//
// Two shortcuts keep the bits and are named where they are taken:
// - A line at rest (rise 0) is skipped: its term is a finite weight times 0,
//   a zero, and a sum that starts at a Single ReP and is rounded to Single
//   is never -0, so adding a zero leaves it as it is.
// - exp of a memory exponent is remembered (StepWorkspace::MemoExp), and
//   exp(0) is 1 in every libm, so a memory line at rest takes no call.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "model/step_kernel.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/highway.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "model/cell_stepper.h"
#include "model/neuron.h"
#include "model/step_parts.h"
#include "model/step_workspace.h"

// A target without double lanes has an entry without sums, and there the
// cell is stepped by the reference. (Highway 1.0's WebAssembly target is one;
// the WebAssembly build compiles for the emulated target instead.)
#if HWY_HAVE_FLOAT64
HWY_BEFORE_NAMESPACE();
namespace vandrel {
namespace HWY_NAMESPACE {
namespace {

namespace hn = hwy::HWY_NAMESPACE;

// Doubles in a whole vector register, and Singles as many as it has doubles.
using D = hn::ScalableTag<double>;
using DF = hn::Rebind<float, D>;
using V = hn::Vec<D>;

// Each lane rounded to Single. Highway's emulated target (the WebAssembly
// build's) saturates a double beyond the Single range at the largest Single
// instead of rounding it to infinity as a cast and every processor's
// conversion do: there each lane is cast, which the compiler also turns into
// one WebAssembly SIMD conversion rather than a test and a cast per lane.
template <class VD>
HWY_INLINE auto ToSingle(VD v) {
#if HWY_TARGET == HWY_EMU128
  hn::Vec<hn::Rebind<float, hn::DFromV<VD>>> r;
  for (std::size_t i = 0; i < hn::MaxLanes(hn::DFromV<VD>()); ++i) r.raw[i] = static_cast<float>(v.raw[i]);
  return r;
#else
  return hn::DemoteTo(hn::Rebind<float, hn::DFromV<VD>>(), v);
#endif
}
// What a Single field holds of each lane: rounded to Single, widened back.
HWY_INLINE V RoundToSingle(V v) { return hn::PromoteTo(D(), ToSingle(v)); }

// One term of a spine's sum: weight * rise, added to the sum, rounded to
// Single.
HWY_INLINE V AddTerm(V sum, V weight, V rise) { return RoundToSingle(hn::Add(hn::Mul(weight, rise), sum)); }

// The marks of a register's lanes whose condition holds, lane 0 lowest.
template <class M>
HWY_INLINE std::uint64_t MarkBits(M mask) {
  std::uint8_t bytes[8] = {};
  hn::StoreMaskBits(D(), mask, bytes);
  std::uint64_t bits = 0;
  std::memcpy(&bits, bytes, (hn::MaxLanes(D()) + 7) / 8);
  return bits;
}

// The bytes 1 or 0 of the eight marks in bits (mark k in byte k), for
// storing calcium flags eight at a time: each byte keeps its own mark's bit,
// and adding 0x7F to a byte of 0 or of that one bit carries into its top bit
// exactly when the bit is set, never into the next byte.
[[maybe_unused]] HWY_INLINE std::uint64_t FlagBytes(std::uint64_t bits) {
  const std::uint64_t spread = ((bits & 0xFF) * 0x0101010101010101ull) & 0x8040201008040201ull;
  return ((spread + 0x7F7F7F7F7F7F7F7Full) >> 7) & 0x0101010101010101ull;
}

// Calls f(a) for every marked input a in 1..last, in increasing a.
template <class F>
HWY_INLINE void ForRaised(const std::uint64_t* raised, std::size_t last, F&& f) {
  for (std::size_t word = 0; word <= last / 64; ++word) {
    std::uint64_t bits = raised[word];
    if (word == last / 64 && last % 64 != 63) bits &= (std::uint64_t{2} << (last % 64)) - 1;
    for (; bits != 0; bits &= bits - 1) f(word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
  }
}

// Steps 3 to 9 of a step that is not refractory. kNE, kNI and kPos are the
// cell's NE, NI and NPos where the shape is known at compile time (so that
// the loops over inputs and positions are straight code and the sums stay in
// registers), 0 where they are read from the record.
template <std::int32_t kNE, std::int32_t kNI, std::int32_t kPos>
HWY_INLINE void Computed(TNeuron& n, StepWorkspace& w) {
  const std::int32_t NE = kNE > 0 ? kNE : n.NE, NI = kNI > 0 ? kNI : n.NI;
  const auto positions = static_cast<std::size_t>(kPos > 0 ? kPos : n.NPos);
  const auto inputs = static_cast<std::size_t>(NE + NI);
  step_parts::Arrivals(n, NE, NI);

  const D d;
  const DF df;
  constexpr std::size_t N = hn::MaxLanes(D());
  const double rest = n.ReP;
  const V restV = hn::Set(d, rest), zero = hn::Zero(d), one = hn::Set(d, 1.0);
  double* const rise = w.rise.data();
  std::uint64_t* const raised = w.raised.data();

  // The rises of every input, sample 0 of its line minus ReP, and their
  // marks: the excitatory table's slot of sample 0 holds lines 0..NE side by
  // side, padded to whole registers (line 0 and the padding are unmarked),
  // the inhibitory lines follow one by one.
  {
    const std::size_t words = inputs / 64 + 1;
    for (std::size_t k = 0; k < words; ++k) raised[k] = 0;
    const Sample* exNow = n.ExTab.Now();
    const auto lines = static_cast<std::size_t>(NE) + 1;
    for (std::size_t k = 0; k < lines; k += N) {
      const V r = hn::Sub(hn::PromoteTo(d, hn::LoadU(df, exNow + k)), restV);
      hn::StoreU(r, d, rise + k);
      std::uint64_t bits = MarkBits(hn::Ne(r, zero));
      if (k == 0) bits &= ~std::uint64_t{1};
      if (k + N > lines) bits &= (std::uint64_t{1} << (lines - k)) - 1;
      raised[k / 64] |= bits << (k % 64);  // N divides 64: a register's marks lie in one word
    }
    for (std::int32_t j = 1; j <= NI; ++j) {
      const auto a = static_cast<std::size_t>(NE + j);
      const double r = static_cast<double>(n.InhTab[j].Now()) - rest;
      rise[a] = r;
      raised[a / 64] |= static_cast<std::uint64_t>(r != 0.0) << (a % 64);
    }
  }

  // SpinePot of every position, a register of positions at a time, and the
  // excitatory terms of the soma. A position's terms are added in input
  // order; the positions are independent, so the registers' chains of
  // roundings, and the soma's, run side by side.
  float soma = static_cast<float>(rest);
  float* const spinePot = n.SpinePot.data() + 1;
  const double* const somaWeight = w.soma.data();
  const std::size_t row = w.row;
  const V start = hn::Set(d, static_cast<double>(static_cast<float>(rest)));
  constexpr std::size_t kRegs = kPos > 0 ? (kPos + N - 1) / N : 0;
  if constexpr (kRegs > 0 && kRegs <= 4) {
    V s[kRegs];
    for (V& v : s) v = start;
    const auto term = [&](std::size_t a) HWY_ATTR {
      const V x = hn::Set(d, rise[a]);
      const double* weights = w.dendrite.data() + a * row;
      for (std::size_t k = 0; k < kRegs; ++k) s[k] = AddTerm(s[k], hn::LoadU(d, weights + k * N), x);
    };
    ForRaised(raised, static_cast<std::size_t>(NE), [&](std::size_t a) HWY_ATTR {
      term(a);
      soma = static_cast<float>(somaWeight[a] * rise[a] + static_cast<double>(soma));
    });
    // The inhibitory inputs follow the excitatory ones: the marks of NE + 1
    // on.
    for (std::size_t word = 0; word <= inputs / 64; ++word) {
      std::uint64_t bits = raised[word];
      const std::size_t first = static_cast<std::size_t>(NE) + 1;
      if (word < first / 64) continue;
      if (word == first / 64) bits &= ~std::uint64_t{0} << (first % 64);
      for (; bits != 0; bits &= bits - 1) term(word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
    }
    const V threshold = hn::Set(d, static_cast<double>(n.CaMT));
    std::uint8_t* const caFlag = n.CaFlag.data() + 1;
    for (std::size_t k = 0; k < kRegs; ++k) {
      if ((k + 1) * N <= positions) {
        hn::StoreU(ToSingle(s[k]), df, spinePot + k * N);
      } else {
        hn::StoreU(ToSingle(s[k]), df, w.spineTail.data());
        for (std::size_t l = k * N; l < positions; ++l) spinePot[l] = w.spineTail[l - k * N];
      }
      // A Single compared with CaMT as a double: the sum is already one.
      if (k * N < static_cast<std::size_t>(NE)) {
        const std::uint64_t flags = FlagBytes(MarkBits(hn::Ge(s[k], threshold)));
        std::memcpy(caFlag + k * N, &flags, std::min(N, static_cast<std::size_t>(NE) - k * N));
      }
    }
  } else {
    ForRaised(raised, static_cast<std::size_t>(NE), [&](std::size_t a) {
      soma = static_cast<float>(somaWeight[a] * rise[a] + static_cast<double>(soma));
    });
    for (std::size_t base = 0; base < positions; base += N) {
      V s = start;
      const double* weights = w.dendrite.data() + base;
      ForRaised(raised, inputs, [&](std::size_t a) HWY_ATTR {
        s = AddTerm(s, hn::LoadU(d, weights + a * row), hn::Set(d, rise[a]));
      });
      if (base + N <= positions) {
        hn::StoreU(ToSingle(s), df, spinePot + base);
      } else {
        hn::StoreU(ToSingle(s), df, w.spineTail.data());
        for (std::size_t l = base; l < positions; ++l) spinePot[l] = w.spineTail[l - base];
      }
    }
    const double threshold = n.CaMT;
    std::uint8_t* const caFlag = n.CaFlag.data() + 1;
    for (std::int32_t i = 0; i < NE; ++i) caFlag[i] = static_cast<double>(spinePot[i]) >= threshold ? 1 : 0;
  }

  // MemVol of every excitatory input. A line at rest steps its volume with
  // exp 1, a register of inputs at a time (whole registers where the record's
  // arrays reach that far, the rest one by one); the raised ones follow one
  // by one.
  {
    double* const mem = n.MemVol.data() + 1;
    const Sample* const mexNow = n.MexTab.Now() + 1;
    const std::size_t volumes = n.MemVol.size() - 1, slot = n.MexTab.Stride() - 1;
    std::uint64_t raisedMemory = 0;  // bit i: the memory line of input i + 1 is raised
    std::size_t i = 0;
    for (; i < static_cast<std::size_t>(NE) && i + N <= volumes && i + N <= slot; i += N) {
      const V m = hn::LoadU(d, mem + i);
      const auto raisedLine = hn::Ne(hn::PromoteTo(d, hn::LoadU(df, mexNow + i)), restV);
      // exp(0) + m - 1, then less 1 while above 1 (m - 0 is m).
      const V grown = hn::Sub(hn::Add(one, m), one);
      const V drained = hn::Sub(grown, hn::IfThenElseZero(hn::Gt(grown, one), one));
      const V next = hn::IfThenElse(raisedLine, m, drained);
      if (i + N <= static_cast<std::size_t>(NE)) {
        hn::StoreU(next, d, mem + i);
        if (i < 64) raisedMemory |= MarkBits(raisedLine) << i;
      } else {
        const auto inside = hn::FirstN(d, static_cast<std::size_t>(NE) - i);
        hn::BlendedStore(next, inside, d, mem + i);
        if (i < 64) raisedMemory |= MarkBits(hn::And(raisedLine, inside)) << i;
      }
    }
    for (; i < static_cast<std::size_t>(NE); ++i) {
      if (static_cast<double>(mexNow[i]) != rest) {
        raisedMemory |= std::uint64_t{1} << (i % 64);
        continue;
      }
      const double grown = (1.0 + mem[i]) - 1.0;
      mem[i] = grown > 1 ? grown - 1 : grown;
    }
    if (NE <= 64) {
      for (; raisedMemory != 0; raisedMemory &= raisedMemory - 1) {
        const auto k = static_cast<std::size_t>(std::countr_zero(raisedMemory));
        const double grown = (w.MemoExp(10 * (static_cast<double>(mexNow[k]) - rest)) + mem[k]) - 1;
        mem[k] = grown > 1 ? grown - 1 : grown;
      }
    } else {
      // More inputs than marks in a word: every raised line, looked up again.
      for (std::size_t k = 0; k < static_cast<std::size_t>(NE); ++k) {
        if (static_cast<double>(mexNow[k]) == rest) continue;
        const double grown = (w.MemoExp(10 * (static_cast<double>(mexNow[k]) - rest)) + mem[k]) - 1;
        mem[k] = grown > 1 ? grown - 1 : grown;
      }
    }
  }

  step_parts::SomaAndLines(n, soma, NI);
}

// The default cell (13 and 3 inputs on 16 positions) with its shape known.
void Step(TNeuron& n, StepWorkspace& w) {
  if (n.NE == 13 && n.NI == 3 && n.NPos == 16) return Computed<13, 3, 16>(n, w);
  Computed<0, 0, 0>(n, w);
}

}  // namespace

// This target's kernel.
const StepKernel kKernel{HWY_TARGET, &Step};

}  // namespace HWY_NAMESPACE
}  // namespace vandrel
HWY_AFTER_NAMESPACE();
#else
namespace vandrel::HWY_NAMESPACE {
const StepKernel kKernel{HWY_TARGET, nullptr};
}  // namespace vandrel::HWY_NAMESPACE
#endif

#if HWY_ONCE
namespace vandrel {

// The kernel of every target compiled, best first.
extern const StepKernel* const kStepKernels[];
const StepKernel* const kStepKernels[] = VANDREL_TARGET_ENTRIES(kKernel);
extern const std::size_t kStepKernelCount;
const std::size_t kStepKernelCount = sizeof kStepKernels / sizeof kStepKernels[0];

}  // namespace vandrel
#endif
