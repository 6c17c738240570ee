// Command line of vandrel-batch.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vandrel::batch {

struct Options {
  std::int32_t steps = 2000;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> tracePath;  // "-" is standard output
  bool help = false;
  bool version = false;
};

// Parses argv[1..]; throws vandrel::Error with one line naming the problem.
Options ParseOptions(const std::vector<std::string>& args);

const char* UsageText();

}  // namespace vandrel::batch
