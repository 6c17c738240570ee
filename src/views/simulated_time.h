// The model's time base as the windows show it: one step is 0.5 ms of model
// time, 2000 steps one second. A step s spans the time from s * 0.5 ms to
// (s + 1) * 0.5 ms, so n steps simulated are n * 0.5 ms of model time.
#pragma once

#include <cstdint>
#include <string>

namespace vandrel {

inline constexpr std::int32_t kStepsPerSecond = 2000;

// Milliseconds of model time in `steps` steps (exact: a multiple of 0.5).
constexpr double StepsToMs(std::int64_t steps) { return static_cast<double>(steps) * 0.5; }

// `steps` * 0.5 ms with one decimal and the unit, e.g. "225.5 ms", "0.0 ms",
// "-1.5 ms"; exact for every 64-bit count.
std::string FormatStepsAsMs(std::int64_t steps, char decimalSeparator);

}  // namespace vandrel
