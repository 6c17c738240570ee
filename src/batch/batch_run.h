// One headless run: the default schedule and parameters (or those of a saved
// simulation, --schedule and --set) from step 0, through the same run control
// as the desktop program's first Start, with the chosen views recording,
// optionally saved as a new simulation directory.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "batch/batch_options.h"
#include "model/cell_parameters.h"
#include "platform/error.h"
#include "platform/system_resources.h"

namespace vandrel::batch {

// A fault of the run's input (the saved simulation, the schedule file, the
// parameters), found before anything is simulated or written.
class InputError : public Error {
 public:
  using Error::Error;
};

// The program's way of saying what went wrong: one line on err,
// "vandrel-batch: " + message.
void ReportLine(std::ostream& err, const std::string& message);

// Runs as the options say; the summary goes to `out` (or to `err` when the
// trace takes `out`). Throws vandrel::Error on a failure to write.
// `progress` draws a progress bar on `err`. decimalSeparator is the user's,
// for the reals of a saved "initial.txt". memoryLeft gives the memory the
// run may take, before the run and at each step that opens a linear chart
// page. Returns 0 when every step was simulated, or 1 when the run stopped
// early because memory was short (MemoryGuard): the reason is said on err
// at once (ReportLine), and the trace, the summary and the save still cover
// the steps done.
// --list-experiments prints the library's experiments and returns 0;
// --experiment runs as --from with the experiment's saved simulation and,
// unless --steps was given, its lesson's steps. A library that cannot be
// found or read, or an unknown name, throws InputError.
int RunBatch(const Options& options, char decimalSeparator, std::ostream& out, std::ostream& err,
             bool progress, const MemoryGauge& memoryLeft);

// The run itself, with --experiment already turned into --from and --steps.
int RunFrom(const Options& options, char decimalSeparator, std::ostream& out, std::ostream& err,
            bool progress, const MemoryGauge& memoryLeft);

}  // namespace vandrel::batch
