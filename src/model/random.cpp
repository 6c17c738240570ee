#include "model/random.h"

#include <chrono>
#include <random>

namespace vandrel::rng {

namespace {

struct State {
  std::mt19937 engine{5489u};
  std::optional<std::uint64_t> fixed;
  std::uint64_t reseeds = 0;
};

State& TheState() {
  static State s;
  return s;
}

// SplitMix64 finaliser: spreads a seed and a counter over all 32 bits.
std::uint64_t Mix(std::uint64_t z) {
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

std::uint32_t Draw(std::uint32_t k) {
  if (k == 0) return 0;
  const std::uint64_t x = TheState().engine();
  return static_cast<std::uint32_t>((x * k) >> 32);
}

void Reseed() {
  State& s = TheState();
  std::uint64_t seed;
  if (s.fixed) {
    seed = Mix(*s.fixed ^ Mix(s.reseeds));
  } else {
    const auto t = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    seed = Mix(static_cast<std::uint64_t>(t) ^ Mix(s.reseeds));
  }
  ++s.reseeds;
  s.engine.seed(static_cast<std::uint32_t>(seed ^ (seed >> 32)));
}

void FixSeed(std::optional<std::uint64_t> seed) {
  State& s = TheState();
  s.fixed = seed;
  s.reseeds = 0;
  s.engine.seed(5489u);
}

}  // namespace vandrel::rng
