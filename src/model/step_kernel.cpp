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

#include <bit>
#include <cstdint>
#include <cstring>

#include "model/cell_stepper.h"
#include "model/neuron.h"
#include "model/step_workspace.h"

// Highway 1.0's WebAssembly target has no double lanes: there the cell is
// stepped by the reference (a target's entry without sums).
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

// What a Single field holds of each lane: rounded to Single, widened back.
HWY_INLINE V RoundToSingle(V v) { return hn::PromoteTo(D(), hn::DemoteTo(DF(), v)); }

// One term of a spine's sum: weight * rise, added to the sum, rounded to
// Single.
HWY_INLINE V AddTerm(V sum, V weight, V rise) { return RoundToSingle(hn::Add(hn::Mul(weight, rise), sum)); }

// The rises of all inputs into w.rise and their marks into w.raised.
HWY_INLINE void Rises(const TNeuron& n, StepWorkspace& w) {
  const D d;
  const DF df;
  const std::size_t N = hn::Lanes(d);
  const double rest = n.ReP;
  const V restV = hn::Set(d, rest), zero = hn::Zero(d);
  double* rise = w.rise.data();
  std::uint64_t* raised = w.raised.data();
  const std::size_t words = w.raised.size();
  for (std::size_t k = 0; k < words; ++k) raised[k] = 0;
  // The excitatory table's slot of sample 0 holds lines 0..NE side by side,
  // padded to whole registers; line 0 and the padding are unmarked below.
  const Sample* exNow = n.ExTab.Now();
  const auto lines = static_cast<std::size_t>(n.NE) + 1;
  for (std::size_t k = 0; k < lines; k += N) {
    const V r = hn::Sub(hn::PromoteTo(d, hn::LoadU(df, exNow + k)), restV);
    hn::StoreU(r, d, rise + k);
    std::uint8_t bits[8] = {};
    hn::StoreMaskBits(d, hn::Ne(r, zero), bits);
    std::uint64_t b = 0;
    std::memcpy(&b, bits, (N + 7) / 8);
    raised[k / 64] |= b << (k % 64);  // N divides 64: a register's marks lie in one word
  }
  const std::uint64_t firstWord = raised[0] & ~std::uint64_t{1};
  raised[0] = firstWord;
  for (std::size_t k = lines; k < ((lines + N - 1) / N) * N; ++k) raised[k / 64] &= ~(std::uint64_t{1} << (k % 64));
  for (std::int32_t j = 1; j <= n.NI; ++j) {
    const auto a = static_cast<std::size_t>(n.NE + j);
    const double r = static_cast<double>(n.InhTab[j].Now()) - rest;
    rise[a] = r;
    if (r != 0.0) raised[a / 64] |= std::uint64_t{1} << (a % 64);
  }
}

// Calls f(a) for every marked input a from `from` to `to`, in increasing a.
template <class F>
HWY_INLINE void ForRaised(const StepWorkspace& w, std::size_t from, std::size_t to, F&& f) {
  for (std::size_t word = from / 64; word <= to / 64; ++word) {
    std::uint64_t bits = w.raised[word];
    if (word == from / 64) bits &= ~std::uint64_t{0} << (from % 64);
    if (word == to / 64 && to % 64 != 63) bits &= (std::uint64_t{2} << (to % 64)) - 1;
    for (; bits != 0; bits &= bits - 1) f(word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
  }
}

// SpinePot of every position, a register of positions at a time, and CaFlag
// of the excitatory ones. A position's terms are added in input order; the
// positions are independent, so the registers' chains of roundings overlap.
HWY_INLINE void Spines(TNeuron& n, StepWorkspace& w) {
  const D d;
  const DF df;
  const std::size_t N = hn::Lanes(d);
  const auto positions = static_cast<std::size_t>(n.NPos);
  const auto inputs = static_cast<std::size_t>(n.NE + n.NI);
  const V start = hn::Set(d, static_cast<double>(static_cast<float>(n.ReP)));
  const double* rise = w.rise.data();
  float* spinePot = n.SpinePot.data() + 1;
  for (std::size_t base = 0; base < positions; base += N) {
    V s = start;
    const double* weights = w.dendrite.data() + base;
    ForRaised(w, 1, inputs, [&](std::size_t a) { s = AddTerm(s, hn::LoadU(d, weights + a * w.row), hn::Set(d, rise[a])); });
    if (base + N <= positions) {
      hn::StoreU(hn::DemoteTo(df, s), df, spinePot + base);
    } else {
      hn::StoreU(hn::DemoteTo(df, s), df, w.spineTail.data());
      for (std::size_t l = base; l < positions; ++l) spinePot[l] = w.spineTail[l - base];
    }
  }
  const double threshold = n.CaMT;
  for (std::int32_t i = 1; i <= n.NE; ++i) n.CaFlag[i] = static_cast<double>(n.SpinePot[i]) >= threshold ? 1 : 0;
}

// MemVol of every excitatory input. A line at rest steps its volume with
// exp 1, a register of inputs at a time; the raised ones follow one by one.
HWY_INLINE void Memory(TNeuron& n, StepWorkspace& w) {
  const D d;
  const DF df;
  const std::size_t N = hn::Lanes(d);
  const double rest = n.ReP;
  const V restV = hn::Set(d, rest), one = hn::Set(d, 1.0);
  double* mem = n.MemVol.data() + 1;
  const Sample* mexNow = n.MexTab.Now() + 1;
  const auto NE = static_cast<std::size_t>(n.NE);
  bool anyRaised = false;
  std::size_t i = 0;
  for (; i + N <= NE; i += N) {
    const V m = hn::LoadU(d, mem + i);
    const auto raisedLine = hn::Ne(hn::PromoteTo(d, hn::LoadU(df, mexNow + i)), restV);
    // exp(0) + m - 1, then less 1 while above 1 (m - 0 is m).
    const V grown = hn::Sub(hn::Add(one, m), one);
    const V drained = hn::Sub(grown, hn::IfThenElseZero(hn::Gt(grown, one), one));
    hn::StoreU(hn::IfThenElse(raisedLine, m, drained), d, mem + i);
    anyRaised = anyRaised || !hn::AllFalse(d, raisedLine);
  }
  for (; i < NE; ++i) {
    if (static_cast<double>(mexNow[i]) != rest) {
      anyRaised = true;
      continue;
    }
    const double grown = (1.0 + mem[i]) - 1.0;
    mem[i] = grown > 1 ? grown - 1 : grown;
  }
  if (!anyRaised) return;
  for (i = 0; i < NE; ++i) {
    if (static_cast<double>(mexNow[i]) == rest) continue;
    const double grown = (w.MemoExp(10 * (static_cast<double>(mexNow[i]) - rest)) + mem[i]) - 1;
    mem[i] = grown > 1 ? grown - 1 : grown;
  }
}

// The excitatory terms of the soma, from ReP.
HWY_INLINE float ExcitatorySoma(const TNeuron& n, const StepWorkspace& w) {
  float soma = static_cast<float>(n.ReP);
  ForRaised(w, 1, static_cast<std::size_t>(n.NE), [&](std::size_t i) {
    soma = static_cast<float>(w.soma[i] * w.rise[i] + static_cast<double>(soma));
  });
  return soma;
}

float Sums(TNeuron& n, StepWorkspace& w) {
  Rises(n, w);
  Spines(n, w);
  Memory(n, w);
  return ExcitatorySoma(n, w);
}

}  // namespace

// This target's kernel.
const StepKernel kKernel{HWY_TARGET, &Sums};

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
