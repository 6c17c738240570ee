// The whole vandrel-batch program behind its main(): the command line read,
// --help and --version answered or the run made, every failure reported in
// one line. `python3 -m vandrel` runs the same.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/system_resources.h"

namespace vandrel::batch {

// Runs the program on its arguments (argv[1..]), writing to `out` and `err`
// as the program writes to standard output and error; `progress` draws a
// progress bar on `err`; decimalSeparator is the user's, for the parameter
// values read and saved; memoryLeft gives the memory the run may take (see
// RunBatch). Returns the exit status: 0 done, 1 a failure to write (output
// that did not reach `out` or `err` included; `out` is flushed and checked
// before returning), a run stopped early because memory was short (the steps
// done still traced, summed up and saved) or any other failure, such as
// running out of memory, 2 a bad argument or input, or a run refused up
// front because it cannot fit or cannot be saved (nothing simulated or
// written then). Every failure is one line on `err`; nothing is thrown.
int RunBatchProgram(const std::vector<std::string>& args, char decimalSeparator,
                    std::ostream& out, std::ostream& err, bool progress,
                    const MemoryGauge& memoryLeft = AvailableMemoryBytes);

}  // namespace vandrel::batch
