// vandrel-batch: the Vandrel cell without windows.
#include <unistd.h>

#include <csignal>
#include <iostream>

#include "batch/batch_program.h"
#include "platform/locale.h"

int main(int argc, char** argv) {
  using namespace vandrel;
  std::ios::sync_with_stdio(false);
  // A file size limit (ulimit -f) makes a write fail with an error, reported
  // with the file's name, instead of killing the program mid-file.
  std::signal(SIGXFSZ, SIG_IGN);
  // SIGPIPE keeps the disposition the program was started with, as GNU
  // tools do: by default a reader that has gone (`| head -1`) ends the
  // program at once and silently, status 141 in the shell, which is what
  // pipelines expect; when the caller ignores it, the failed write is
  // reported as any other, in one line with status 1.
  try {
    // The parameter values read and saved use the user's decimal separator.
    return batch::RunBatchProgram(std::vector<std::string>(argv + 1, argv + argc),
                                  EnvironmentDecimalSeparator(), std::cout, std::cerr,
                                  isatty(STDERR_FILENO) == 1);
  } catch (...) {
    return 1;  // not even the arguments could be taken in
  }
}
