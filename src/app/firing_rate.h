// The cell's firing rate as the main window shows it: the firings in the last
// second of model time (the last 2000 steps), which is the rate in Hz. Fed
// by the simulation after every step; during the first second of a run the
// window is the steps simulated so far.
#pragma once

#include <cstdint>
#include <deque>

namespace vandrel {

class FiringRate {
 public:
  // After step `step` (steps increase by one from the last Reset); `fired`
  // when the cell fired in it.
  void Record(std::int32_t step, bool fired);
  // Forgets every step (New).
  void Reset();
  // Firings in the steps from LastStep() - 1999 to LastStep(): firings per
  // second of model time, in Hz. 0 before any step.
  std::int32_t Hz() const { return static_cast<std::int32_t>(firings_.size()); }
  // The last step recorded; -1 before any step.
  std::int32_t LastStep() const { return last_; }
  // The cell fired in the last step recorded (false before any step): what
  // a monitor of the firings, such as the desktop program's click, follows.
  bool LastStepFired() const { return last_ >= 0 && !firings_.empty() && firings_.back() == last_; }

 private:
  std::deque<std::int32_t> firings_;  // steps of the firings within the window, oldest first
  std::int32_t last_ = -1;
};

}  // namespace vandrel
