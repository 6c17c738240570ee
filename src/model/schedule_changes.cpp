#include "model/schedule_changes.h"

#include <algorithm>

#include "platform/assertion.h"

namespace vandrel {

// The stimulus keeps the changes InputSpikes applies, the first entry of
// each periodic row with more than one entry at each Step, sorted by step.
bool FrequencyChangesAt(const Stimulus& s, std::int32_t n) {
  VANDREL_ASSERT(s.extGens_.size() == s.freqTab_.size());
  auto c = std::lower_bound(s.changes_.begin(), s.changes_.end(), n,
                            [](const Stimulus::Change& change, std::int32_t step) { return change.step < step; });
  for (; c != s.changes_.end() && c->step == n; ++c)
    if (c->freq != s.extGens_[c->input].Freq) return true;
  return false;
}

std::vector<FrequencyChange> FrequencyChangesListAt(const Stimulus& s, std::int32_t n) {
  VANDREL_ASSERT(s.extGens_.size() == s.freqTab_.size());
  std::vector<FrequencyChange> list;
  auto c = std::lower_bound(s.changes_.begin(), s.changes_.end(), n,
                            [](const Stimulus::Change& change, std::int32_t step) { return change.step < step; });
  for (; c != s.changes_.end() && c->step == n; ++c)
    if (c->freq != s.extGens_[c->input].Freq) list.push_back({c->input, c->freq});
  return list;
}

}  // namespace vandrel
