// The pace of a run: how long to wait after a step so that a run at "Real
// time" simulates 2000 steps (one second of model time) per second of wall
// time, and the slower speeds 200 or 20.
//
// Step k of a paced run (counted from the moment the run began) owns the slot
// [start + k * period, start + (k + 1) * period); after the step the run waits
// until its slot has ended. Every slot is measured from the same start, so
// rounding never accumulates into drift; a step that overran its slot makes
// the following waits shorter (or zero) until the run is on time again, and
// no step is ever skipped. A run held far longer than any slow step (a modal
// dialog open over it, a window being dragged) does not race afterwards to
// make up the time: the pace restarts from where it is.
//
// The clock is injectable so that the arithmetic is tested without sleeping.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace vandrel {

enum class RunSpeed : std::uint8_t {
  Fastest,    // no pacing: steps follow one another as fast as they are computed
  RealTime,   // 2000 steps per second
  Tenth,      // 200 steps per second
  Hundredth,  // 20 steps per second
};

// Steps per second of wall time; 0 for Fastest.
std::int32_t StepsPerSecond(RunSpeed speed);

class RunPacer {
 public:
  using Duration = std::chrono::nanoseconds;
  // Monotonic time since any fixed origin.
  using Clock = std::function<Duration()>;

  // A lag longer than this means the run was held, not slow (see above).
  static constexpr Duration kHeldLimit = std::chrono::milliseconds(250);

  // The steady clock of the process by default.
  explicit RunPacer(Clock clock = SteadyNow);

  // The process's steady clock, as a duration since its origin.
  static Duration SteadyNow();

  // The speed in force.
  RunSpeed Speed() const { return speed_; }
  // Whether steps wait for their time (every speed but Fastest).
  bool Paced() const { return StepsPerSecond(speed_) > 0; }

  // A new speed applies from the next step on: the step after the one in
  // progress (or just done) is due one new period after that step's slot
  // began, or now if that time has passed already; the steps after it follow
  // at the new pace. Choosing the speed in force changes nothing.
  void SetSpeed(RunSpeed speed);

  // A run (or a resumed one) begins now: its first slot starts now.
  void Begin();

  // After each step: the step's slot is counted; returns how long to wait
  // before the next step (zero when it is due or overdue, always zero when
  // not paced). Reads the clock only when paced.
  Duration StepDone();

  // The wait that is left now before the next step; zero when it is due.
  // For a sleeper that wakes early (an event, a speed change) and asks again.
  Duration Remaining() const;

 private:
  Duration Period() const;
  Duration NextDue() const { return anchor_ + Period() * slots_; }

  Clock clock_;
  RunSpeed speed_ = RunSpeed::Fastest;
  Duration anchor_{0};      // start of slot 0 of the current pace
  std::int64_t slots_ = 0;  // slots counted since anchor_
};

}  // namespace vandrel
