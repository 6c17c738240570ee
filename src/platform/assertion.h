// VANDREL_ASSERT(condition): an internal precondition, a fact the code relies
// on that only a programming error can break (an index out of its range, a
// record used before it was set up). Where assertions are on, a failed one
// prints the condition and its place to standard error and aborts; elsewhere
// the condition is not evaluated, only compiled (so that a name only an
// assertion reads is still used, and its expression still type-checks).
//
// On in Debug builds (no NDEBUG) and wherever VANDREL_ASSERTIONS is defined
// (the build option of that name).
#pragma once

namespace vandrel {

// Reports a failed assertion and aborts the process.
[[noreturn]] void AssertionFailed(const char* condition, const char* file, int line);

}  // namespace vandrel

#if !defined(NDEBUG) || defined(VANDREL_ASSERTIONS)
#define VANDREL_ASSERTIONS_ON 1
#define VANDREL_ASSERT(condition) \
  ((condition) ? static_cast<void>(0) : ::vandrel::AssertionFailed(#condition, __FILE__, __LINE__))
#else
#define VANDREL_ASSERTIONS_ON 0
#define VANDREL_ASSERT(condition) static_cast<void>(sizeof((condition) ? 1 : 0))
#endif
