// The application object of the desktop program.
//
// Every error raised while an event is handled (a vandrel::Error or any
// other std::exception) ends up here: its message is shown in a message box
// titled with the application's name and the event loop goes on from the
// state reached before the error. No exception is let through into Qt.
#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>
#include <utility>

namespace vandrel {

class Application : public QApplication {
  Q_OBJECT

 public:
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // Shows an error message to the user (modal message box by default).
  static void ShowError(const QString& message);
  // Replaces how error messages are shown; an empty function restores the
  // message box. Used by the tests, which cannot click a message box away.
  static void SetErrorDisplay(std::function<void(const QString&)> display);
};

// Shows the message of the exception currently being handled.
void ReportCurrentException();

// Runs f and reports any error it raises instead of letting it leave. Every
// slot that runs simulation code goes through here, so that an exception
// never unwinds through Qt's signal delivery.
template <class F>
void Guarded(F&& f) {
  try {
    std::forward<F>(f)();
  } catch (...) {
    ReportCurrentException();
  }
}

}  // namespace vandrel
