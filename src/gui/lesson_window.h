// The lesson of the experiment in use: its title and text (the lesson.md of
// the library, Markdown shown as rich text) beside the main window, with a
// button that starts the experiment again from its saved simulation. It
// exists for the whole program; closing it only hides it, choosing an
// experiment shows it again.
#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QPushButton;
class QTextBrowser;

namespace vandrel {

struct Experiment;

class LessonWindow : public QWidget {
  Q_OBJECT

 public:
  // `reset` is the main window's "Reset to the experiment"; the button
  // triggers it and follows its enabled state.
  LessonWindow(QAction* reset, QWidget* parent);

  // Shows the experiment's title and lesson (not the window itself).
  void ShowLesson(const Experiment& experiment);

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  QLabel* title_;
  QTextBrowser* text_;
  QPushButton* reset_;
};

}  // namespace vandrel
