// Answers modal windows in tests, so no test waits for a person.
//
// A script is a list of steps; each waits until the active modal window is
// of the named class and then acts on it. The action runs from a fresh timer
// of its own, so an action that opens another modal window (an error box, a
// nested dialog) leaves the driver free to answer that one. A driver that
// has not finished within its deadline rejects every modal window it finds,
// so a broken dialog ends the test instead of hanging it.
#pragma once

#include <deque>
#include <functional>
#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace vandrel::test {

class ModalDriver {
 public:
  using Action = std::function<void(QWidget*)>;

  explicit ModalDriver(int deadlineMs = 10000) : deadlineMs_(deadlineMs) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start(5);
    clock_.start();
  }

  // Waits for a modal window whose class inherits className, then runs action.
  ModalDriver& Then(const char* className, Action action) {
    steps_.push_back({className, std::move(action)});
    return *this;
  }

  // Waits for a message box, records its caption and text, presses OK.
  ModalDriver& Message() {
    return Then("QMessageBox", [this](QWidget* w) {
      auto* box = static_cast<QMessageBox*>(w);
      Messages.push_back(box->windowTitle() + "|" + box->text());
      box->button(QMessageBox::Ok)->click();
    });
  }

  // Clicks the named button of the modal window.
  ModalDriver& Click(const char* className, const char* buttonName) {
    return Then(className, [buttonName](QWidget* w) {
      if (auto* b = w->findChild<QAbstractButton*>(buttonName)) b->click();
    });
  }

  bool Done() const { return steps_.empty() && !timedOut_; }
  bool TimedOut() const { return timedOut_; }

  QStringList Messages;  // "caption|text" of every answered message box

 private:
  struct Step {
    const char* className;
    Action action;
  };

  void Tick() {
    QWidget* w = QApplication::activeModalWidget();
    if (clock_.elapsed() > deadlineMs_) {
      if (!steps_.empty()) timedOut_ = true;
      steps_.clear();
      if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
      return;
    }
    if (steps_.empty() || busy_ || !w || !w->isVisible()) return;
    if (!w->inherits(steps_.front().className)) return;
    Step step = std::move(steps_.front());
    steps_.pop_front();
    busy_ = true;
    QTimer::singleShot(0, w, [this, w, action = std::move(step.action)] {
      busy_ = false;  // before acting: the action may open a nested modal window
      action(w);
    });
  }

  QTimer timer_;
  QElapsedTimer clock_;
  int deadlineMs_;
  std::deque<Step> steps_;
  bool busy_ = false;
  bool timedOut_ = false;
};

}  // namespace vandrel::test
