// What the system has left for a long run: memory and disk space. Both are
// figures of the moment and may be smaller by the time they are used; they
// serve to refuse up front what cannot fit at all.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vandrel {

// Bytes this process may still take: the least of the memory the system
// reports available, the address-space and data limits (ulimit -v, -d) less
// what the process holds, and the memory limit of its control group.
// nullopt when none of them can be read.
std::optional<std::uint64_t> AvailableMemoryBytes();

// The room under the memory limit of the control group (v2) whose directory
// is dir: memory.max less memory.current, the inactive file cache of
// memory.stat counted as room (the kernel reclaims it first). nullopt
// without a limit.
std::optional<std::uint64_t> ControlGroupMemoryBytes(const std::string& dir);

// Where a run gets the memory it may still take, in bytes, nullopt when it
// cannot be found out: AvailableMemoryBytes, or a replacement that tests give.
using MemoryGauge = std::function<std::optional<std::uint64_t>()>;

// Bytes free for an unprivileged writer on the file system that holds path,
// or that would hold it: the nearest existing directory on its way is
// asked. nullopt when that cannot be found out.
std::optional<std::uint64_t> FreeDiskBytes(const std::string& path);

}  // namespace vandrel
