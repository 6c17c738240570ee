#include "app/run_control.h"

#include <cstdint>
#include <limits>

#include "platform/error.h"
#include "platform/number_format.h"

namespace vandrel {

std::int32_t ParseSteps(const std::string& text) {
  if (const auto value = ParseWholeNumber(text)) return *value;
  throw Error("'" + text + "' is not a valid integer value");
}

void RunControl::SetCaptionStop(bool stop) {
  captionStop_ = stop;
  if (CaptionChanged) CaptionChanged();
}

void RunControl::StartStopClick(const std::string& stepsText) {
  if (captionStop_) {
    // A click during a run, delivered by the loop's event pump.
    StopRequested = true;
    SetCaptionStop(false);
    return;
  }
  std::int32_t n = ParseSteps(stepsText);
  if (n < 1) n = 0;
  StopRequested = false;
  SetCaptionStop(true);
  if (RunActive) {
    RunSteps(CurrentStep, RunEndStep);
  } else if (Fresh()) {
    ApplyInitialSchedule(sim_.Stim);
    RunEndStep = n;
    RunActive = true;
    RunSteps(RunStartStep, RunEndStep);
  } else {
    RunStartStep = CurrentStep;
    // The end step is a 32-bit step number; a run cannot go past the last one.
    const std::int64_t end = static_cast<std::int64_t>(CurrentStep) + n;
    RunEndStep = end > std::numeric_limits<std::int32_t>::max()
                     ? std::numeric_limits<std::int32_t>::max()
                     : static_cast<std::int32_t>(end);
    RunActive = true;
    RunSteps(RunStartStep, RunEndStep);
  }
}

void RunControl::StepClick() {
  const bool wasActive = RunActive;
  const bool wasStopRequested = StopRequested;
  StopRequested = false;
  if (Fresh()) {
    ApplyInitialSchedule(sim_.Stim);
    RunEndStep = 1;
    RunSteps(0, 1);
  } else if (CurrentStep < std::numeric_limits<std::int32_t>::max()) {
    RunSteps(CurrentStep, CurrentStep + 1);
  }
  StopRequested = wasStopRequested;
  RunActive = wasActive;
}

void RunControl::NewClick() {
  sim_.ResetModel();
  RunStartStep = 0;
  CurrentStep = 0;
  RunEndStep = 0;
  RunActive = false;
  StopRequested = false;
}

void RunControl::RunSteps(std::int32_t first, std::int32_t end) {
  std::int32_t n = first;
  while (n < end && !StopRequested) {
    sim_.SimulateStep(n);
    ++n;
    ++CurrentStep;
    if (AfterStep) AfterStep(n);
  }
  // An error inside a step leaves by exception: RunActive and the caption stay.
  if (!StopRequested) RunActive = false;
  SetCaptionStop(false);
}

}  // namespace vandrel
