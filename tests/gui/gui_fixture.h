// Shared by the GUI test programs: a main window per test, with a record of
// the steps the run loop reports, actions to run when the loop reaches a
// given step (before that step's event pump, as a user's click would be),
// and the error messages the program would have shown.
#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "gui/application.h"
#include "gui/main_window.h"

namespace vandrel::test {

// Whether every line of a fixed-size text box fits its width, so that the
// box's own line breaks are the only ones (a blank at a line's end may
// overhang).
inline bool LinesFitTheBox(const QPlainTextEdit& memo) {
  const QFontMetrics fm(memo.font());
  const int room = memo.contentsRect().width() - 2 * static_cast<int>(memo.document()->documentMargin());
  for (const QString& line : memo.toPlainText().split(QLatin1Char('\n')))
    if (fm.horizontalAdvance(line.trimmed()) > room) return false;
  return true;
}

// A widget or action of a window (a dialog answered by a ModalDriver, a
// view window) by its object name.
template <class T>
T* Child(const QObject* window, const char* name) {
  return window->findChild<T*>(QString::fromLatin1(name));
}

class GuiFixture {
 public:
  void SetUp() {
    messages.clear();
    seen.clear();
    actions.clear();
    Application::SetErrorDisplay([this](const QString& m) { messages << m; });
    form = std::make_unique<TForm1>();
    form->show();
    auto inner = form->runControl().AfterStep;
    form->runControl().AfterStep = [this, inner](std::int32_t shown) {
      seen.push_back(shown);
      auto it = actions.find(shown);
      if (it != actions.end()) {
        auto action = std::move(it->second);
        actions.erase(it);
        action();
      }
      inner(shown);
    };
  }
  void TearDown() {
    form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Application::SetErrorDisplay({});
  }

  QPushButton* StartStop() const { return Find<QPushButton>("StartStop"); }
  QPushButton* StepButton() const { return Find<QPushButton>("step"); }
  QLineEdit* Steps() const { return Find<QLineEdit>("LabeledEdit1"); }
  QLabel* CurrStep() const { return Find<QLabel>("currStep"); }
  QAction* Action(const char* name) const { return Find<QAction>(name); }
  RunControl& Run() const { return form->runControl(); }

  void Start(const QString& steps) {
    Steps()->setText(steps);
    StartStop()->click();
  }
  // Delivers a click through the event pump, as a user's click arrives.
  static void PostClick(QPushButton* b) {
    QMetaObject::invokeMethod(b, &QPushButton::click, Qt::QueuedConnection);
  }
  static void PostTrigger(QAction* a) {
    QMetaObject::invokeMethod(a, &QAction::trigger, Qt::QueuedConnection);
  }
  void At(std::int32_t shown, std::function<void()> action) { actions[shown] = std::move(action); }

  template <class T>
  T* Find(const char* name) const {
    return form->findChild<T*>(QString::fromLatin1(name));
  }

  std::unique_ptr<TForm1> form;
  QStringList messages;
  std::vector<std::int32_t> seen;
  std::map<std::int32_t, std::function<void()>> actions;
};

// The steps shown by an undisturbed run from `first` (exclusive) to `last`.
inline std::vector<std::int32_t> Shown(std::int32_t first, std::int32_t last) {
  std::vector<std::int32_t> v;
  for (std::int32_t s = first + 1; s <= last; ++s) v.push_back(s);
  return v;
}

}  // namespace vandrel::test
