#include "app/run_control.h"

#include <cstdint>

#include "app/run_arguments.h"

namespace vandrel {

void RunControl::SetRunning(bool running) {
  running_ = running;
  if (StateChanged) StateChanged();
}

void RunControl::Start(std::int32_t steps) {
  const std::int32_t n = steps < 1 ? 0 : steps;
  if (!runActive_) CheckStepLimit(currentStep_, n);
  stopRequested_ = false;
  shortOfMemory_.reset();
  SetRunning(true);
  if (runActive_) {
    RunSteps(currentStep_, runEndStep_, true);
  } else if (Fresh()) {
    ApplyInitialSchedule(sim_.Stim);
    runEndStep_ = n;
    runActive_ = true;
    RunSteps(runStartStep_, runEndStep_, true);
  } else {
    runStartStep_ = currentStep_;
    runEndStep_ = currentStep_ + n;  // within the step numbers, as checked above
    runActive_ = true;
    RunSteps(runStartStep_, runEndStep_, true);
  }
}

void RunControl::Stop() {
  stopRequested_ = true;
  SetRunning(false);
}

void RunControl::Step() {
  CheckStepLimit(currentStep_, 1);
  const bool wasActive = runActive_;
  const bool wasStopRequested = stopRequested_;
  stopRequested_ = false;
  if (Fresh()) {
    ApplyInitialSchedule(sim_.Stim);
    runEndStep_ = 1;
    RunSteps(0, 1, false);
  } else {
    RunSteps(currentStep_, currentStep_ + 1, false);
  }
  stopRequested_ = wasStopRequested;
  runActive_ = wasActive;
}

void RunControl::New() {
  sim_.ResetModel();
  runStartStep_ = 0;
  currentStep_ = 0;
  runEndStep_ = 0;
  runActive_ = false;
  stopRequested_ = false;
  shortOfMemory_.reset();
  guard_.Reset();
  if (StateChanged) StateChanged();
}

void RunControl::RunSteps(std::int32_t first, std::int32_t end, bool guarded) {
  std::int32_t n = first;
  while (n < end && !stopRequested_) {
    // The page test first: the guard has a say only once in 451 steps.
    if (guarded && MemoryGuard::OpensPage(sim_, n)) {
      if (const auto left = guard_.ShortBeforePage()) {
        // As Stop: the run stays active and Start takes it up at step n.
        shortOfMemory_ = MemoryShortage{n, end, *left, guard_.ReserveBytes()};
        stopRequested_ = true;
        break;
      }
    }
    sim_.SimulateStep(n);
    ++n;
    ++currentStep_;
    if (AfterStep) AfterStep(n);
  }
  // An error inside a step leaves by exception: RunActive and Running stay.
  if (!stopRequested_) runActive_ = false;
  SetRunning(false);
}

}  // namespace vandrel
