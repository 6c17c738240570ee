// Whether a long run fits before it starts: a run of millions of steps with
// the linear chart open keeps every page, and a save writes each of them as a
// bitmap. What cannot fit is refused before the first step rather than found
// out hours later.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/simulation.h"
#include "platform/system_resources.h"

namespace vandrel {

// What a run of `steps` steps from step 0 with the views open in sim needs:
// the linear chart's pages (none without the chart), the memory they keep
// (LinearChart::TypicalMemoryBytes: the older ones go to a temporary file),
// and the bytes of the save's files (the pages
// only when saveLinearCharts).
struct RunNeeds {
  std::uint64_t Pages = 0;
  std::uint64_t MemoryBytes = 0;
  std::uint64_t SaveBytes = 0;
};
RunNeeds NeedsOf(const Simulation& sim, std::int64_t steps, bool saveLinearCharts);

// The room the system has for a run: the memory left and, with a save base,
// the free space of the disk that holds it (FreeDiskBytes). A figure the
// system does not give stays empty.
struct Room {
  std::optional<std::uint64_t> MemoryBytes;
  std::optional<std::uint64_t> DiskBytes;
};
// The room for a run with the views open in sim: memoryLeft is asked only
// with the linear chart open, the one view whose memory grows during a run
// (an empty gauge leaves the figure unknown).
Room RoomFor(const Simulation& sim, const MemoryGauge& memoryLeft,
             const std::optional<std::string>& saveBase);

// Throws Error in one line with the figures when the run would not fit the
// memory of `room`, or, with saveBase, its disk space, e.g. "30000000 steps
// make 66519 linear chart pages, about 545 MB in memory, more than the 292 MB
// available" or "... linear chart pages to save, about 31480 MB, more than
// the 9000 MB free for db". An empty figure is not checked.
void CheckRunFits(const Simulation& sim, std::int64_t steps, const std::optional<std::string>& saveBase,
                  bool saveLinearCharts, const Room& room);

}  // namespace vandrel
