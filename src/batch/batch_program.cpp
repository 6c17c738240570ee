#include "batch/batch_program.h"

#include "batch/batch_options.h"
#include "batch/batch_run.h"
#include "platform/error.h"

namespace vandrel::batch {

int RunBatchProgram(const std::vector<std::string>& args, char decimalSeparator,
                    std::ostream& out, std::ostream& err, bool progress) {
  Options options;
  try {
    options = ParseOptions(args, decimalSeparator);
  } catch (const Error& e) {
    err << "vandrel-batch: " << e.what() << '\n';
    return 2;
  }
  if (options.help) {
    out << UsageText();
    return 0;
  }
  if (options.version) {
    out << "vandrel-batch " << VANDREL_VERSION << '\n';
    return 0;
  }
  try {
    RunBatch(options, decimalSeparator, out, err, progress);
  } catch (const InputError& e) {
    err << "vandrel-batch: " << e.what() << '\n';
    return 2;
  } catch (const Error& e) {
    err << "vandrel-batch: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace vandrel::batch
