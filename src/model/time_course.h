// A time course: the 33 samples of potential one spike adds to a delay line,
// sample s due s steps after the spike, and the addition itself.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vandrel {

constexpr int kKernelLength = 33;  // samples 0..32 of a time course

using Sample = float;  // Single
using KernelRow = std::array<Sample, kKernelLength>;

// Adds g times `course` to 33 samples, sample s at line[s * stride]
// (stride >= 1): each becomes the Single nearest to sample + g * course[s],
// computed in double.
void AddTimeCourse(Sample* line, std::size_t stride, const KernelRow& course, double g);

}  // namespace vandrel
