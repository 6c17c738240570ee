/*
 * Reseeding only stores a 32-bit seed; the next draw with nonzero k builds the engine from it and
 * consumes it.
 */
#include "model/random.h"

#include <chrono>

namespace vandrel {

namespace {

// SplitMix64 finaliser: spreads a seed and a counter over all 32 bits.
std::uint64_t Mix(std::uint64_t z) {
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

std::uint32_t RandomGenerator::Draw(std::uint32_t k) {
  if (k == 0) return 0;
  if (pendingSeed_) {
    engine_.emplace(*pendingSeed_);
    pendingSeed_.reset();
  }
  const std::uint64_t x = (*engine_)();
  // Both factors are below 2^32, so the product cannot overflow; x = 2^31 and k = 10 give 5.
  return static_cast<std::uint32_t>((x * k) >> 32);
}

void RandomGenerator::Reseed() {
  std::uint64_t seed;
  if (fixed_) {
    // Without the inner Mix, seed 1 at count 0 would equal seed 0 at count 1.
    seed = Mix(*fixed_ ^ Mix(reseeds_));
  } else {
    const auto t = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    seed = Mix(static_cast<std::uint64_t>(t) ^ Mix(reseeds_));
  }
  ++reseeds_;
  pendingSeed_ = static_cast<std::uint32_t>(seed ^ (seed >> 32));
}

void RandomGenerator::FixSeed(std::optional<std::uint64_t> seed) {
  fixed_ = seed;
  reseeds_ = 0;
  // Draws before the next Reseed restart from the standard's default seed.
  pendingSeed_ = std::mt19937::default_seed;
}

}  // namespace vandrel
