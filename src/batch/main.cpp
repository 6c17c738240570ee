// vandrel-batch: the Vandrel cell without windows.
#include <unistd.h>

#include <iostream>

#include "batch/batch_program.h"
#include "platform/locale.h"

int main(int argc, char** argv) {
  using namespace vandrel;
  std::ios::sync_with_stdio(false);
  SetDecimalSeparator(EnvironmentDecimalSeparator());
  return batch::RunBatchProgram(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                std::cerr, isatty(STDERR_FILENO) == 1);
}
