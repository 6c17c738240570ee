// Where a run's stimulus changes: the steps at which a periodic input's
// schedule switches it to another frequency (steps 800 and 1600 of the
// default schedule), so that a run can pause just before one.
#pragma once

#include <cstdint>
#include <vector>

#include "model/stimulus.h"

namespace vandrel {

// True when InputSpikes(s, ·, n) would switch some periodic input to a
// frequency other than the one its generator runs at now: the input's row has
// more than one entry and its first entry with Step n holds another Freq. An
// entry that only re-anchors the train at the frequency it already has (entry
// 0 at step 0, as every default row with changes holds) is no change.
bool FrequencyChangesAt(const Stimulus& s, std::int32_t n);

// One input switched to another frequency at a step: the input's index in
// the schedule (0 for input 1) and its new frequency, in Hz.
struct FrequencyChange {
  std::size_t input = 0;
  std::int32_t freq = 0;
  friend bool operator==(const FrequencyChange&, const FrequencyChange&) = default;
};

// The changes FrequencyChangesAt answers yes for, by input: empty exactly
// when it answers no.
std::vector<FrequencyChange> FrequencyChangesListAt(const Stimulus& s, std::int32_t n);

}  // namespace vandrel
