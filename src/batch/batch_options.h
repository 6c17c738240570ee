// Command line of vandrel-batch.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "views/view_kind.h"

namespace vandrel::batch {


struct Options {
  std::int32_t steps = 2000;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> tracePath;  // "-" is standard output
  std::vector<ViewKind> views;            // --views LIST: in kViewKinds order, each once
  std::optional<std::string> saveBase;    // --save BASE: base directory of the database
  std::string description;                // --description TEXT, for desc.txt
  std::optional<std::string> schedulePath;  // --schedule FILE: a saved frequencies.txt
  bool help = false;
  bool version = false;
};

// The views that record a run from step 0: their batch names
// ("numerical,linear,phase,model") in any order and combination, or "all" or
// "none". The result is in kViewKinds order, each kind once. Throws
// vandrel::Error naming an unknown or empty view.
std::vector<ViewKind> ParseViews(const std::string& list);

// Parses argv[1..]; throws vandrel::Error with one line naming the problem.
Options ParseOptions(const std::vector<std::string>& args);

const char* UsageText();

}  // namespace vandrel::batch
