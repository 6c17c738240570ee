// Start, Stop, Step and New: the run state machine over the step counter.
//
// A run is a loop inside Start. After every step the AfterStep hook runs;
// the desktop program pumps its events there, so a click on Stop, a menu
// command or a nested Step is executed between two whole steps. Without
// hooks, Start(n) simply simulates n steps and returns (vandrel-batch, the
// tests, a scripting binding).
//
// With the linear chart open, a run stops by itself, as Stop does, before a
// step that would open a page while memory is short (MemoryGuard): the run
// is paused with every step so far kept, and ShortOfMemory says why.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "app/memory_guard.h"
#include "app/simulation.h"
#include "platform/system_resources.h"

namespace vandrel {

class RunControl {
 public:
  // memoryLeft is asked before steps of a run that open a linear chart page,
  // as MemoryGuard decides; an empty one is never asked.
  explicit RunControl(Simulation& sim, MemoryGauge memoryLeft = AvailableMemoryBytes)
      : sim_(sim), guard_(std::move(memoryLeft)) {}

  // Runs and returns when the run ends or is stopped. A fresh simulation
  // first programs its generators from the schedule (ApplyInitialSchedule)
  // and runs `steps` steps from step 0; a paused run (RunActive) resumes to
  // its old end step and `steps` is not used; otherwise `steps` more steps.
  // steps < 1 counts as 0. A run that would need a step number past the
  // last one is refused before anything changes (CheckStepLimit's
  // ArgumentError), never cut short. An exception from a step or a hook
  // leaves Running and RunActive set.
  // A step that opens a linear chart page while less memory than the
  // reserve is left is not taken: the run stops before it as by Stop and
  // ShortOfMemory tells the figures.
  void Start(std::int32_t steps);
  // Requests a stop after the step in progress; Running becomes false at
  // once. Harmless when nothing runs.
  void Stop();
  // One step; a paused run stays paused, a running one goes on afterwards.
  // At the last step number it is refused as Start refuses a run past it.
  // The step the user asks for is taken whatever memory is left: one page
  // more cannot be what exhausts it.
  void Step();
  // Resets model, counters and run state; the schedule stays.
  void New();

  // Why the last run began by Start stopped on its own before its end step:
  // memory was short. Empty when it was not, and again after Start and New.
  const std::optional<MemoryShortage>& ShortOfMemory() const { return shortOfMemory_; }
  // Replaces what is asked for the memory left (a test's low memory); empty
  // means never asking.
  void SetMemoryGauge(MemoryGauge memoryLeft) { guard_.SetGauge(std::move(memoryLeft)); }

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
  // The loop: steps first, first + 1, ... while below end and no stop is
  // requested; `guarded`, it stops before a page step when memory is short.
  void RunSteps(std::int32_t first, std::int32_t end, bool guarded);
  void SetRunning(bool running);

  Simulation& sim_;
  MemoryGuard guard_;
  std::optional<MemoryShortage> shortOfMemory_;
  std::int32_t currentStep_ = 0;
  std::int32_t runStartStep_ = 0;
  std::int32_t runEndStep_ = 0;
  bool runActive_ = false;
  bool stopRequested_ = false;
  bool running_ = false;
};

}  // namespace vandrel
