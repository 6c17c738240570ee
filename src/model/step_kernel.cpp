// The arithmetic of a computed step in vector registers, written once over
// Highway and compiled for every target of the build (see vector_targets.h).
// Each lane of a vector is its own IEEE operation, in the order StepNeuron
// does it: a product and a sum are two roundings (Mul, then Add; never a
// fused multiply-add), and a sum kept in a Single field is rounded to Single
// after every term. So every target gives StepNeuron's bits, which the model
// tests check after every step of long runs.
//
// The shortcuts, each exact for the reason given:
// - Zero terms are not added. A term of a line at rest is a finite weight
//   times a rise of 0, and a term of a weight 0 on a finite rise is 0 too
//   (the cell's far inputs have weight 0 on the positions more than a
//   quarter of the dendrite before them, whole registers of them): adding a
//   zero leaves a sum as it is, but for the sign of a sum that is zero. So a
//   step whose spine or soma sum ends at zero, or whose spine sums are not
//   all finite (a rise that is not finite makes its own position's sum so),
//   has those sums made again with every term (EveryTermSpines,
//   EveryTermSoma). By the same reason the default cell's step may mark an
//   input raised whose rise is 0 (RaisedMarks), and give a register of
//   positions a raised input's terms of weight 0 (ShapedSums::Add): those
//   terms are zeros too.
// - An inhibitory line at rest leaves the soma as it is: (soma + ReP) - ReP
//   is soma when the sum is exact, which it is for every soma between 4 and
//   2^52 in size (RestingLineKeepsSoma).
// - exp of a memory exponent is remembered (StepWorkspace::MemoExp; the
//   default cell's step looks it up by the memory sample, MemoSampleExp), and
//   exp(0) is 1 in every libm, so a memory line at rest takes no call; the
//   gain of an arriving spike is remembered per input with its volume and
//   Clog (StepWorkspace::MemoLtp): the same function of the same arguments.
// - In a stretch of steps without a spike (Quiet) the spine sums are made
//   only in a step that fires and in the last: nothing in a step reads them
//   (the soma has its own weights), and nothing outside the stretch sees the
//   steps in between; the refractory steps after a firing keep them.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "model/step_kernel.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/highway.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "model/cell_stepper.h"
#include "model/neuron.h"
#include "model/step_parts.h"
#include "model/step_workspace.h"
#include "platform/assertion.h"

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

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
// conversion do: there each lane is cast as C++ casts, or, under WebAssembly
// SIMD, two lanes converted at once by its own instruction, which rounds as
// a cast does.
template <class VD>
HWY_INLINE auto ToSingle(VD v) {
#if HWY_TARGET == HWY_EMU128
  hn::Vec<hn::Rebind<float, hn::DFromV<VD>>> r;
#if defined(__wasm_simd128__)
  // Two lanes in one conversion of WebAssembly SIMD, which the compiler
  // does not find for the emulated lanes by itself.
  if constexpr (hn::MaxLanes(hn::DFromV<VD>()) == 2) {
    v128_t x;
    std::memcpy(&x, v.raw, sizeof x);
    x = wasm_f32x4_demote_f64x2_zero(x);
    std::memcpy(r.raw, &x, sizeof r.raw);
    return r;
  }
#endif
  for (std::size_t i = 0; i < hn::MaxLanes(hn::DFromV<VD>()); ++i) r.raw[i] = static_cast<float>(v.raw[i]);
  return r;
#else
  return hn::DemoteTo(hn::Rebind<float, hn::DFromV<VD>>(), v);
#endif
}
// What a Single field holds of each lane: rounded to Single, widened back.
template <class Vec>
HWY_INLINE Vec RoundToSingle(Vec v) {
#if HWY_TARGET == HWY_EMU128 && defined(__wasm_simd128__)
  // As in ToSingle: there and back in two conversions of WebAssembly SIMD.
  // The compiler would fold the pair into a narrowing of two lanes it can
  // only make lane by lane; the empty statement between them, which keeps
  // the Singles as they are, stops it.
  if constexpr (hn::MaxLanes(hn::DFromV<Vec>()) == 2) {
    v128_t x;
    std::memcpy(&x, v.raw, sizeof x);
    x = wasm_f32x4_demote_f64x2_zero(x);
    __asm__("" : "+r"(x));
    x = wasm_f64x2_promote_low_f32x4(x);
    std::memcpy(v.raw, &x, sizeof x);
    return v;
  }
#endif
  return hn::PromoteTo(hn::DFromV<Vec>(), ToSingle(v));
}

// One term of a spine's sum: weight * rise, added to the sum, rounded to
// Single.
template <class Vec>
HWY_INLINE Vec AddTerm(Vec sum, Vec weight, Vec rise) {
  return RoundToSingle(hn::Add(hn::Mul(weight, rise), sum));
}

// Lanes where a != b as C++ has it, true for a NaN (Highway's Ne is an
// ordered comparison, false for a NaN).
template <class Vec>
HWY_INLINE auto Differs(Vec a, Vec b) {
  return hn::Not(hn::Eq(a, b));
}

// The marks of a register's lanes whose condition holds, lane 0 lowest.
template <class DM, class M>
HWY_INLINE std::uint64_t MarkBits(DM dm, M mask) {
  std::uint8_t bytes[8] = {};
  hn::StoreMaskBits(dm, mask, bytes);
  std::uint64_t bits = 0;
  std::memcpy(&bits, bytes, (hn::MaxLanes(dm) + 7) / 8);
  return bits;
}

// Calls f(a) for every set bit a of bits, in increasing a.
template <class F>
HWY_INLINE void ForBits(std::uint64_t bits, F&& f) {
  for (; bits != 0; bits &= bits - 1) f(static_cast<std::size_t>(std::countr_zero(bits)));
}

// The bytes 1 or 0 of the eight marks in bits & 0xFF (mark k in byte k),
// for storing calcium flags eight at a time, from a table of all 256.
struct FlagByteTable {
  std::uint64_t bytes[256];
  constexpr FlagByteTable() : bytes() {
    for (std::uint64_t m = 0; m < 256; ++m)
      for (int k = 0; k < 8; ++k) bytes[m] |= ((m >> k) & 1) << (8 * k);
  }
};
constexpr FlagByteTable kFlagBytes;
HWY_INLINE std::uint64_t FlagBytes(std::uint64_t bits) { return kFlagBytes.bytes[bits & 0xFF]; }

// Calls f(a) for every marked input a in 1..last, in increasing a.
template <class F>
HWY_INLINE void ForRaised(const std::uint64_t* raised, std::size_t last, F&& f) {
  for (std::size_t word = 0; word <= last / 64; ++word) {
    std::uint64_t bits = raised[word];
    if (word == last / 64 && last % 64 != 63) bits &= (std::uint64_t{2} << (last % 64)) - 1;
    for (; bits != 0; bits &= bits - 1) f(word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
  }
}

// MemVol of the excitatory inputs 1..NE of a cell of any shape. A line at
// rest steps its volume with exp 1, a register of inputs at a time where the
// record's arrays hold whole registers, one by one elsewhere; the raised
// ones follow one by one.
HWY_INLINE void StepMemory(TNeuron& n, StepWorkspace& w, std::int32_t NE) {
  const D d;
  const DF df;
  constexpr std::size_t N = hn::MaxLanes(D());
  const double rest = n.ReP;
  const V restV = hn::Set(d, rest), one = hn::Set(d, 1.0);
  const auto inputs = static_cast<std::size_t>(NE);
  double* const mem = n.MemVol.data() + 1;
  const Sample* const mexNow = n.MexTab.Now() + 1;
  // Whole registers of volumes and of the memory table's slot of sample 0
  // (which the slot of sample 1 follows).
  const std::size_t volumes = n.MemVol.size() - 1, slot = 2 * n.MexTab.Stride() - 1;
  std::uint64_t raisedMemory = 0;  // bit i: the memory line of input i + 1 is raised
  std::size_t i = 0;
  for (; i < inputs && i + N <= volumes && i + N <= slot; i += N) {
    const V m = hn::LoadU(d, mem + i);
    const auto raisedLine = Differs(hn::PromoteTo(d, hn::LoadU(df, mexNow + i)), restV);
    // exp(0) + m - 1, then less 1 while above 1 (m - 0 is m).
    const V grown = hn::Sub(hn::Add(one, m), one);
    const V drained = hn::Sub(grown, hn::IfThenElseZero(hn::Gt(grown, one), one));
    const V next = hn::IfThenElse(raisedLine, m, drained);
    if (i + N <= inputs) {
      hn::StoreU(next, d, mem + i);
      if (i < 64) raisedMemory |= MarkBits(d, raisedLine) << i;
    } else {
      const auto inside = hn::FirstN(d, inputs - i);
      hn::BlendedStore(next, inside, d, mem + i);
      if (i < 64) raisedMemory |= MarkBits(d, hn::And(raisedLine, inside)) << i;
    }
  }
  for (; i < inputs; ++i) {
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
    for (std::size_t k = 0; k < inputs; ++k) {
      if (static_cast<double>(mexNow[k]) == rest) continue;
      const double grown = (w.MemoExp(10 * (static_cast<double>(mexNow[k]) - rest)) + mem[k]) - 1;
      mem[k] = grown > 1 ? grown - 1 : grown;
    }
  }
}

// Highway's scalar target has no kernel of its own (vector_targets.h): the
// default cell's step with its shape known is left out there.
#if HWY_TARGET != HWY_SCALAR
// The spine sums of the default cell (DefaultCellStep), a register of positions
// at a time, kept in registers while the raised inputs' terms are added in
// input order.
template <std::int32_t kPos>
class ShapedSums {
 public:
  HWY_INLINE explicit ShapedSums(double rest) {
    for (V& v : s_) v = hn::Set(D(), static_cast<double>(static_cast<float>(rest)));
  }
  // The terms of input a, whose rise is `rise`. Positions 1..a - kPos / 4
  // have weight 0: the registers wholly among them for every input from
  // kLeast on are left out, and where the sums take more than two
  // registers, those for a itself; two registers are given the terms of an
  // input below kLeast, which costs less than telling which to leave out.
  template <std::size_t kLeast = 1>
  HWY_INLINE void Add(std::size_t a, const double* weights, double rise) {
    const V x = hn::Set(D(), rise);
    constexpr std::size_t kFirst = kLeast > kReach ? (kLeast - kReach) / N : 0;
    const std::size_t first = kRegs > 2 && a > kReach ? (a - kReach) / N : kFirst;
    for (std::size_t k = kFirst; k < kRegs; ++k)
      if (k >= first) s_[k] = AddTerm(s_[k], hn::LoadU(D(), weights + k * N), x);
  }
  // SpinePot and the calcium flags of positions 1..kNE from the sums (a
  // Single compared with CaMT as a double: the sum is already one); the
  // sums made again with every term where one is zero or not finite: a zero
  // may owe its sign to a skipped term, and a sum that is not finite has a
  // rise that is not finite, whose skipped terms are not zeros (such a rise
  // makes the sum of its own position, weight 1, not finite). The flags are
  // gathered as marks and stored at once: as one word's first kNE bytes, or
  // as two overlapping words (each byte of the overlap the same in both),
  // instead of a few bytes per register.
  template <std::int32_t kNE>
  HWY_INLINE void Store(TNeuron& n) const {
    static_assert(kNE >= 1 && kNE <= 16 && kNE <= kPos);
    const D d;
    const DF df;
    float* const spinePot = n.SpinePot.data() + 1;
    std::uint8_t* const caFlag = n.CaFlag.data() + 1;
    const V threshold = hn::Set(d, static_cast<double>(n.CaMT));
    std::uint64_t calcium = 0;  // bit p - 1: position p's spine at or above CaMT
    for (std::size_t k = 0; k < kRegs; ++k) {
      hn::StoreU(ToSingle(s_[k]), df, spinePot + k * N);
      if (k * N < static_cast<std::size_t>(kNE)) calcium |= MarkBits(d, hn::Ge(s_[k], threshold)) << (k * N);
    }
    // Whether every sum is a finite Single other than zero, told from the
    // products of pairs of registers: a product of two such Singles is a
    // finite double other than zero (at most 2^256 and at least 2^-298 in
    // size), and one of a zero, an infinity or a NaN is a zero, an infinity
    // or a NaN, so a lane is plain in the product only where it is in both.
    const V zero = hn::Zero(d);
    const auto plainLanes = [&](std::size_t k) HWY_ATTR {
      const V product = k + 1 < kRegs ? hn::Mul(s_[k], s_[k + 1]) : s_[k];
      return hn::AndNot(hn::Eq(product, zero), hn::IsFinite(product));
    };
    auto plain = plainLanes(0);
    for (std::size_t k = 2; k < kRegs; k += 2) plain = hn::And(plain, plainLanes(k));
    const std::uint64_t low = FlagBytes(calcium);
    if constexpr (kNE <= 8) {
      std::memcpy(caFlag, &low, static_cast<std::size_t>(kNE));
    } else {
      const std::uint64_t high = FlagBytes(calcium >> (kNE - 8));
      std::memcpy(caFlag, &low, sizeof low);
      std::memcpy(caFlag + (kNE - 8), &high, sizeof high);
    }
    if (!hn::AllTrue(d, plain)) step_parts::EveryTermSpines(n);
  }

 private:
  static constexpr std::size_t N = hn::MaxLanes(D());
  static constexpr std::size_t kRegs = static_cast<std::size_t>(kPos) / N;
  static constexpr std::size_t kReach = static_cast<std::size_t>(kPos / 4);
  static_assert(kRegs * N == static_cast<std::size_t>(kPos) && N <= 8);
  V s_[kRegs];
};

// The default cell's shape: 13 excitatory and 3 inhibitory inputs on 16
// positions, whose weights of an input on the positions a quarter of the
// dendrite or more before it are 0 (StepWorkspace::defaultShape).
constexpr std::int32_t kDefaultNE = 13, kDefaultNI = 3, kDefaultPos = 16;

// The bits of a Single (std::bit_cast, which the WebAssembly build's
// standard library does not have).
HWY_INLINE std::uint32_t SingleBits(float v) { return __builtin_bit_cast(std::uint32_t, v); }

// The marks of excitatory inputs 1..kNE whose sample 0 (the slot `now` of
// the excitatory table: lines 0..kNE side by side, padded to whole registers)
// differs in its bits from ReP as a Single, bit i for input i. ReP is a
// Single wherever the default cell's step runs (the stepper chooses it only
// then: RestIsASingle), so a sample of the same bits has a rise of 0; a mark
// on a rise of 0 adds a term of weight times 0, a zero, which leaves a sum as
// it is but for the sign of a sum that is zero, as a skipped one does: so a
// mark too many (a rise of -0 where ReP is 0) is exact as well.
template <std::int32_t kNE>
HWY_INLINE std::uint64_t RaisedMarks(const Sample* now, double rest) {
  const hn::ScalableTag<float> df;
  const hn::RebindToUnsigned<decltype(df)> du;
  constexpr std::size_t N = hn::MaxLanes(df);
  const auto restBits = hn::Set(du, SingleBits(static_cast<float>(rest)));
  std::uint64_t marks = 0;
  for (std::size_t k = 0; k <= static_cast<std::size_t>(kNE); k += N)
    marks |= MarkBits(du, hn::Ne(hn::BitCast(du, hn::LoadU(df, now + k)), restBits)) << k;
  return marks & ((std::uint64_t{2} << kNE) - 1) & ~std::uint64_t{1};
}

// MemVol of the default cell's excitatory inputs, a register of them at a
// time: 16 volumes after element 0 (the inhibitory ones never move) beside
// the memory table's slot of sample 0. Each lane is exp of its exponent + m
// - 1, then less 1 while above 1, with exp(0) = 1 for a line at rest and the
// remembered exp of a marked line (RaisedMarks: a mark too many takes exp of
// its exponent as the formula does) in its lane of a row of 1s, which the
// registers then read: every volume is written once, by its register, so
// that the next step reads it back from that one store. The exp values are
// looked up first, while no register of the step is live, so that a miss of
// the memory calls Exp without saving any.
HWY_INLINE void DefaultMemory(TNeuron& n, StepWorkspace& w, double rest) {
  constexpr auto kInputs = static_cast<std::size_t>(kDefaultNE);
  constexpr std::size_t kVolumes = 16;  // whole registers of every target
  double* const mem = n.MemVol.data() + 1;
  const Sample* const mexNow = n.MexTab.Now() + 1;
  const std::uint64_t raisedMemory = RaisedMarks<kDefaultNE>(mexNow - 1, rest) >> 1;  // bit i: input i + 1
  const D d;
  constexpr std::size_t N = hn::MaxLanes(D());
  static_assert(kVolumes % N == 0 && kVolumes >= kInputs);
  const V one = hn::Set(d, 1.0);
  HWY_ALIGN double exps[kVolumes];
  if (raisedMemory != 0) {
    for (std::size_t i = 0; i < kVolumes; i += N) hn::Store(one, d, exps + i);
    ForBits(raisedMemory, [&](std::size_t k) { exps[k] = w.MemoSampleExp(mexNow[k]); });
  }

  for (std::size_t i = 0; i < kInputs; i += N) {
    const V m = hn::LoadU(d, mem + i);
    const V e = ((raisedMemory >> i) & ((std::uint64_t{1} << N) - 1)) != 0 ? hn::Load(d, exps + i) : one;
    const V grown = hn::Sub(hn::Add(e, m), one);
    const V next = hn::IfThenElse(hn::Gt(grown, one), hn::Sub(grown, one), grown);
    // The inhibitory inputs' volumes in the last register are written back
    // as they were, in a whole store.
    hn::StoreU(i + N <= kInputs ? next : hn::IfThenElse(hn::FirstN(d, kInputs - i), next, m), d, mem + i);
  }
}

// Steps 1 to 11 of the default cell (StepWorkspace::defaultShape), the sums
// kept in registers. Without `arrivals` no flag is read (none is set);
// without `spines` SpinePot and the calcium flags are made only if the cell
// fires. Whether it fired.
HWY_INLINE bool DefaultCellStep(TNeuron& n, StepWorkspace& w, bool arrivals, bool spines) {
  constexpr std::int32_t kNE = kDefaultNE, kNI = kDefaultNI, kPos = kDefaultPos;
  VANDREL_ASSERT(w.defaultShape && w.FitsShapeOf(n) && IsSized(n) && n.MexTab.Stride() == 16 && RestIsASingle(n) &&
                 w.sampleExpReP == n.ReP);
  if (!step_parts::BeginStep(n)) {
    step_parts::EndStep(n);
    return false;
  }
  if (arrivals) {
    if (step_parts::AnyFlag(n.InEx.data(), kNE)) step_parts::ExcitatoryArrivalsOf<kNE>(n, w);
    if (step_parts::AnyFlag(n.InInh.data(), kNI)) step_parts::InhibitoryArrivals(n, kNI);
  }

  static_assert(kNE + kNI < 64 && kNE + 1 <= 2 * static_cast<std::int32_t>(StepWorkspace::kBlock));
  const double rest = n.ReP;

  // The marks of the raised inputs (bit a for input a): those whose sample 0
  // differs from ReP, a Single, in its bits. A mark too many is exact (see
  // RaisedMarks).
  const Sample* const exNow = n.ExTab.Now();
  const DelayLine* const inh = n.InhTab.data();
  const std::uint64_t excitatory = RaisedMarks<kNE>(exNow, rest);
  // Sample 0 of the inhibitory lines, lane j for input j + 1, compared in
  // one register (the last lane repeats the first, and is not marked).
  const hn::Full128<float> d4;
  const hn::RebindToUnsigned<decltype(d4)> du4;
  static_assert(kNI == 3);
  const auto inhNow = hn::InsertLane(hn::InsertLane(hn::Set(d4, inh[1].Now()), 1, inh[2].Now()), 2, inh[3].Now());
  const std::uint64_t inhibitory =  // bit j: inhibitory input j + 1, input kNE + 1 + j
      MarkBits(du4, hn::Ne(hn::BitCast(du4, inhNow), hn::Set(du4, SingleBits(static_cast<float>(rest))))) & 7;

  DefaultMemory(n, w, rest);

  // The soma's resting potential and excitatory terms, and the spine sums
  // where they are asked for: alongside, or only once the step is known to
  // fire. A rise is sample 0 of its line minus ReP.
  float soma = static_cast<float>(rest);
  const double* const somaWeight = w.soma.data();
  const double* const weights = w.dendrite.data();
  constexpr std::size_t kRow = StepWorkspace::kBlock * 2;
  VANDREL_ASSERT(w.row == kRow);
  ShapedSums<kPos> sums(rest);
  const auto inhibitorySpineTerm = [&](std::size_t j) HWY_ATTR {
    const std::size_t a = kNE + 1 + j;
    sums.template Add<kNE + 1>(a, weights + a * kRow, static_cast<double>(hn::ExtractLane(inhNow, j)) - rest);
  };
  if (spines) {
    ForBits(excitatory, [&](std::size_t a) HWY_ATTR {
      const double r = static_cast<double>(exNow[a]) - rest;
      sums.Add(a, weights + a * kRow, r);
      soma = static_cast<float>(somaWeight[a] * r + static_cast<double>(soma));
    });
    ForBits(inhibitory, inhibitorySpineTerm);
  } else {
    ForBits(excitatory, [&](std::size_t a) HWY_ATTR {
      soma = static_cast<float>(somaWeight[a] * (static_cast<double>(exNow[a]) - rest) + static_cast<double>(soma));
    });
  }
  // The spine potentials and calcium flags where they are asked for, before
  // anything that may call out of the step while the sums are in registers.
  if (spines) sums.template Store<kNE>(n);
  // The inhibitory terms of the soma. While every line is at rest and
  // RestingLineKeepsSoma they leave it as it is, and are skipped (such a
  // soma is no zero); otherwise each is added (a resting line's term is then
  // the soma again, or what the formula makes of it), after the excitatory
  // terms are made again with every term where they ended at zero: a zero
  // may owe its sign to a skipped term.
  if (inhibitory != 0 || !step_parts::RestingLineKeepsSoma(soma)) {
    if (soma == 0) soma = step_parts::EveryTermSoma(n);
    for (std::size_t j = 0; j < kNI; ++j)
      soma = static_cast<float>((static_cast<double>(soma) + static_cast<double>(hn::ExtractLane(inhNow, j))) - rest);
  }
  if (static_cast<double>(n.KEP) > soma) soma = static_cast<float>(n.KEP);
  n.SomaPot = soma;
  const bool fires = static_cast<double>(soma) >= n.Treshold;
  if (!spines && fires) {
    ForBits(excitatory, [&](std::size_t a) HWY_ATTR {
      sums.Add(a, weights + a * kRow, static_cast<double>(exNow[a]) - rest);
    });
    ForBits(inhibitory, inhibitorySpineTerm);
    sums.template Store<kNE>(n);
  }
  step_parts::FireOrAdvance(n, kNI, fires);
  // Steps 10 and 11.
  n.Hyper = rest > static_cast<double>(soma) ? 1 : 0;
  if (fires) {
    RecordFiring(n);
  } else {
    n.SpikeClock = static_cast<std::int32_t>(static_cast<std::uint32_t>(n.SpikeClock) + 1u);
  }
  return fires;
}
#endif

// Steps 3 to 9 of a step that is not refractory, for a cell of any shape: a
// register of positions at a time, the raised inputs' terms in input order.
// The spine potentials are always made.
HWY_INLINE void ComputedAnyShape(TNeuron& n, StepWorkspace& w) {
  const std::int32_t NE = n.NE, NI = n.NI;
  const auto positions = static_cast<std::size_t>(n.NPos);
  const auto inputs = static_cast<std::size_t>(NE + NI);
  step_parts::Arrivals(n, w, NE, NI);

  const D d;
  const DF df;
  constexpr std::size_t N = hn::MaxLanes(D());
  const double rest = n.ReP;
  const V restV = hn::Set(d, rest), zero = hn::Zero(d);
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
      std::uint64_t bits = MarkBits(d, Differs(r, zero));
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
  // excitatory terms of the soma.
  float soma = static_cast<float>(rest);
  float* const spinePot = n.SpinePot.data() + 1;
  const double* const somaWeight = w.soma.data();
  const std::size_t row = w.row;
  const V start = hn::Set(d, static_cast<double>(static_cast<float>(rest)));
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
  // A zero may owe its sign to a skipped term (no weight is left out here).
  bool zeroSum = false;
  for (std::size_t p = 0; p < positions; ++p) zeroSum = zeroSum || spinePot[p] == 0;
  if (zeroSum) {
    step_parts::EveryTermSpines(n);
  } else {
    for (std::int32_t i = 0; i < NE; ++i) caFlag[i] = static_cast<double>(spinePot[i]) >= threshold ? 1 : 0;
  }
  if (soma == 0) soma = step_parts::EveryTermSoma(n);

  StepMemory(n, w, NE);
  step_parts::FireOrAdvance(n, NI, step_parts::SomaFromInhibition(n, soma, NI));
}

// A whole step of a cell of any shape.
void Step(TNeuron& n, StepWorkspace& w) {
  if (step_parts::BeginStep(n)) ComputedAnyShape(n, w);
  step_parts::EndStep(n);
}

#if HWY_TARGET != HWY_SCALAR
// A whole step of the default cell.
void DefaultStep(TNeuron& n, StepWorkspace& w) { DefaultCellStep(n, w, true, true); }
#endif

// Whole steps, none of which has a spike: one call for a stretch of them,
// the spine potentials made only in the step that fires and in the last.
std::int32_t Quiet(TNeuron& n, StepWorkspace& w, std::int32_t steps) {
#if HWY_TARGET != HWY_SCALAR
  if (w.defaultShape && RestIsASingle(n)) {
    for (std::int32_t k = 1; k <= steps; ++k)
      if (DefaultCellStep(n, w, false, k == steps)) return k;
    return steps;
  }
#endif
  for (std::int32_t k = 1; k <= steps; ++k) {
    if (step_parts::BeginStep(n)) ComputedAnyShape(n, w);
    if (step_parts::EndStep(n)) return k;
  }
  return steps;
}

}  // namespace

// This target's kernel.
#if HWY_TARGET != HWY_SCALAR
const StepKernel kKernel{HWY_TARGET, &Step, &DefaultStep, &Quiet};
#else
const StepKernel kKernel{HWY_TARGET, &Step, nullptr, &Quiet};
#endif

}  // namespace HWY_NAMESPACE
}  // namespace vandrel
HWY_AFTER_NAMESPACE();
#else
namespace vandrel::HWY_NAMESPACE {
const StepKernel kKernel{HWY_TARGET, nullptr, nullptr, nullptr};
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
