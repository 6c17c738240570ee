// One headless run: the default schedule from step 0, through the same run
// control as the desktop program's first Start.
#pragma once

#include <ostream>

#include "batch/batch_options.h"

namespace vandrel::batch {

// Runs as the options say; the summary goes to `out` (or to `err` when the
// trace takes `out`). Throws vandrel::Error on a failure to write.
// `progress` draws a progress bar on `err`.
void RunBatch(const Options& options, std::ostream& out, std::ostream& err, bool progress);

}  // namespace vandrel::batch
