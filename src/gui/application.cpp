#include "gui/application.h"

#include <QDirIterator>
#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <QWidget>

#include "gui/core_texts.h"
#include "platform/error.h"

// The icon resource lives in a static library of its own; this reference makes
// the linker keep it. (Outside any namespace, as Qt requires.)
static void InitIconResource() { Q_INIT_RESOURCE(vandrel_icons); }

namespace vandrel {

namespace {
std::function<void(const QString&)>& ErrorDisplay() {
  static std::function<void(const QString&)> display;
  return display;
}

// The program's icon in every size the resource holds (rendered from one
// drawing at build time), so each window and panel picks the closest.
QIcon ProgramIcon() {
  QIcon icon;
  QDirIterator it(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) icon.addFile(it.next());
  return icon;
}
}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Vandrel demo"));
  setApplicationDisplayName(QStringLiteral("Vandrel demo"));
  setApplicationVersion(QStringLiteral(VANDREL_VERSION));
  // The name of the installed desktop entry: desktops match the windows to
  // the menu entry and its icon by it. Every window without an icon of its
  // own shows the application's.
  setDesktopFileName(QStringLiteral(VANDREL_APP_ID));
  InitIconResource();
  setWindowIcon(ProgramIcon());
  // The desktop's own font throughout: the windows' layouts grow with it
  // rather than shrink the type.
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ReportCurrentException();
    return false;
  }
}

void Application::ShowError(const QString& message) {
  if (ErrorDisplay()) {
    ErrorDisplay()(message);
    return;
  }
  QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message,
                  QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

void Application::SetErrorDisplay(std::function<void(const QString&)> display) {
  ErrorDisplay() = std::move(display);
}

void ReportCurrentException() {
  try {
    throw;
  } catch (const Error& e) {
    Application::ShowError(CoreMessage(e.what()));
  } catch (const std::exception& e) {
    Application::ShowError(QString::fromLocal8Bit(e.what()));
  } catch (...) {
    Application::ShowError(QCoreApplication::translate("vandrel::Application", "Unknown error"));
  }
}

}  // namespace vandrel
