// vandrel: the desktop program.
#include "gui/application.h"
#include "gui/main_window.h"
#include "platform/locale.h"

int main(int argc, char** argv) {
  vandrel::Application app(argc, argv);
  vandrel::TForm1 form;
  // The parameters shown and saved use the user's decimal separator.
  form.simulation().DecimalSeparator = vandrel::EnvironmentDecimalSeparator();
  form.show();
  return app.exec();
}
