/*
 * Computes a short click sample by sample as a decaying sine, without keeping state between calls.
 */
#include "app/firing_click.h"

#include <cmath>
#include <numbers>

#include "platform/assertion.h"

namespace vandrel {

namespace {

constexpr double kClickMs = 3.0;
constexpr double kToneHz = 2000.0;
constexpr double kDecayMs = 0.5;
constexpr double kAmplitude = 0.35;

}  // namespace

std::int32_t FiringClickFrames(std::int32_t sampleRate) {
  // A refused rate gives no frames, so the assertion in FiringClickValue fails for every frame
  // before the division by sampleRate.
  if (sampleRate <= 0 || sampleRate > 1'000'000) return 0;
  // At 44100 frames per second, 132.3 rounds to 132.
  return static_cast<std::int32_t>(std::lround(sampleRate * kClickMs / 1000.0));
}

double FiringClickValue(std::int32_t frame, std::int32_t sampleRate) {
  VANDREL_ASSERT(frame >= 0 && frame < FiringClickFrames(sampleRate));
  const double t = static_cast<double>(frame) / sampleRate;
  return kAmplitude * std::sin(2 * std::numbers::pi * kToneHz * t) * std::exp(-t * 1000.0 / kDecayMs);
}

}  // namespace vandrel
