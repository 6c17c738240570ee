// The instruction sets the model's vector kernels are compiled for, and the
// one they run with: chosen here and nowhere else.
//
// A kernel is written once over Google Highway, in a source that
// hwy/foreach_target.h compiles once for every target of the build (on x86-64
// SSSE3, SSE4, AVX2 and AVX-512 beside the baseline; under Emscripten the
// emulated target alone, since Highway 1.0's WebAssembly target has no double
// lanes, its loops made WebAssembly SIMD by the compiler with -msimd128). Inside its
// per-target namespace the source defines an entry with a member `target`
// (HWY_TARGET) and lists the entries of every target with
// VANDREL_TARGET_ENTRIES(entry); RunnableEntries below picks those this
// processor runs. Where none of them uses a vector unit (Highway's scalar
// and emulated targets, the emulated one under WebAssembly SIMD aside), the
// model computes with its plain reference forms.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vandrel {

// A Highway target bit (HWY_AVX2, HWY_WASM, ...).
using VectorTarget = std::int64_t;

// Whether the target computes in vector registers; Highway's scalar and
// emulated targets do not.
bool IsVectorTarget(VectorTarget target);
// Whether this processor runs the target's instructions.
bool ProcessorRuns(VectorTarget target);
// The target's name as Highway gives it ("AVX3", "AVX2", "SSE4", "WASM").
const char* VectorTargetName(VectorTarget target);

// Of a kernel's per-target entries, best first as VANDREL_TARGET_ENTRIES
// lists them (null for a target not compiled), those this processor runs,
// best first, without repeats.
template <class Entry>
std::vector<const Entry*> RunnableEntries(std::span<const Entry* const> entries) {
  std::vector<const Entry*> runnable;
  for (const Entry* e : entries) {
    if (e == nullptr || !ProcessorRuns(e->target)) continue;
    bool seen = false;
    for (const Entry* r : runnable) seen = seen || r->target == e->target;
    if (!seen) runnable.push_back(e);
  }
  return runnable;
}

}  // namespace vandrel

// Inside a kernel source, after hwy/highway.h: the addresses of `entry` in
// every target's namespace, best first, null where a target is not compiled,
// the static (baseline) target last.
#define VANDREL_TARGET_ENTRIES(entry) \
  { HWY_CHOOSE_TARGET_LIST(entry), HWY_CHOOSE_FALLBACK(entry) }
