// Why a run paused at a schedule change: the status line's words for the
// inputs that step n switches to another frequency, so that a class sees
// what is about to happen before it happens.
#pragma once

#include <cstdint>
#include <string>

#include "model/stimulus.h"

namespace vandrel {

// "Paused before step <n>: inputs 7–9 change to 100 Hz" for the changes
// FrequencyChangesListAt(s, n) lists: inputs numbered from 1, those going to
// one frequency together (three or more in a row as a range with an en
// dash, others separated by ", "), one frequency after another separated by
// "; " ("input 3 changes to 50 Hz; inputs 7, 8 change to 10 Hz"). UTF-8.
// Just "Paused before step <n>" when step n changes nothing.
std::string SchedulePauseMessage(const Stimulus& s, std::int32_t n);

}  // namespace vandrel
