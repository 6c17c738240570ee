// The sums behind the spine potentials of a step, for all positions at once:
// the part of the step that does the most arithmetic (one rounding chain per
// position, one term per raised input), so it comes in vector forms for the
// instruction sets of the processor. Every form adds the same terms in the
// same order with the same roundings, so all give the same bits; the model
// tests run each form the processor has against the plain formula.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vandrel {

enum class SpineSumsKernel : std::uint8_t {
  Portable,  // plain C++, any processor
  Sse2,      // 128-bit registers: every x86-64 processor
  Avx2,      // 256-bit registers
};

// Whether this processor runs the kernel.
bool KernelSupported(SpineSumsKernel kernel);
// The fastest kernel this processor runs.
SpineSumsKernel FastestSpineSumsKernel();

// For every lane l < lanes (lanes a multiple of kSpineSumsBlock): sums[l]
// starts at start, then for each input a = 1..inputs whose rise[a] is not 0,
// in increasing a, becomes the Single nearest to the double
// weights[a * lanes + l] * rise[a] + sums[l] (rounded to double first). The
// sums are doubles that hold Single values. An input whose rise is 0 would add
// weight * 0, which changes no sum, and is skipped. Needs a supported kernel.
void SpineSums(SpineSumsKernel kernel, const double* rise, std::int32_t inputs, const double* weights,
               std::size_t lanes, double start, double* sums);

// Lanes come in blocks of this many.
constexpr std::size_t kSpineSumsBlock = 16;

}  // namespace vandrel
