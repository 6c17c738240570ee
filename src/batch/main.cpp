// vandrel-batch: the Vandrel cell without windows.
#include <unistd.h>

#include <iostream>

#include "batch/batch_program.h"
#include "platform/locale.h"

int main(int argc, char** argv) {
  using namespace vandrel;
  std::ios::sync_with_stdio(false);
  // The parameter values read and saved use the user's decimal separator.
  return batch::RunBatchProgram(std::vector<std::string>(argv + 1, argv + argc),
                                EnvironmentDecimalSeparator(), std::cout, std::cerr,
                                isatty(STDERR_FILENO) == 1);
}
