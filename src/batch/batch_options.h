// Command line of vandrel-batch.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vandrel::batch {

// The views that record a run from step 0.
struct ViewSet {
  bool numerical = false;
  bool linear = false;
  bool phase = false;
  bool model = false;
  friend bool operator==(const ViewSet&, const ViewSet&) = default;
};

struct Options {
  std::int32_t steps = 2000;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> tracePath;  // "-" is standard output
  ViewSet views;                          // --views LIST
  std::optional<std::string> saveBase;    // --save BASE: base directory of the database
  std::string description;                // --description TEXT, for desc.txt
  std::optional<std::string> schedulePath;  // --schedule FILE: a saved frequencies.txt
  bool help = false;
  bool version = false;
};

// "numerical,linear,phase,model" in any order and combination, or "all" or
// "none"; throws vandrel::Error naming an unknown or empty view.
ViewSet ParseViews(const std::string& list);

// Parses argv[1..]; throws vandrel::Error with one line naming the problem.
Options ParseOptions(const std::vector<std::string>& args);

const char* UsageText();

}  // namespace vandrel::batch
