/*
 * Reports a broken precondition on standard error, then ends the process without returning to the
 * caller.
 */
#include "platform/assertion.h"

#include <cstdio>
#include <cstdlib>

namespace vandrel {

void AssertionFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace vandrel
