#include "model/time_course.h"

#include <cstring>

#include "model/processor.h"
#include "platform/assertion.h"

namespace vandrel {

namespace {

// kStride is the stride where it is known at compile time (0: the argument).

// The products do not depend on the samples and are formed first, all
// together.
template <std::size_t kStride>
void PlainAdd(Sample* __restrict line, std::size_t stride, const Sample* __restrict course, double g) {
  if constexpr (kStride != 0) stride = kStride;
  double terms[kKernelLength];
  for (int s = 0; s < kKernelLength; ++s) terms[s] = g * static_cast<double>(course[s]);
#pragma GCC unroll 33
  for (std::size_t s = 0; s < kKernelLength; ++s) {
    Sample& v = line[s * stride];
    v = static_cast<Sample>(static_cast<double>(v) + terms[s]);
  }
}

#if VANDREL_X86
// Four samples at a time: each is read into a lane of its own, widened,
// added to its product and rounded back in that lane, and written back; the
// 33rd on its own.
template <std::size_t kStride>
__attribute__((target("avx2"))) void Avx2Add(Sample* __restrict line, std::size_t stride,
                                              const Sample* __restrict course, double g) {
  if constexpr (kStride != 0) stride = kStride;
  const __m256d gain = _mm256_set1_pd(g);
  for (std::size_t s = 0; s + 4 <= kKernelLength; s += 4) {
    Sample* const p0 = line + s * stride;
    Sample* const p1 = p0 + stride;
    Sample* const p2 = p1 + stride;
    Sample* const p3 = p2 + stride;
    __m128 v = _mm_load_ss(p0);
    v = _mm_insert_ps(v, _mm_load_ss(p1), 0x10);
    v = _mm_insert_ps(v, _mm_load_ss(p2), 0x20);
    v = _mm_insert_ps(v, _mm_load_ss(p3), 0x30);
    const __m256d terms = _mm256_mul_pd(gain, _mm256_cvtps_pd(_mm_loadu_ps(course + s)));
    const __m128 sums = _mm256_cvtpd_ps(_mm256_add_pd(_mm256_cvtps_pd(v), terms));
    _mm_store_ss(p0, sums);
    const int b1 = _mm_extract_ps(sums, 1), b2 = _mm_extract_ps(sums, 2), b3 = _mm_extract_ps(sums, 3);
    std::memcpy(p1, &b1, sizeof b1);
    std::memcpy(p2, &b2, sizeof b2);
    std::memcpy(p3, &b3, sizeof b3);
  }
  constexpr std::size_t kLast = kKernelLength - 1;
  Sample& v = line[kLast * stride];
  v = static_cast<Sample>(static_cast<double>(v) + g * static_cast<double>(course[kLast]));
}
#endif

}  // namespace

bool KernelSupported(TimeCourseKernel kernel) {
  switch (kernel) {
    case TimeCourseKernel::Plain:
      return true;
    case TimeCourseKernel::Avx2:
      return ProcessorHasAvx2();
  }
  return false;
}

TimeCourseKernel FastestTimeCourseKernel() {
  return KernelSupported(TimeCourseKernel::Avx2) ? TimeCourseKernel::Avx2 : TimeCourseKernel::Plain;
}

void AddTimeCourse([[maybe_unused]] TimeCourseKernel kernel, Sample* line, std::size_t stride, const KernelRow& course, double g) {
  VANDREL_ASSERT(stride >= 1);
  // The default cell's tables have 16 lines to a slot, a single line 1.
#if VANDREL_X86
  if (kernel == TimeCourseKernel::Avx2) {
    if (stride == 16) return Avx2Add<16>(line, stride, course.data(), g);
    return Avx2Add<0>(line, stride, course.data(), g);
  }
#endif
  VANDREL_ASSERT(kernel == TimeCourseKernel::Plain);
  if (stride == 16) return PlainAdd<16>(line, stride, course.data(), g);
  if (stride == 1) return PlainAdd<1>(line, stride, course.data(), g);
  PlainAdd<0>(line, stride, course.data(), g);
}

}  // namespace vandrel
