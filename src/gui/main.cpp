// vandrel: the desktop program.
#include "gui/application.h"
#include "gui/main_window.h"

int main(int argc, char** argv) {
  vandrel::Application app(argc, argv);
  vandrel::TForm1 form;
  form.show();
  return app.exec();
}
