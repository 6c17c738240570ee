#include "views/simulated_time.h"

namespace vandrel {

std::string FormatStepsAsMs(std::int64_t steps, char decimalSeparator) {
  // Whole milliseconds and the half, in integers: a double would round
  // counts beyond 2^53.
  const bool negative = steps < 0;
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(steps) : static_cast<std::uint64_t>(steps);
  std::string text = negative ? "-" : "";
  text += std::to_string(magnitude / 2);
  text += decimalSeparator;
  text += magnitude % 2 ? '5' : '0';
  return text + " ms";
}

}  // namespace vandrel
