// Command line of vandrel-batch: a table of options, each a name and how its
// value is taken, read as GNU tools read theirs (--name VALUE or
// --name=VALUE, -- ends the options). Each value is checked by the run's own
// checks (app/run_arguments.h), which the Python module shares; the usage
// text and the messages are the program's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/run_arguments.h"
#include "views/view_kind.h"

namespace vandrel::batch {

struct Options {
  std::int32_t steps = 2000;
  bool stepsGiven = false;                // --steps was given (over an experiment's steps)
  std::optional<std::uint64_t> seed;
  std::optional<std::string> tracePath;  // "-" is standard output
  std::vector<ViewKind> views;            // --views LIST: in kViewKinds order, each once
  std::optional<std::string> saveBase;    // --save BASE: base directory of the database
  std::optional<std::string> description;   // --description TEXT, for desc.txt
  std::optional<std::string> schedulePath;  // --schedule FILE: a saved frequencies.txt
  std::optional<std::string> fromDir;       // --from DIR: a saved simulation directory
  std::optional<std::string> experiment;    // --experiment NAME: one of the library's
  std::optional<std::string> exportDir;     // --export DIR: the open views' pictures
  bool listExperiments = false;             // --list-experiments
  std::vector<ParameterSetting> settings;   // --set NAME=VALUE, in the order given
  bool help = false;
  bool version = false;
};

// Parses argv[1..]; throws vandrel::Error with one line naming the problem.
// Values of --set are read with decimalSeparator (the user's) as well as a
// full stop.
Options ParseOptions(const std::vector<std::string>& args, char decimalSeparator);

std::string UsageText();

}  // namespace vandrel::batch
