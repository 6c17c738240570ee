#include "batch/batch_program.h"

#include <exception>
#include <new>

#include "batch/batch_options.h"
#include "batch/batch_run.h"
#include "platform/error.h"

namespace vandrel::batch {

namespace {

int Report(std::ostream& err, const std::string& message, int status) {
  ReportLine(err, message);
  return status;
}

int Run(const std::vector<std::string>& args, char decimalSeparator, std::ostream& out,
        std::ostream& err, bool progress, const MemoryGauge& memoryLeft) {
  Options options;
  try {
    options = ParseOptions(args, decimalSeparator);
  } catch (const Error& e) {
    return Report(err, e.what(), 2);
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
    return RunBatch(options, decimalSeparator, out, err, progress, memoryLeft);
  } catch (const InputError& e) {
    return Report(err, e.what(), 2);
  } catch (const Error& e) {
    return Report(err, e.what(), 1);
  }
}

}  // namespace

int RunBatchProgram(const std::vector<std::string>& args, char decimalSeparator,
                    std::ostream& out, std::ostream& err, bool progress,
                    const MemoryGauge& memoryLeft) {
  // Whatever goes wrong ends in one line and a status, never in terminate().
  int status = 0;
  try {
    status = Run(args, decimalSeparator, out, err, progress, memoryLeft);
  } catch (const std::bad_alloc&) {
    status = Report(err, "out of memory", 1);
  } catch (const std::exception& e) {
    status = Report(err, e.what(), 1);
  } catch (...) {
    status = Report(err, "unexpected failure", 1);
  }
  // Scripts read what the program prints (the summary, the directory line):
  // output that did not arrive is a failure, said where it still can be
  // (unless a failure was said already, as a trace that could not be written).
  out.flush();
  if (!out && status == 0) status = Report(err, "cannot write to standard output", 1);
  err.flush();
  if (!err && status == 0) status = 1;
  return status;
}

}  // namespace vandrel::batch
