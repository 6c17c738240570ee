// Start, Stop, Step and New: the run state machine over the step counter.
//
// A run is a loop begun by Begin and taken forward by RunSlice, a number of
// steps at a time; the desktop program takes one slice per turn of its event
// loop, so a click on Stop, a menu command or a Step is handled between two
// slices, where the run stands between two whole steps. Start(n) is Begin
// and slices to the end (vandrel-batch, the tests, a scripting binding).
// After every step the AfterStep hook runs.
//
// With the linear chart open, a run stops by itself, as Stop does, before a
// step that would open a page while memory is short (MemoryGuard): the run
// is paused with every step so far kept, and ShortOfMemory says why. With
// PauseAtScheduleChanges on, a run stops the same way before a step at which
// an input changes frequency (FrequencyChangesAt), and PausedBeforeChange
// says before which.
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

  // Begin, then RunSlice until the run ends or is stopped. A fresh simulation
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
  // Begins the run Start begins (same rules for `steps`) without taking a
  // step: Looping is true until RunSlice has taken its last step (at once
  // false when there is none to take). Not while Looping.
  void Begin(std::int32_t steps);
  // Takes the looping run's next steps, at most maxSteps, stopping early
  // where the run ends, is stopped or pauses; true while steps are left for
  // another slice. An exception from a step or a hook ends the loop and
  // leaves Running and RunActive set. False at once when not Looping.
  bool RunSlice(std::int32_t maxSteps);
  // A run begun by Begin has steps left to take.
  bool Looping() const { return looping_; }
  // The looping run's next step and the step it ends before.
  std::int32_t LoopNext() const { return loopNext_; }
  std::int32_t LoopEnd() const { return loopEnd_; }
  // The looping run's next `steps` steps (at most those left) were taken
  // elsewhere, the simulation holding their result (RunTogether steps many
  // simulations at once): counted as RunSlice counts them, without the
  // memory guard, a pause or AfterStep; the loop ends after its last step.
  void TakenElsewhere(std::int32_t steps);
  // Requests a stop after the step in progress (between slices: at once);
  // Running becomes false at once. Harmless when nothing runs.
  void Stop();
  // One step; a paused run stays paused, a looping one goes on afterwards
  // with its own step numbers. The step the user asks for is taken whatever
  // memory is left (one page more cannot be what exhausts it) and never
  // paused before. At the last step number it is refused as Start refuses a
  // run past it.
  void Step();
  // Resets model, counters and run state; the schedule stays.
  void New();

  // Why the last run began by Start stopped on its own before its end step:
  // memory was short. Empty when it was not, and again after Start and New.
  const std::optional<MemoryShortage>& ShortOfMemory() const { return shortOfMemory_; }
  // Whether a run stops before a step at which an input changes frequency
  // (never before the run's first or after its last step). Off by default.
  void SetPauseAtScheduleChanges(bool on) { pauseAtChanges_ = on; }
  bool PausesAtScheduleChanges() const { return pauseAtChanges_; }
  // The step before which the last run paused for a schedule change; empty
  // when it did not, and again after Begin and New.
  const std::optional<std::int32_t>& PausedBeforeChange() const { return pausedBeforeChange_; }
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
  // Simulates step n and counts it.
  void TakeStep(std::int32_t n);
  // The loop has no step left to take, or was stopped.
  void EndLoop();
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
  bool pauseAtChanges_ = false;
  std::optional<std::int32_t> pausedBeforeChange_;
  // The loop's own step numbers: the next step it takes and the one it ends
  // before. They go on past a New or a Step taken during the run, as the
  // loop of one Start always has.
  std::int32_t loopNext_ = 0;
  std::int32_t loopEnd_ = 0;
  bool looping_ = false;
  bool inSlice_ = false;
};

}  // namespace vandrel
