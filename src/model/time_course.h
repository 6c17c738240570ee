// A time course: the 33 samples of potential one spike adds to a delay line,
// sample s due s steps after the spike, and the addition itself. Adding one
// at a spike is the costliest thing a delay line does, so it comes in a
// vector form for processors with AVX2 as well; both forms do the same IEEE
// operations in the same order and give the same bits, and the model tests
// run each form the processor has against the plain formula.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vandrel {

constexpr int kKernelLength = 33;  // samples 0..32 of a time course

using Sample = float;  // Single
using KernelRow = std::array<Sample, kKernelLength>;

enum class TimeCourseKernel : std::uint8_t {
  Plain,  // one sample after the other, any processor
  Avx2,   // four samples at a time in 256-bit registers
};

// Whether this processor runs the kernel.
bool KernelSupported(TimeCourseKernel kernel);
// The fastest kernel this processor runs.
TimeCourseKernel FastestTimeCourseKernel();

// Adds g times `course` to 33 samples, sample s at line[s * stride]
// (stride >= 1): each becomes the Single nearest to sample + g * course[s],
// computed in double. With a kernel the processor runs.
void AddTimeCourse(TimeCourseKernel kernel, Sample* line, std::size_t stride, const KernelRow& course, double g);

}  // namespace vandrel
