#include "gui/application.h"

#include <QFont>
#include <QMessageBox>
#include <QWidget>

#include "platform/error.h"

namespace vandrel {

namespace {
std::function<void(const QString&)>& ErrorDisplay() {
  static std::function<void(const QString&)> display;
  return display;
}
}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Vandrel demo"));
  setApplicationDisplayName(QStringLiteral("Vandrel demo"));
  setApplicationVersion(QStringLiteral(VANDREL_VERSION));
  // The windows are laid out in fixed pixel positions for a small font;
  // the desktop's (often larger) default font would overrun the labels.
  QFont small = font();
  small.setPixelSize(11);
  setFont(small);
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
    Application::ShowError(QString::fromStdString(e.what()));
  } catch (const std::exception& e) {
    Application::ShowError(QString::fromLocal8Bit(e.what()));
  } catch (...) {
    Application::ShowError(QStringLiteral("Unknown error"));
  }
}

}  // namespace vandrel
