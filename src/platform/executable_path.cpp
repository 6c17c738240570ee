/*
 * Reads the running program's path from a kernel-provided symbolic link.
 */
#include "platform/executable_path.h"

#include <unistd.h>

#include <climits>

namespace vandrel {

std::string ExecutablePath() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
  // readlink cuts long paths silently, so a completely full buffer counts as failure.
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return {};
  return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace vandrel
