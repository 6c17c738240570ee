#include "app/run_pacing.h"

#include <algorithm>

#include "platform/assertion.h"

namespace vandrel {

std::int32_t StepsPerSecond(RunSpeed speed) {
  switch (speed) {
    case RunSpeed::Fastest: return 0;
    case RunSpeed::RealTime: return 2000;
    case RunSpeed::Tenth: return 200;
    case RunSpeed::Hundredth: return 20;
  }
  return 0;
}

RunPacer::RunPacer(Clock clock) : clock_(std::move(clock)) { VANDREL_ASSERT(clock_); }

RunPacer::Duration RunPacer::SteadyNow() {
  return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now().time_since_epoch());
}

RunPacer::Duration RunPacer::Period() const {
  const std::int32_t rate = StepsPerSecond(speed_);
  VANDREL_ASSERT(rate > 0);
  // Whole nanoseconds for every speed (500 us, 5 ms, 50 ms): the slots add
  // up without rounding.
  return Duration(std::chrono::seconds(1)) / rate;
}

void RunPacer::SetSpeed(RunSpeed speed) {
  if (speed == speed_) return;
  const bool wasPaced = Paced();
  const Duration lastSlotStart = wasPaced && slots_ > 0 ? anchor_ + Period() * (slots_ - 1) : anchor_;
  speed_ = speed;
  if (!Paced()) return;
  const Duration now = clock_();
  if (wasPaced && slots_ > 0 && lastSlotStart + Period() > now) {
    // The slot of the last step keeps its start and takes the new length.
    anchor_ = lastSlotStart;
    slots_ = 1;
  } else if (!wasPaced || slots_ > 0) {
    // The next step is due now: from an unpaced run, or when the new slot of
    // the last step has ended already (a faster speed).
    anchor_ = now;
    slots_ = 0;
  }
  // Otherwise the first step of the run is in progress; its slot began at
  // the anchor and simply takes the new length.
}

void RunPacer::Begin() {
  anchor_ = Paced() ? clock_() : Duration(0);
  slots_ = 0;
}

RunPacer::Duration RunPacer::StepDone() {
  if (!Paced()) return Duration(0);
  ++slots_;
  const Duration now = clock_();
  const Duration due = NextDue();
  if (now - due > kHeldLimit) {
    anchor_ = now;
    slots_ = 0;
    return Duration(0);
  }
  return std::max(Duration(0), due - now);
}

RunPacer::Duration RunPacer::Remaining() const {
  if (!Paced()) return Duration(0);
  return std::max(Duration(0), NextDue() - clock_());
}

}  // namespace vandrel
