// vandrel: the desktop program.
#include <csignal>

#include "gui/application.h"
#include "gui/language.h"
#include "gui/main_window.h"
#include "platform/locale.h"

int main(int argc, char** argv) {
  // A file size limit (ulimit -f) makes a save fail with a message naming the
  // file, the earlier file kept, instead of killing the program mid-file.
  std::signal(SIGXFSZ, SIG_IGN);
  vandrel::Application app(argc, argv);
  // The windows are made in the language chosen (Options > Language) or
  // the system's. Without its translation the program speaks English.
  if (!vandrel::UseLanguage(vandrel::LanguageFor(vandrel::ChosenLanguage())))
    vandrel::UseLanguage(QStringLiteral("en"));
  vandrel::MainWindow form;
  // The parameters shown and saved use the user's decimal separator.
  form.simulation().DecimalSeparator = vandrel::EnvironmentDecimalSeparator();
  form.show();
  return app.exec();
}
