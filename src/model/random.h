// The pseudo-random generator that the random-interval inputs of one
// stimulus share. Each simulation has its own (inside its Stimulus), so
// simulations in one process, in one thread or several, never disturb each
// other's numbers.
//
// Engine: std::mt19937, whose output the C++ standard fixes bit for bit.
// Bounded draw: the high 32 bits of (next output * k), a defined mapping of
// one engine output onto 0..k-1 (std::uniform_int_distribution is not used
// because its algorithm differs between standard libraries).
//
// By default every Reseed takes its seed from a high-resolution clock, so runs
// differ. After FixSeed(s) the k-th reseed uses a seed derived from s and k,
// which makes a whole run reproducible on any machine.
//
// The engine takes its seed at the first draw after it: seeding an mt19937
// writes all 624 words of its state, and a stimulus reseeds once per input
// whenever its schedule is programmed, mostly to be reseeded again before
// anything is drawn. Only the last seed before a draw decides the numbers,
// as it did when each reseed seeded the engine at once.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace vandrel {

class RandomGenerator {
 public:
  // Reseeds from the clock until FixSeed is given a seed.
  RandomGenerator() = default;

  // Uniform integer in 0..k-1; 0 for k = 0 (which draws nothing).
  std::uint32_t Draw(std::uint32_t k);

  // Reseed, from the clock or from the fixed seed (see above).
  void Reseed();

  // Make all following reseeds deterministic, counting them from 0 again;
  // nullopt returns to the clock.
  void FixSeed(std::optional<std::uint64_t> seed);

 private:
  // The seed the engine takes before its next draw, if any; no engine is
  // made until then.
  std::optional<std::uint32_t> pendingSeed_{std::mt19937::default_seed};
  std::optional<std::mt19937> engine_;
  std::optional<std::uint64_t> fixed_;
  std::uint64_t reseeds_ = 0;
};

}  // namespace vandrel
