/*
 * Stores page ranges as runs with a common stride and recomputes a single range on demand. Append
 * extends the last run when the new range is exactly what Shifted predicts for it; At finds the
 * run by binary search and applies the same shift.
 */
#include "views/page_step_list.h"

#include <algorithm>

#include "platform/assertion.h"

namespace vandrel {

std::optional<PageStepRange> PageStepList::Shifted(const Stretch& s, std::size_t k) const {
  if (!s.First) return std::nullopt;
  // In 64 bits: a shifted range beyond the steps a run has is only compared.
  const std::int64_t shift = static_cast<std::int64_t>(stride_) * static_cast<std::int64_t>(k);
  const std::int64_t first = s.First->First + shift, last = s.First->Last + shift;
  if (first > INT32_MAX || last > INT32_MAX || first < INT32_MIN || last < INT32_MIN) return std::nullopt;
  return PageStepRange{static_cast<std::int32_t>(first), static_cast<std::int32_t>(last)};
}

void PageStepList::Append(std::optional<PageStepRange> steps) {
  if (!stretches_.empty()) {
    Stretch& s = stretches_.back();
    const bool bothEmpty = !s.First && !steps;
    // With stride 10, the pages 0-9, 10-19 and 20-29 share one stretch with Pages = 3, and At(2)
    // gives 0-9 shifted by 20.
    if (bothEmpty || (s.First && steps && Shifted(s, s.Pages) == steps)) {
      ++s.Pages;
      ++count_;
      return;
    }
  }
  stretches_.push_back({count_, steps, 1});
  ++count_;
}

std::optional<PageStepRange> PageStepList::At(std::size_t index) const {
  VANDREL_ASSERT(index < count_);
  const auto after = std::upper_bound(stretches_.begin(), stretches_.end(), index,
                                      [](std::size_t i, const Stretch& s) { return i < s.FirstPage; });
  // The first stretch starts at page 0, so for an index below count_ there is a stretch before the
  // one found.
  const Stretch& s = *(after - 1);
  return Shifted(s, index - s.FirstPage);
}

void PageStepList::Clear() {
  stretches_.clear();
  stretches_.shrink_to_fit();
  count_ = 0;
}

}  // namespace vandrel
