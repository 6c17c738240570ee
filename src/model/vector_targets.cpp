#include "model/vector_targets.h"

#include <hwy/highway.h>

namespace vandrel {

bool IsVectorTarget(VectorTarget target) {
#if HWY_ARCH_WASM && defined(__wasm_simd128__)
  // The WebAssembly build's one target: the emulated lanes are loops of two
  // doubles, which the compiler makes WebAssembly SIMD instructions.
  if (target == HWY_EMU128) return true;
#endif
  return (target & (HWY_SCALAR | HWY_EMU128)) == 0;
}

bool ProcessorRuns(VectorTarget target) {
#if (HWY_TARGETS & (HWY_TARGETS - 1)) == 0
  // Compiled for one target only (HWY_COMPILE_ONLY_STATIC, WebAssembly): the
  // build's own, which the machine it was built for runs, and there is no
  // run-time detection to ask.
  return target == HWY_STATIC_TARGET;
#else
  // Asking the processor takes a run of CPUID instructions, each of them
  // costly in a virtual machine; what it answers does not change.
  static const std::int64_t supported = hwy::SupportedTargets();
  return (supported & target) != 0;
#endif
}

const char* VectorTargetName(VectorTarget target) { return hwy::TargetName(target); }

}  // namespace vandrel
