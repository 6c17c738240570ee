// Start, Stop, Step and New: the run state machine over the step counter.
//
// A run is a loop inside Start (RunSteps). After every step the AfterStep hook
// runs; the desktop program pumps its events there, so a click on Stop, a
// menu command or a nested Step is executed between two whole steps.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/simulation.h"

namespace vandrel {

class RunControl {
 public:
  explicit RunControl(Simulation& sim) : sim_(sim) {}

  // The Start/Stop button. Its caption decides: "Start" reads the step count
  // from stepsText (throws Error "'<text>' is not a valid integer value" and
  // changes nothing if it is not an integer) and runs; "Stop" requests a stop.
  void StartStopClick(const std::string& stepsText);
  // The Step button: one step; a paused run stays paused.
  void StepClick();
  // New: reset model, counters and run state; the schedule stays.
  void NewClick();
  // The loop: steps first, first + 1, ... while below end and no stop is requested.
  void RunSteps(std::int32_t first, std::int32_t end);

  bool Fresh() const { return RunStartStep == 0 && RunEndStep == 0; }
  bool CaptionIsStop() const { return captionStop_; }
  const char* Caption() const { return captionStop_ ? "Stop" : "Start"; }

  // Runs after each step with the number to show (the step just simulated + 1).
  std::function<void(std::int32_t shown)> AfterStep;
  // Runs whenever the Start/Stop caption changes.
  std::function<void()> CaptionChanged;

  std::int32_t CurrentStep = 0;
  std::int32_t RunStartStep = 0;
  std::int32_t RunEndStep = 0;
  bool RunActive = false;
  bool StopRequested = false;

 private:
  void SetCaptionStop(bool stop);

  Simulation& sim_;
  bool captionStop_ = false;
};

// The Steps field as an integer (ParseWholeNumber); anything else throws
// Error "'<text>' is not a valid integer value".
std::int32_t ParseSteps(const std::string& text);

}  // namespace vandrel
