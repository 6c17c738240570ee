// The numbers of the phase chart's axes, for the window to write around the
// picture: one tick every 100 steps (50 ms) from 0 to 600, the newest
// interval ("last interval") along x, the one before it ("previous
// interval") along y, one pixel per step. The picture itself stays as drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace vandrel {

struct PhaseTick {
  std::int32_t Pixel;  // x (horizontal axis) or y (vertical axis) in the picture
  std::int32_t Steps;  // the interval at that tick, in steps (Steps * 0.5 ms)
};

// The ticks of the horizontal axis, left to right: x = 100 + 100k, k steps
// 0, 100, ..., 600.
std::vector<PhaseTick> PhaseLastIntervalTicks();
// The ticks of the vertical axis, top to bottom: y = 100k, 600 - 100k steps.
std::vector<PhaseTick> PhasePreviousIntervalTicks();

// The interval pair a picture pixel stands for; none off the plot (left of
// the vertical axis or below the horizontal one). Intervals of 599 steps
// and more are all drawn at 599, so 599 reads as "599 or more".
struct PhaseIntervals {
  std::int32_t Last, Previous;  // steps
  bool LastAtLeast,
      PreviousAtLeast;  // the value is the plot's edge: 599 or more
};
std::optional<PhaseIntervals> PhaseIntervalsAt(std::int32_t x, std::int32_t y);

}  // namespace vandrel
