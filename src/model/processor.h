// What the processor offers the model's vector kernels. Each kernel file
// compiles its x86-64 forms where VANDREL_X86 is 1 and runs its AVX2 form
// only where ProcessorHasAvx2() holds.
#pragma once

#if defined(__x86_64__)
#include <immintrin.h>
#define VANDREL_X86 1
#else
#define VANDREL_X86 0
#endif

namespace vandrel {

// Whether this processor runs AVX2 instructions.
inline bool ProcessorHasAvx2() {
#if VANDREL_X86
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

}  // namespace vandrel
