#include "model/spine_sums.h"

#include "platform/assertion.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define VANDREL_X86 1
#else
#define VANDREL_X86 0
#endif

namespace vandrel {

namespace {

constexpr std::size_t kBlock = kSpineSumsBlock;

// Each kernel keeps the sums of a block of positions in registers through all
// the inputs. A term is weight * rise added to the sum in double, rounded to
// Single (and widened back to double for the next term).

void PortableSums(const double* rise, std::int32_t inputs, const double* weights, std::size_t lanes,
                  double start, double* sums) {
  for (std::size_t base = 0; base < lanes; base += kBlock) {
    // Held as Singles: GCC 12's SLP vectorizer drops the rounding of some
    // lanes of the same loop written with double sums and a round trip
    // through float (found by the model's long-run reference tests).
    float s[kBlock];
    for (float& v : s) v = static_cast<float>(start);
    for (std::int32_t a = 1; a <= inputs; ++a) {
      const double x = rise[a];
      if (x == 0.0) continue;
      const double* w = weights + static_cast<std::size_t>(a) * lanes + base;
      for (std::size_t l = 0; l < kBlock; ++l) s[l] = static_cast<float>(w[l] * x + static_cast<double>(s[l]));
    }
    for (std::size_t l = 0; l < kBlock; ++l) sums[base + l] = s[l];
  }
}

#if VANDREL_X86

void Sse2Sums(const double* rise, std::int32_t inputs, const double* weights, std::size_t lanes,
              double start, double* sums) {
  constexpr std::size_t kRegs = kBlock / 2;
  for (std::size_t base = 0; base < lanes; base += kBlock) {
    __m128d s[kRegs];
    for (__m128d& v : s) v = _mm_set1_pd(start);
    for (std::int32_t a = 1; a <= inputs; ++a) {
      const double r = rise[a];
      if (r == 0.0) continue;
      const __m128d x = _mm_set1_pd(r);
      const double* w = weights + static_cast<std::size_t>(a) * lanes + base;
      for (std::size_t k = 0; k < kRegs; ++k)
        s[k] = _mm_cvtps_pd(_mm_cvtpd_ps(_mm_add_pd(_mm_mul_pd(_mm_loadu_pd(w + 2 * k), x), s[k])));
    }
    for (std::size_t k = 0; k < kRegs; ++k) _mm_storeu_pd(sums + base + 2 * k, s[k]);
  }
}

__attribute__((target("avx2"))) void Avx2Sums(const double* rise, std::int32_t inputs,
                                              const double* weights, std::size_t lanes, double start,
                                              double* sums) {
  constexpr std::size_t kRegs = kBlock / 4;
  for (std::size_t base = 0; base < lanes; base += kBlock) {
    __m256d s[kRegs];
    for (__m256d& v : s) v = _mm256_set1_pd(start);
    for (std::int32_t a = 1; a <= inputs; ++a) {
      const double r = rise[a];
      if (r == 0.0) continue;
      const __m256d x = _mm256_set1_pd(r);
      const double* w = weights + static_cast<std::size_t>(a) * lanes + base;
      for (std::size_t k = 0; k < kRegs; ++k)
        s[k] = _mm256_cvtps_pd(_mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(_mm256_loadu_pd(w + 4 * k), x), s[k])));
    }
    for (std::size_t k = 0; k < kRegs; ++k) _mm256_storeu_pd(sums + base + 4 * k, s[k]);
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
#if VANDREL_X86
      return __builtin_cpu_supports("avx2");
#else
      return false;
#endif
  }
  return false;
}

SpineSumsKernel FastestSpineSumsKernel() {
  if (KernelSupported(SpineSumsKernel::Avx2)) return SpineSumsKernel::Avx2;
  if (KernelSupported(SpineSumsKernel::Sse2)) return SpineSumsKernel::Sse2;
  return SpineSumsKernel::Portable;
}

void SpineSums(SpineSumsKernel kernel, const double* rise, std::int32_t inputs, const double* weights,
               std::size_t lanes, double start, double* sums) {
  VANDREL_ASSERT(lanes % kBlock == 0);
  switch (kernel) {
#if VANDREL_X86
    case SpineSumsKernel::Avx2:
      Avx2Sums(rise, inputs, weights, lanes, start, sums);
      return;
    case SpineSumsKernel::Sse2:
      Sse2Sums(rise, inputs, weights, lanes, start, sums);
      return;
#endif
    default:
      VANDREL_ASSERT(kernel == SpineSumsKernel::Portable);
      PortableSums(rise, inputs, weights, lanes, start, sums);
      return;
  }
}

}  // namespace vandrel
