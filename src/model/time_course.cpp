#include "model/time_course.h"

#include "platform/assertion.h"

namespace vandrel {

namespace {

// kStride is the stride where it is known at compile time (0: the argument).
// The products do not depend on the samples and are formed first, all
// together; each sample is then one addition and one rounding of its own.
template <std::size_t kStride>
void Add(Sample* __restrict line, std::size_t stride, const Sample* __restrict course, double g) {
  if constexpr (kStride != 0) stride = kStride;
  double terms[kKernelLength];
  for (int s = 0; s < kKernelLength; ++s) terms[s] = g * static_cast<double>(course[s]);
#pragma GCC unroll 33
  for (std::size_t s = 0; s < kKernelLength; ++s) {
    Sample& v = line[s * stride];
    v = static_cast<Sample>(static_cast<double>(v) + terms[s]);
  }
}

// g = 1 (the memory and inhibitory courses, an untrained input's): the
// Single sum of sample and course. The Single nearest to the sum in double
// of two Singles is their sum in Single, whatever the values: rounding twice,
// first to 53 bits and then to 24, gives the once-rounded sum whenever the
// first precision is at least twice the second and one more (NaN in, NaN
// out; -0 + 0 is +0 both ways). So each sample takes one Single addition
// instead of two conversions and a double one.
template <std::size_t kStride>
void AddAsItIs(Sample* __restrict line, std::size_t stride, const Sample* __restrict course) {
  if constexpr (kStride != 0) stride = kStride;
#pragma GCC unroll 33
  for (std::size_t s = 0; s < kKernelLength; ++s) line[s * stride] += course[s];
}

}  // namespace

void AddTimeCourse(Sample* line, std::size_t stride, const KernelRow& course, double g) {
  VANDREL_ASSERT(stride >= 1);
  // The default cell's tables have 16 lines to a slot, a single line 1.
  if (g == 1.0) {
    if (stride == 16) return AddAsItIs<16>(line, stride, course.data());
    if (stride == 1) return AddAsItIs<1>(line, stride, course.data());
    return AddAsItIs<0>(line, stride, course.data());
  }
  if (stride == 16) return Add<16>(line, stride, course.data(), g);
  if (stride == 1) return Add<1>(line, stride, course.data(), g);
  Add<0>(line, stride, course.data(), g);
}

}  // namespace vandrel
