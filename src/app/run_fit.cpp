/*
 * Weighs what a run will need against what the system has left, so that a run that cannot fit is
 * refused with figures. NeedsOf derives page, memory and save sizes from the step count and the
 * open views. RoomFor asks the system for the matching figures, and its result is handed to
 * CheckRunFits, which computes the needs itself and throws on the first shortage. No state is kept
 * between the calls.
 */
#include "app/run_fit.h"

#include "platform/bmp.h"
#include "platform/error.h"
#include "platform/message_text.h"
#include "platform/system_resources.h"
#include "views/linear_chart.h"
#include "views/model_picture.h"
#include "views/phase_map.h"

namespace vandrel {

namespace {

// The text files of a save (description, numerical values, schedule,
// parameters, intervals) take a few kilobytes; the intervals of a long run
// more, which this leaves to the check of each write.
constexpr std::uint64_t kTextFilesBytes = 64 * 1024;

// Needs round up and room rounds down, so a refusal never prints two equal figures: 292400000
// bytes needed against 292300000 available reads 293 against 292.
std::string MegabytesUp(std::uint64_t bytes) { return std::to_string((bytes + 999999) / 1000000); }
std::string MegabytesDown(std::uint64_t bytes) { return std::to_string(bytes / 1000000); }

}  // namespace

RunNeeds NeedsOf(const Simulation& sim, std::int64_t steps, bool saveLinearCharts) {
  RunNeeds needs;
  needs.SaveBytes = kTextFilesBytes;
  if (sim.IsViewOpen(ViewKind::Linear)) {
    needs.Pages = LinearChart::PagesAfter(steps);
    needs.MemoryBytes = LinearChart::TypicalMemoryBytes(needs.Pages);
    // Pages take memory whether or not they are saved, so only the save size depends on this
    // choice.
    if (saveLinearCharts)
      needs.SaveBytes += needs.Pages * BmpFileBytes(LinearChart::kPageWidth, LinearChart::kPageHeight);
  }
  if (sim.IsViewOpen(ViewKind::Phase)) needs.SaveBytes += BmpFileBytes(PhaseMap::kSize, PhaseMap::kSize);
  if (sim.IsViewOpen(ViewKind::Model))
    needs.SaveBytes += BmpFileBytes(ModelPicture::kWidth, ModelPicture::kHeight);
  return needs;
}

Room RoomFor(const Simulation& sim, const MemoryGauge& memoryLeft,
             const std::optional<std::string>& saveBase) {
  return {memoryLeft && sim.IsViewOpen(ViewKind::Linear) ? memoryLeft() : std::nullopt,
          saveBase ? FreeDiskBytes(*saveBase) : std::nullopt};
}

void CheckRunFits(const Simulation& sim, std::int64_t steps, const std::optional<std::string>& saveBase,
                  bool saveLinearCharts, const Room& room) {
  const RunNeeds needs = NeedsOf(sim, steps, saveLinearCharts);
  const std::string pages = std::to_string(steps) + " steps make " + std::to_string(needs.Pages) +
                            " linear chart pages";
  // Memory is tested first and is the only shortage reported when both are short. An exact fit
  // passes.
  if (needs.Pages > 0 && room.MemoryBytes && needs.MemoryBytes > *room.MemoryBytes)
    throw Error(pages + ", about " + MegabytesUp(needs.MemoryBytes) + " MB in memory, more than the " +
                MegabytesDown(*room.MemoryBytes) + " MB available");
  if (saveBase && room.DiskBytes && needs.SaveBytes > *room.DiskBytes) {
    const std::string what = needs.Pages > 0 && saveLinearCharts ? pages + " to save, " : "the save needs ";
    throw Error(what + "about " + MegabytesUp(needs.SaveBytes) + " MB, more than the " +
                MegabytesDown(*room.DiskBytes) + " MB free for " + EscapedForMessage(*saveBase));
  }
}

}  // namespace vandrel
