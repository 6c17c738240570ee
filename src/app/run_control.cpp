#include "app/run_control.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>

#include "app/run_arguments.h"

#include "model/schedule_changes.h"
#include "platform/assertion.h"

namespace vandrel {

void RunControl::SetRunning(bool running) {
  running_ = running;
  if (StateChanged) StateChanged();
}

void RunControl::Start(std::int32_t steps) {
  Begin(steps);
  while (RunSlice(std::numeric_limits<std::int32_t>::max())) {
  }
}

void RunControl::Begin(std::int32_t steps) {
  VANDREL_ASSERT(!looping_);
  const std::int32_t n = steps < 1 ? 0 : steps;
  if (!runActive_) CheckStepLimit(currentStep_, n);
  stopRequested_ = false;
  shortOfMemory_.reset();
  pausedBeforeChange_.reset();
  SetRunning(true);
  if (runActive_) {
    loopNext_ = currentStep_;
  } else if (Fresh()) {
    ApplyInitialSchedule(sim_.Stim);
    runEndStep_ = n;
    runActive_ = true;
    loopNext_ = runStartStep_;
  } else {
    runStartStep_ = currentStep_;
    runEndStep_ = currentStep_ + n;  // within the step numbers, as checked above
    runActive_ = true;
    loopNext_ = runStartStep_;
  }
  loopEnd_ = runEndStep_;
  looping_ = true;
  if (loopNext_ >= loopEnd_) EndLoop();
}

bool RunControl::RunSlice(std::int32_t maxSteps) {
  if (!looping_) return false;
  VANDREL_ASSERT(!inSlice_);
  inSlice_ = true;
  // An error inside a step leaves by exception: the loop is over, while
  // Running and RunActive stay (the button offers Stop, Start resumes).
  struct SliceEnd {
    RunControl& run;
    ~SliceEnd() {
      run.inSlice_ = false;
      if (std::uncaught_exceptions() > 0) run.looping_ = false;
    }
  } sliceEnd{*this};
  // With nothing to see or do between two steps (no view, no hook, no
  // pause), the steps go in one call.
  if (!AfterStep && !pauseAtChanges_ && !sim_.AnyViewOpen()) {
    const std::int32_t steps = stopRequested_ ? 0 : std::max(0, std::min(maxSteps, loopEnd_ - loopNext_));
    sim_.SimulateSteps(loopNext_, steps);
    loopNext_ += steps;
    currentStep_ += steps;
  } else {
    for (std::int32_t k = 0; k < maxSteps && loopNext_ < loopEnd_ && !stopRequested_; ++k) {
      const std::int32_t n = loopNext_;
      // The page test first: the guard has a say only once in 451 steps.
      if (MemoryGuard::OpensPage(sim_, n)) {
        if (const auto left = guard_.ShortBeforePage()) {
          // As Stop: the run stays active and Start takes it up at step n.
          shortOfMemory_ = MemoryShortage{n, loopEnd_, *left, guard_.ReserveBytes()};
          stopRequested_ = true;
          break;
        }
      }
      ++loopNext_;
      TakeStep(n);
      // A pause falls before the step that brings the change, never after the
      // run's last step (which would leave a run paused with nothing to resume).
      if (pauseAtChanges_ && !stopRequested_ && loopNext_ < loopEnd_ &&
          FrequencyChangesAt(sim_.Stim, loopNext_)) {
        pausedBeforeChange_ = loopNext_;
        Stop();
      }
    }
  }
  if (loopNext_ < loopEnd_ && !stopRequested_) return true;
  EndLoop();
  return false;
}

void RunControl::TakenElsewhere(std::int32_t steps) {
  VANDREL_ASSERT(looping_ && !inSlice_ && steps >= 0);
  const std::int32_t taken = std::min(steps, loopEnd_ - loopNext_);
  loopNext_ += taken;
  currentStep_ += taken;
  if (loopNext_ == loopEnd_) EndLoop();
}

void RunControl::EndLoop() {
  looping_ = false;
  if (!stopRequested_) runActive_ = false;
  SetRunning(false);
}

void RunControl::Stop() {
  stopRequested_ = true;
  // Between two slices no step is in progress: the loop is over now.
  if (looping_ && !inSlice_) looping_ = false;
  SetRunning(false);
}

void RunControl::Step() {
  // The step leaves the run's state as it found it: a paused run stays
  // paused, a stop asked for during the step holds. At the last step number
  // it is refused as Start refuses a run past it.
  CheckStepLimit(currentStep_, 1);
  if (Fresh()) {
    ApplyInitialSchedule(sim_.Stim);
    runEndStep_ = 1;
    TakeStep(0);
  } else {
    TakeStep(currentStep_);
  }
  // A looping run goes on and still offers Stop.
  if (!looping_) SetRunning(false);
}

void RunControl::New() {
  sim_.ResetModel();
  runStartStep_ = 0;
  currentStep_ = 0;
  runEndStep_ = 0;
  runActive_ = false;
  stopRequested_ = false;
  shortOfMemory_.reset();
  pausedBeforeChange_.reset();
  guard_.Reset();
  if (StateChanged) StateChanged();
}

void RunControl::TakeStep(std::int32_t n) {
  sim_.SimulateStep(n);
  ++currentStep_;
  if (AfterStep) AfterStep(n + 1);
}

}  // namespace vandrel
