// When a periodic generator fires next, for InputSpikes: instead of testing
// every periodic input's step difference for divisibility at every step, it
// keeps each one's next firing step and compares.
//
// Internal to the model layer; the exactness of these against ExtGenFires
// over the whole 32-bit range of intervals, anchors and steps is tested
// directly.
#pragma once

#include <cstdint>
#include <limits>

#include "model/stimulus.h"

namespace vandrel {

// v modulo 2^32 as a signed 32-bit number: the generators' step arithmetic.
inline std::int32_t Wrap32(std::int64_t v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}
// The size of v, unsigned (that of -2^31 is 2^31).
inline std::uint32_t Size(std::int32_t v) {
  return v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
}

// The number of steps k (0 <= k < 2^32) from n to the first step n + k,
// counted with 32-bit wrapping, at which ExtGenFires(g, ·) holds. Needs
// g.Interval != 0 (such a generator fires at least twice every 2^32 steps).
std::uint32_t StepsToFiring(const TExtGen& g, std::int32_t n);

// The first firing step from n on: n + StepsToFiring(g, n), wrapped.
std::int32_t FirstFiringFrom(const TExtGen& g, std::int32_t n);

// The next firing step after n, a step at which g fires: one interval on,
// unless the step difference wraps from 2^31 - 1 to -2^31 in between.
// Needs ExtGenFires(g, n) (not checked: it would cost the division saved).
// Inline: InputSpikes takes it for every input that fires.
inline std::int32_t NextFiringAfter(const TExtGen& g, std::int32_t n) {
  const std::int64_t m = static_cast<std::int64_t>(Size(g.Interval));
  const std::int32_t d = Wrap32(static_cast<std::int64_t>(n) - g.Anchor);
  if (d <= std::int64_t{std::numeric_limits<std::int32_t>::max()} - m) [[likely]]
    return Wrap32(static_cast<std::int64_t>(n) + m);
  return FirstFiringFrom(g, Wrap32(static_cast<std::int64_t>(n) + 1));
}

}  // namespace vandrel
