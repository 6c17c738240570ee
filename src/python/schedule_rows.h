// The stimulus schedule as Python scripts write it: one row per input
// (excitatory inputs first), each a mode, "ext" (periodic: entries of step and
// frequency) or "random" (one entry of low and high frequency), in the terms
// of the schedule editor.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/stimulus.h"

namespace vandrel::python {

struct ScheduleRow {
  std::string mode;                                            // "ext" or "random"
  std::vector<std::pair<std::int32_t, std::int32_t>> entries;  // (step or low, frequency or high)
};

// The schedule the editor would store for these rows, checked by the editor's
// own rules (and sorted by step as its list is). Throws Error in one line
// naming the input, e.g. "schedule, input 7: Please fill all fields.".
TFreqTab ScheduleFromRows(const std::vector<ScheduleRow>& rows, std::int32_t inputs);

// The rows of a schedule, as ScheduleFromRows takes them.
std::vector<ScheduleRow> RowsFromSchedule(const TFreqTab& schedule);

}  // namespace vandrel::python
