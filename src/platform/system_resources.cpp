#include "platform/system_resources.h"

#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace vandrel {

namespace {

void Lower(std::optional<std::uint64_t>& least, std::uint64_t value) {
  least = least ? std::min(*least, value) : value;
}

// A "Key: value kB" line of /proc/meminfo or /proc/self/status, in bytes.
std::optional<std::uint64_t> ProcField(const char* file, const std::string& key) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key + ":", 0) != 0) continue;
    std::istringstream fields(line.substr(key.size() + 1));
    std::uint64_t kilobytes = 0;
    if (fields >> kilobytes) return kilobytes * 1024;
  }
  return std::nullopt;
}

std::optional<std::uint64_t> ReadNumber(const std::string& file) {
  std::ifstream in(file);
  std::uint64_t value = 0;
  if (in >> value) return value;
  return std::nullopt;  // "max" or nothing
}

// A soft limit of the process, nullopt when there is none.
std::optional<std::uint64_t> SoftLimit(int resource) {
  struct rlimit limit {};
  if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  return limit.rlim_cur;
}

// What is left under a limit on a size the process already has.
void LowerByLimit(std::optional<std::uint64_t>& least, std::uint64_t limit, std::optional<std::uint64_t> used) {
  const std::uint64_t have = used.value_or(0);
  Lower(least, limit > have ? limit - have : 0);
}

}  // namespace

std::optional<std::uint64_t> AvailableMemoryBytes() {
  std::optional<std::uint64_t> least;
  if (const auto available = ProcField("/proc/meminfo", "MemAvailable")) Lower(least, *available);
  // A run asks this again and again: the process's sizes are read only
  // under a limit (the kernel writes /proc/self/status anew for each read).
  if (const auto limit = SoftLimit(RLIMIT_AS))
    LowerByLimit(least, *limit, ProcField("/proc/self/status", "VmSize"));
  if (const auto limit = SoftLimit(RLIMIT_DATA))
    LowerByLimit(least, *limit, ProcField("/proc/self/status", "VmData"));
  // Control group v2: "0::/path" in /proc/self/cgroup.
  std::ifstream groups("/proc/self/cgroup");
  for (std::string line; std::getline(groups, line);) {
    if (line.rfind("0::", 0) != 0) continue;
    if (const auto room = ControlGroupMemoryBytes("/sys/fs/cgroup" + line.substr(3))) Lower(least, *room);
  }
  return least;
}

std::optional<std::uint64_t> ControlGroupMemoryBytes(const std::string& dir) {
  const auto max = ReadNumber(dir + "/memory.max");
  if (!max) return std::nullopt;
  std::uint64_t used = ReadNumber(dir + "/memory.current").value_or(0);
  // The group is charged for the cache of the files its processes write (a
  // run's temporary file of chart pages among them); the inactive part of
  // it is given back before an allocation fails, so it is room.
  std::ifstream stat(dir + "/memory.stat");
  std::string key;
  std::uint64_t value = 0;
  while (stat >> key >> value) {
    if (key != "inactive_file") continue;
    used -= std::min(used, value);
    break;
  }
  return used < *max ? *max - used : 0;
}

std::optional<std::uint64_t> FreeDiskBytes(const std::string& path) {
  std::string dir = path.empty() ? "." : path;
  while (true) {
    struct statvfs fs {};
    if (::statvfs(dir.c_str(), &fs) == 0)
      return static_cast<std::uint64_t>(fs.f_bavail) * static_cast<std::uint64_t>(fs.f_frsize);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    const auto slash = dir.rfind('/');
    if (slash == std::string::npos) {
      if (dir == ".") return std::nullopt;
      dir.assign(1, '.');
    } else if (slash == 0) {
      if (dir == "/") return std::nullopt;
      dir.assign(1, '/');
    } else {
      dir.resize(slash);
    }
  }
}

}  // namespace vandrel
