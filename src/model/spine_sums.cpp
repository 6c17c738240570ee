#include "model/spine_sums.h"

#include <bit>
#include <cstring>

#include "model/avx2_terms.h"
#include "model/processor.h"
#include "platform/assertion.h"

namespace vandrel {

namespace {

constexpr std::size_t kBlock = kSpineSumsBlock;

// The inputs are visited through their marks, lowest first:
//   for (std::size_t word = 0; word < t.words; ++word)
//     for (std::uint64_t bits = t.raised[word]; bits != 0; bits &= bits - 1)
//       input a = word * 64 + the number of trailing zero bits

// Each kernel keeps the sums of a block of positions in registers through all
// the inputs. A term is weight * rise added to the sum in double, rounded to
// Single (and widened back to double for the next term). At the end of a
// block its sums are written out as Singles and compared with the threshold.

// Lanes first..first + count - 1 of a block, from its sums, for the lanes
// that exist; whole registers are the kernels' business, this writes one by
// one.
template <class Sum>
void WriteLanes(const Sum* sums, std::int32_t first, std::int32_t count, const SpineResults& r) {
  for (std::int32_t l = first; l < first + count; ++l) {
    const double v = static_cast<double>(sums[l - first]);
    if (l < r.positions) r.spine[l] = static_cast<float>(v);
    if (l < r.flagged) r.flags[l] = v >= r.threshold ? 1 : 0;
  }
}

void PortableSums(const SpineTerms& t, const SpineResults& results) {
  const SpineResults r = results;  // a copy: the flag bytes written below could alias the original
  for (std::size_t base = 0; base < t.lanes; base += kBlock) {
    // Held as Singles: GCC 12's SLP vectorizer drops the rounding of some
    // lanes of the same loop written with double sums and a round trip
    // through float (found by the model's long-run reference tests).
    float s[kBlock];
    for (float& v : s) v = static_cast<float>(t.start);
    for (std::size_t word = 0; word < t.words; ++word)
    for (std::uint64_t bits = t.raised[word]; bits != 0; bits &= bits - 1) {
      const std::size_t a = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
      const double x = t.rise[a];
      const double* w = t.weights + static_cast<std::size_t>(a) * t.lanes + base;
      for (std::size_t l = 0; l < kBlock; ++l) s[l] = static_cast<float>(w[l] * x + static_cast<double>(s[l]));
    }
    WriteLanes(s, static_cast<std::int32_t>(base), static_cast<std::int32_t>(kBlock), r);
  }
}

#if VANDREL_X86

// Bytes 1 or 0 for the two bits of a comparison's mask, lowest lane first.
constexpr std::uint16_t kPairFlags[4] = {0x0000, 0x0001, 0x0100, 0x0101};

void Sse2Sums(const SpineTerms& t, const SpineResults& results) {
  const SpineResults r = results;  // a copy: the flag bytes written below could alias the original
  constexpr std::int32_t kRegs = kBlock / 2;
  const __m128d threshold = _mm_set1_pd(r.threshold);
  for (std::size_t base = 0; base < t.lanes; base += kBlock) {
    __m128d s[kRegs];
    for (__m128d& v : s) v = _mm_set1_pd(t.start);
    for (std::size_t word = 0; word < t.words; ++word)
    for (std::uint64_t bits = t.raised[word]; bits != 0; bits &= bits - 1) {
      const std::size_t a = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
      const double x = t.rise[a];
      const __m128d rise = _mm_set1_pd(x);
      const double* w = t.weights + static_cast<std::size_t>(a) * t.lanes + base;
      for (std::int32_t k = 0; k < kRegs; ++k)
        s[k] = _mm_cvtps_pd(_mm_cvtpd_ps(_mm_add_pd(_mm_mul_pd(_mm_loadu_pd(w + 2 * k), rise), s[k])));
    }
    for (std::int32_t k = 0; k < kRegs; ++k) {
      const std::int32_t first = static_cast<std::int32_t>(base) + 2 * k;
      if (first + 2 <= r.positions) _mm_storel_pi(reinterpret_cast<__m64*>(r.spine + first), _mm_cvtpd_ps(s[k]));
      if (first + 2 <= r.flagged) {
        const std::uint16_t flags = kPairFlags[_mm_movemask_pd(_mm_cmpge_pd(s[k], threshold))];
        std::memcpy(r.flags + first, &flags, sizeof flags);
      }
      if (first + 2 > r.flagged && first < r.positions) {
        // The lanes that are not whole pairs, one by one.
        double lane[2];
        _mm_storeu_pd(lane, s[k]);
        for (std::int32_t l = first; l < first + 2; ++l) {
          if (l < r.positions && first + 2 > r.positions) r.spine[l] = static_cast<float>(lane[l - first]);
          if (l < r.flagged) r.flags[l] = lane[l - first] >= r.threshold ? 1 : 0;
        }
      }
    }
  }
}

__attribute__((target("avx2"))) void Avx2Sums(const SpineTerms& t, const SpineResults& results) {
  const SpineResults r = results;  // a copy: the flag bytes written below could alias the original
  constexpr std::int32_t kRegs = kBlock / 4;
  const __m256d threshold = _mm256_set1_pd(r.threshold);
  for (std::size_t base = 0; base < t.lanes; base += kBlock) {
    __m256d s[kRegs];
    for (__m256d& v : s) v = _mm256_set1_pd(t.start);
    for (std::size_t word = 0; word < t.words; ++word)
    for (std::uint64_t bits = t.raised[word]; bits != 0; bits &= bits - 1) {
      const std::size_t a = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
      avx2::AddTerm(s, t.weights + static_cast<std::size_t>(a) * t.lanes + base, t.rise[a]);
    }
    for (std::int32_t k = 0; k < kRegs; ++k) {
      const std::int32_t first = static_cast<std::int32_t>(base) + 4 * k;
      if (first + 4 <= r.positions) _mm_storeu_ps(r.spine + first, _mm256_cvtpd_ps(s[k]));
      if (first + 4 <= r.flagged) {
        const std::uint32_t flags = avx2::kQuadFlags[_mm256_movemask_pd(_mm256_cmp_pd(s[k], threshold, _CMP_GE_OQ))];
        std::memcpy(r.flags + first, &flags, sizeof flags);
      }
      if (first + 4 > r.flagged && first < r.positions) {
        // The lanes that are not whole fours, one by one.
        double lane[4];
        _mm256_storeu_pd(lane, s[k]);
        for (std::int32_t l = first; l < first + 4; ++l) {
          if (l < r.positions && first + 4 > r.positions) r.spine[l] = static_cast<float>(lane[l - first]);
          if (l < r.flagged) r.flags[l] = lane[l - first] >= r.threshold ? 1 : 0;
        }
      }
    }
  }
}

#endif

}  // namespace

bool KernelSupported(SpineSumsKernel kernel) {
  switch (kernel) {
    case SpineSumsKernel::Portable:
      return true;
    case SpineSumsKernel::Sse2:
      return VANDREL_X86 != 0;
    case SpineSumsKernel::Avx2:
      return ProcessorHasAvx2();
  }
  return false;
}

SpineSumsKernel FastestSpineSumsKernel() {
  if (KernelSupported(SpineSumsKernel::Avx2)) return SpineSumsKernel::Avx2;
  if (KernelSupported(SpineSumsKernel::Sse2)) return SpineSumsKernel::Sse2;
  return SpineSumsKernel::Portable;
}

void SpineSums(SpineSumsKernel kernel, const SpineTerms& terms, const SpineResults& results) {
  VANDREL_ASSERT(terms.lanes % kBlock == 0 && results.flagged <= results.positions &&
                 static_cast<std::size_t>(results.positions) <= terms.lanes);
  switch (kernel) {
#if VANDREL_X86
    case SpineSumsKernel::Avx2:
      Avx2Sums(terms, results);
      return;
    case SpineSumsKernel::Sse2:
      Sse2Sums(terms, results);
      return;
#endif
    default:
      VANDREL_ASSERT(kernel == SpineSumsKernel::Portable);
      PortableSums(terms, results);
      return;
  }
}

}  // namespace vandrel
