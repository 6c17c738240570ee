/*
 * Decides before a page-opening step whether memory is short, counting down the pages that may
 * pass before the gauge is called again.
 */
#include "app/memory_guard.h"

namespace vandrel {

std::string MemoryShortageMessage(const MemoryShortage& shortage) {
  return "stopped after step " + std::to_string(shortage.StepsDone) + " of " +
         std::to_string(shortage.EndStep) + ": " + std::to_string(shortage.LeftBytes / 1000000) +
         " MB of memory left, less than the " + std::to_string(shortage.ReserveBytes / 1000000) +
         " MB a run keeps in reserve";
}

std::optional<std::uint64_t> MemoryGuard::ShortBeforePage() {
  if (!gauge_) return std::nullopt;
  if (pagesUnasked_ > 0) {
    --pagesUnasked_;
    return std::nullopt;
  }
  const std::optional<std::uint64_t> left = gauge_();
  if (!left) {
    // A system that does not tell now will hardly tell at the next page.
    pagesUnasked_ = kMaxPagesUnasked;
    return std::nullopt;
  }
  if (*left < reserveBytes_) return left;
  // The subtraction cannot wrap, because a figure below the reserve has returned above. A margin
  // under eight largest pages divides to 0, so the next page asks again.
  pagesUnasked_ = std::min(kMaxPagesUnasked, (*left - reserveBytes_) / (8 * kLargestPackedPageBytes));
  return std::nullopt;
}

}  // namespace vandrel
