// The pieces of the AVX2 spine sums that the sums' kernel and the default
// cell's AVX2 step share: one term added to sums held in registers of four
// doubles, and the bytes that turn a comparison's mask into flags. x86-64
// only; the functions are compiled for AVX2 and run only where the processor
// has it.
#pragma once

#include <cstdint>

#include "model/processor.h"

#if VANDREL_X86

namespace vandrel::avx2 {

// Bytes 1 or 0 for the four bits of a comparison's mask, lowest lane first.
inline constexpr std::uint32_t kQuadFlags[16] = {
    0x00000000, 0x00000001, 0x00000100, 0x00000101, 0x00010000, 0x00010001, 0x00010100, 0x00010101,
    0x01000000, 0x01000001, 0x01000100, 0x01000101, 0x01010000, 0x01010001, 0x01010100, 0x01010101};

// One term added to four sums: lane l becomes the Single nearest to
// weight[l] * rise[l] + sum[l] (rounded to double first), widened back to
// double for the next term.
__attribute__((target("avx2"), always_inline)) inline __m256d AddTerm(__m256d sum, const double* weight,
                                                                       __m256d rise) {
  return _mm256_cvtps_pd(_mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(_mm256_loadu_pd(weight), rise), sum)));
}

// The same term added to the sums of 4 * kRegs lanes, with one rise for all.
template <int kRegs>
__attribute__((target("avx2"), always_inline)) inline void AddTerm(__m256d (&sums)[kRegs], const double* weight,
                                                                    double rise) {
  const __m256d x = _mm256_set1_pd(rise);
  for (int k = 0; k < kRegs; ++k) sums[k] = AddTerm(sums[k], weight + 4 * k, x);
}

}  // namespace vandrel::avx2

#endif
