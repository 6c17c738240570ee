// One headless run: the default schedule and parameters (or those of a saved
// simulation, --schedule and --set) from step 0, through the same run control
// as the desktop program's first Start, with the chosen views recording,
// optionally saved as a new simulation directory.
#pragma once

#include <ostream>

#include <vector>

#include "batch/batch_options.h"
#include "model/cell_parameters.h"
#include "platform/error.h"

namespace vandrel::batch {

// A fault of the run's input (the saved simulation, the schedule file, the
// parameters), found before anything is simulated or written.
class InputError : public Error {
 public:
  using Error::Error;
};

// Runs as the options say; the summary goes to `out` (or to `err` when the
// trace takes `out`). Throws vandrel::Error on a failure to write.
// `progress` draws a progress bar on `err`. decimalSeparator is the user's,
// for the reals of a saved "initial.txt".
void RunBatch(const Options& options, char decimalSeparator, std::ostream& out, std::ostream& err,
              bool progress);

// The parameters a run starts from: `base` with the values of --set over it
// in the order given. Throws InputError "--set: " + the fault's message
// (FindParameterFault) when the cell may not take the result.
ParameterValues SettledParameters(ParameterValues base,
                                  const std::vector<ParameterSetting>& settings,
                                  char decimalSeparator);

}  // namespace vandrel::batch
