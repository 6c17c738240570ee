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

// What the sums are made of. For every lane l < lanes the sum starts at
// start, then for each input a marked in raised (bit a % 64 of word a / 64),
// in increasing a, becomes the Single nearest to the double
// weights[a * lanes + l] * rise[a] + sum (rounded to double first). The
// caller marks the inputs whose rise is not 0: another would add weight * 0,
// which changes no sum.
struct SpineTerms {
  const double* rise;
  const std::uint64_t* raised;
  std::size_t words;
  const double* weights;
  std::size_t lanes;  // a multiple of kSpineSumsBlock
  double start;
};

// Where the sums go: spine[l] = sum of lane l for l < positions, and
// flags[l] = 1 if that sum is at or above threshold, else 0, for l < flagged
// (flagged <= positions <= lanes).
struct SpineResults {
  float* spine;
  std::int32_t positions;
  std::uint8_t* flags;
  std::int32_t flagged;
  double threshold;
};

// The sums, with the kernel given (one the processor runs).
void SpineSums(SpineSumsKernel kernel, const SpineTerms& terms, const SpineResults& results);

// Lanes come in blocks of this many.
constexpr std::size_t kSpineSumsBlock = 16;

}  // namespace vandrel
