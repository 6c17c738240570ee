// vandrel-batch: the Vandrel cell without windows.
#include <unistd.h>

#include <iostream>

#include "batch/batch_options.h"
#include "batch/batch_run.h"
#include "platform/error.h"
#include "platform/locale.h"

int main(int argc, char** argv) {
  using namespace vandrel;
  std::ios::sync_with_stdio(false);
  // The parameter values read and saved use the user's decimal separator.
  const char separator = EnvironmentDecimalSeparator();
  batch::Options options;
  try {
    options = batch::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), separator);
  } catch (const Error& e) {
    std::cerr << "vandrel-batch: " << e.what() << '\n';
    return 2;
  }
  if (options.help) {
    std::cout << batch::UsageText();
    return 0;
  }
  if (options.version) {
    std::cout << "vandrel-batch " << VANDREL_VERSION << '\n';
    return 0;
  }
  try {
    batch::RunBatch(options, separator, std::cout, std::cerr,
                    isatty(STDERR_FILENO) == 1);
  } catch (const batch::InputError& e) {
    std::cerr << "vandrel-batch: " << e.what() << '\n';
    return 2;
  } catch (const Error& e) {
    std::cerr << "vandrel-batch: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
