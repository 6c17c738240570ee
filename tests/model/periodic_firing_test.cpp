#include "model/periodic_firing.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "model/stimulus.h"

namespace vandrel {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

std::int32_t Plus(std::int32_t n, std::uint32_t k) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(n) + k);
}

// Steps from n to the first firing, found without the arithmetic under test:
// by trying step after step for short intervals, and for long ones by taking
// the nearest of all step differences that are multiples of the interval.
std::uint32_t StepsToFiringByHand(const TExtGen& g, std::int32_t n) {
  const std::int64_t m = g.Interval < 0 ? -static_cast<std::int64_t>(g.Interval) : g.Interval;
  if (m < 4096) {
    std::uint32_t k = 0;
    while (!ExtGenFires(g, Plus(n, k))) ++k;
    return k;
  }
  const std::int64_t d = static_cast<std::int32_t>(static_cast<std::uint32_t>(n) - static_cast<std::uint32_t>(g.Anchor));
  std::uint32_t best = std::numeric_limits<std::uint32_t>::max();
  for (std::int64_t c = (kMin / m) * m; c <= kMax; c += m) {
    const auto k = static_cast<std::uint32_t>(static_cast<std::uint64_t>(c - d));
    if (k < best) best = k;
  }
  return best;
}

// Intervals of every size a generator can hold (wider than any frequency
// gives), anchors and steps across the 32-bit range, the wrapping of the step
// difference from 2^31 - 1 to -2^31 included.
TEST(PeriodicFiring, FirstFiringIsTheNearestStepAtWhichExtGenFires) {
  const std::int32_t intervals[] = {1, 2, 3, 7, 16, 40, 90, 1000, 2000, 65535, 65536, 1 << 30,
                                    kMax, -1, -3, -90, -2000, kMin, kMin + 1};
  const std::int32_t anchors[] = {0, 1, 5, -5, 12345, kMax, kMin, -1000000007};
  std::vector<std::int32_t> steps = {0, 1, 2, -1, kMax, kMin, kMax - 1, kMin + 1};
  std::uint32_t x = 7;
  for (int k = 0; k < 60; ++k) {
    x = x * 1664525u + 1013904223u;
    steps.push_back(static_cast<std::int32_t>(x));
  }
  for (std::int32_t interval : intervals)
    for (std::int32_t anchor : anchors) {
      const TExtGen g{interval, anchor, 0, 0};
      // Around the anchor's wrap point too: differences near 2^31 - 1.
      std::vector<std::int32_t> at = steps;
      for (std::uint32_t back : {0u, 1u, 2u, 7u, 2000u, 70000u})
        at.push_back(static_cast<std::int32_t>(static_cast<std::uint32_t>(anchor) + static_cast<std::uint32_t>(kMax) - back));
      for (std::int32_t n : at) {
        const std::uint32_t k = StepsToFiring(g, n);
        ASSERT_EQ(k, StepsToFiringByHand(g, n)) << "interval " << interval << " anchor " << anchor << " step " << n;
        ASSERT_EQ(FirstFiringFrom(g, n), Plus(n, k));
        const std::int32_t fired = Plus(n, k);
        ASSERT_TRUE(ExtGenFires(g, fired));
        ASSERT_EQ(NextFiringAfter(g, fired), Plus(fired, 1 + StepsToFiringByHand(g, Plus(fired, 1))))
            << "interval " << interval << " anchor " << anchor << " after " << fired;
      }
    }
}

// Followed from one step to the next, as InputSpikes does between
// resynchronisations, the next firing gives exactly ExtGenFires' trains, also
// where the step difference wraps.
TEST(PeriodicFiring, FollowingTheNextFiringGivesExtGenFiresTrain) {
  const std::int32_t intervals[] = {1, 2, 3, 7, 90, 2000, -7, -2000};
  for (std::int32_t interval : intervals)
    for (std::int32_t anchor : {0, -3, kMin, kMax, -1000000007}) {
      const TExtGen g{interval, anchor, 0, 0};
      // 5000 steps before and after the difference wraps.
      std::int32_t n = static_cast<std::int32_t>(static_cast<std::uint32_t>(anchor) + static_cast<std::uint32_t>(kMax) - 5000u);
      std::int32_t next = FirstFiringFrom(g, n);
      for (int i = 0; i < 10000; ++i, n = Plus(n, 1)) {
        const bool fires = n == next;
        ASSERT_EQ(fires, ExtGenFires(g, n)) << "interval " << interval << " anchor " << anchor << " step " << n;
        if (fires) next = NextFiringAfter(g, n);
      }
    }
}

}  // namespace
}  // namespace vandrel
