#include "model/periodic_firing.h"

#include <limits>

#include "platform/assertion.h"

namespace vandrel {

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Steps up from d, in plain integers, to the nearest multiple of m at or
// above it: ExtGenFires divides the size of the difference, and a number is a
// multiple of m exactly when its negative is.
std::uint32_t StepsToMultiple(std::int32_t d, std::uint32_t m) {
  const std::uint32_t r = Size(d) % m;
  if (d < 0) return r;  // d + |d| mod m
  return r == 0 ? 0 : m - r;
}

}  // namespace

std::uint32_t StepsToFiring(const TExtGen& g, std::int32_t n) {
  VANDREL_ASSERT(g.Interval != 0);
  const std::uint32_t m = Size(g.Interval);
  // From step n on, the difference runs d, d + 1, ... up to 2^31 - 1 and
  // then on from -2^31.
  const std::int32_t d = Wrap32(static_cast<std::int64_t>(n) - g.Anchor);
  const std::uint32_t k = StepsToMultiple(d, m);
  const auto beforeWrap = static_cast<std::uint32_t>(static_cast<std::int64_t>(kMax) - d);
  if (k <= beforeWrap) return k;
  // Only a d >= 0 gets here (below 0 the multiple is at most 0), and the sum
  // stays below 2^32: beforeWrap < 2^31 and the second part < m <= 2^31.
  return beforeWrap + 1u + StepsToMultiple(kMin, m);
}

std::int32_t FirstFiringFrom(const TExtGen& g, std::int32_t n) {
  return Wrap32(static_cast<std::int64_t>(n) + StepsToFiring(g, n));
}

}  // namespace vandrel
