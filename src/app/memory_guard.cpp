#include "app/memory_guard.h"

namespace vandrel {

std::string MemoryShortageMessage(const MemoryShortage& shortage) {
  return "stopped after step " + std::to_string(shortage.StepsDone) + " of " +
         std::to_string(shortage.EndStep) + ": " + std::to_string(shortage.LeftBytes / 1000000) +
         " MB of memory left, less than the " + std::to_string(shortage.ReserveBytes / 1000000) +
         " MB a run keeps in reserve";
}

std::optional<std::uint64_t> MemoryGuard::ShortBefore(const Simulation& sim, std::int32_t n) const {
  if (!gauge_ || !OpensPage(sim, n)) return std::nullopt;
  const std::optional<std::uint64_t> left = gauge_();
  if (left && *left < reserveBytes_) return left;
  return std::nullopt;
}

}  // namespace vandrel
