#include "app/firing_rate.h"

#include "views/simulated_time.h"

namespace vandrel {

void FiringRate::Record(std::int32_t step, bool fired) {
  last_ = step;
  if (fired) firings_.push_back(step);
  // 64-bit so that the window's start cannot overflow near either end.
  const std::int64_t oldest = static_cast<std::int64_t>(step) - kStepsPerSecond + 1;
  while (!firings_.empty() && firings_.front() < oldest) firings_.pop_front();
}

void FiringRate::Reset() {
  firings_.clear();
  last_ = -1;
}

}  // namespace vandrel
