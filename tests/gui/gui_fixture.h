// Shared by the GUI test programs: a main window per test, with a record of
// the steps the run loop reports, actions to run when the loop reaches a
// given step (before that step's event pump, as a user's click would be),
// the error messages the program would have shown, a fresh directory, and
// one for the settings the program remembers.
#pragma once

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "gui/application.h"
#include "gui/main_window.h"
#include "gui/menu_items.h"
#include "gui/view_windows/view_window.h"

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

// Whether a menu title or item reads as expected: a caption given with
// its access key ("&File") exactly so, one given without ("Frequencies")
// the same on screen with a key of the program's choice.
inline bool ReadsAs(const QAction& action, const QString& expected) {
  if (expected.contains(QLatin1Char('&'))) return action.text() == expected;
  return action.text().contains(QLatin1Char('&')) && ShownCaption(action) == expected;
}

// A widget or action of a window (a dialog answered by a ModalDriver, a
// view window) by its object name.
template <class T>
T* Child(const QObject* window, const char* name) {
  return window->findChild<T*>(QString::fromLatin1(name));
}

class ModalDriver;

// Answers the next save dialog ("Save as a new database") with a base
// directory, a description and the linear charts box, then clicks Save.
void FillAndSave(ModalDriver& d, const QString& base, const QString& description = {},
                 bool charts = false);

// Answers the next "Save changes?" (asked before New, Open simulation, an
// experiment and Exit drop an unsaved run) with Save, Discard or Cancel.
void AnswerSaveChanges(ModalDriver& d, QMessageBox::StandardButton answer);

// The base of every Qt Test class that drives the main window. Qt Test runs
// the init() and cleanup() of this base around each test function of the
// class derived from it, so a test class declares only its test functions.
class GuiFixture : public QObject {
  Q_OBJECT

 public:
  QPushButton* StartStop() const { return Find<QPushButton>("StartStop"); }
  QPushButton* StepButton() const { return Find<QPushButton>("step"); }
  QLineEdit* Steps() const { return Find<QLineEdit>("LabeledEdit1"); }
  QLabel* CurrStep() const { return Find<QLabel>("currStep"); }
  QAction* Action(const char* name) const { return Find<QAction>(name); }
  RunControl& Run() const { return form->runControl(); }
  // The open window of a view kind (null while closed) and its view object.
  ViewWindow* Window(ViewKind kind) const { return form->viewWindow(kind); }
  const vandrel::ViewSet& Views() const { return form->simulation().Views(); }

  // Types the steps into the Steps field, clicks Start and waits until the
  // run has ended, paused or failed.
  void Start(const QString& steps);
  // Lets the event loop take a run begun by a click or a key until its end.
  void WaitForRun();
  // Delivers a click through the event pump, as a user's click arrives.
  static void PostClick(QPushButton* b);
  static void PostTrigger(QAction* a);
  // Triggers the item, answering the "Save changes?" it asks with Discard;
  // false when it asked nothing.
  bool TriggerDiscarding(const char* item);
  // Saves the run as a new database under base (with the description and
  // the linear charts box given), answering the save dialog and the message
  // that confirms it; false when a dialog was missing or left unanswered, or
  // the message was not "Saved to database".
  [[nodiscard]] bool SavedAsNewDatabase(const QString& base, const QString& description = {},
                                        bool charts = false);
  // Runs action when the run loop reports step `shown`; what it posts is
  // handled before the next step.
  void At(std::int32_t shown, std::function<void()> action) { actions[shown] = std::move(action); }

  template <class T>
  T* Find(const char* name) const {
    return form->findChild<T*>(QString::fromLatin1(name));
  }

  std::unique_ptr<MainWindow> form;
  QStringList messages;                // error messages the program would have shown
  std::vector<std::int32_t> seen;      // steps the run loop reported, in order
  std::unique_ptr<QTemporaryDir> tmp;  // a fresh directory per test function
  std::unique_ptr<QTemporaryDir> settings;  // where the program's settings go
  std::map<std::int32_t, std::function<void()>> actions;

 protected slots:
  // Protected so that a test class needing more can chain to them.
  void init();
  void cleanup();
};

// The steps shown by an undisturbed run from `first` (exclusive) to `last`.
inline std::vector<std::int32_t> Shown(std::int32_t first, std::int32_t last) {
  std::vector<std::int32_t> v;
  for (std::int32_t s = first + 1; s <= last; ++s) v.push_back(s);
  return v;
}

}  // namespace vandrel::test
