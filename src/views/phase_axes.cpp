/*
 * Converts between pixels of the phase picture and the firing intervals they stand for, taking
 * size and margin from PhaseMap so that the numbers follow the drawing. Two functions list the
 * axis ticks, and PhaseIntervalsAt does the reverse lookup for one pixel.
 */
#include "views/phase_axes.h"

#include <algorithm>

#include "views/phase_map.h"

namespace vandrel {

namespace {

constexpr std::int32_t kTickSteps = 100;
constexpr std::int32_t kBottom = PhaseMap::kSize - PhaseMap::kMargin;  // y of the interval 0

}  // namespace

std::vector<PhaseTick> PhaseLastIntervalTicks() {
  std::vector<PhaseTick> ticks;
  for (std::int32_t steps = 0; steps <= kBottom; steps += kTickSteps)
    ticks.push_back({PhaseMap::kMargin + steps, steps});
  return ticks;
}

std::vector<PhaseTick> PhasePreviousIntervalTicks() {
  std::vector<PhaseTick> ticks;
  for (std::int32_t y = 0; y <= kBottom; y += kTickSteps) ticks.push_back({y, kBottom - y});
  return ticks;
}

std::optional<PhaseIntervals> PhaseIntervalsAt(std::int32_t x, std::int32_t y) {
  // Pixel (250, 400) gives last = 250 - 100 = 150 and previous = 600 - 400 = 200.
  const std::int64_t last = static_cast<std::int64_t>(x) - PhaseMap::kMargin;
  const std::int64_t previous = kBottom - static_cast<std::int64_t>(y);
  if (last < 0 || previous < 0 || last >= PhaseMap::kSize - PhaseMap::kMargin || previous > kBottom)
    return std::nullopt;
  // Row 0 gives previous = 600, which is cut to 599 with PreviousAtLeast set.
  constexpr std::int32_t edge = PhaseMap::kLargestInterval;
  return PhaseIntervals{static_cast<std::int32_t>(std::min<std::int64_t>(last, edge)),
                        static_cast<std::int32_t>(std::min<std::int64_t>(previous, edge)),
                        last >= edge, previous >= edge};
}

}  // namespace vandrel
