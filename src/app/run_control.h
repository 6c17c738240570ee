// Start, Stop, Step and New: the run state machine over the step counter.
//
// A run is a loop inside Start. After every step the AfterStep hook runs;
// the desktop program pumps its events there, so a click on Stop, a menu
// command or a nested Step is executed between two whole steps. Without
// hooks, Start(n) simply simulates n steps and returns (vandrel-batch, the
// tests, a scripting binding).
#pragma once

#include <cstdint>
#include <functional>

#include "app/simulation.h"

namespace vandrel {

class RunControl {
 public:
  explicit RunControl(Simulation& sim) : sim_(sim) {}

  // Runs and returns when the run ends or is stopped. A fresh simulation
  // first programs its generators from the schedule (ApplyInitialSchedule)
  // and runs `steps` steps from step 0; a paused run (RunActive) resumes to
  // its old end step and `steps` is not used; otherwise `steps` more steps,
  // the end clamped at the largest 32-bit step number. steps < 1 counts as
  // 0. An exception from a step or a hook leaves Running and RunActive set.
  void Start(std::int32_t steps);
  // Requests a stop after the step in progress; Running becomes false at
  // once. Harmless when nothing runs.
  void Stop();
  // One step; a paused run stays paused, a running one goes on afterwards.
  void Step();
  // Resets model, counters and run state; the schedule stays.
  void New();

  // Steps simulated since New or program start: the step number shown.
  std::int32_t CurrentStep() const { return currentStep_; }
  std::int32_t RunStartStep() const { return runStartStep_; }
  // The step the current (possibly paused) run ends before.
  std::int32_t RunEndStep() const { return runEndStep_; }
  // A run has started and not reached its end step; true while paused too.
  bool RunActive() const { return runActive_; }
  bool StopRequested() const { return stopRequested_; }
  // A run loop is going and has not been asked to stop: the button offers Stop.
  bool Running() const { return running_; }
  // Nothing was simulated since New or program start.
  bool Fresh() const { return runStartStep_ == 0 && runEndStep_ == 0; }

  // Runs after each step with the number to show (the step just simulated + 1).
  std::function<void(std::int32_t shown)> AfterStep;
  // Runs whenever Running is set (a run starts, ends or is stopped) and after New.
  std::function<void()> StateChanged;

 private:
  // The loop: steps first, first + 1, ... while below end and no stop is requested.
  void RunSteps(std::int32_t first, std::int32_t end);
  void SetRunning(bool running);

  Simulation& sim_;
  std::int32_t currentStep_ = 0;
  std::int32_t runStartStep_ = 0;
  std::int32_t runEndStep_ = 0;
  bool runActive_ = false;
  bool stopRequested_ = false;
  bool running_ = false;
};

}  // namespace vandrel
