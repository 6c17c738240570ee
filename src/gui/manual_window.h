// "Vandrel manual": the program's help as pages with a contents list, one
// page per part of the main window, per view and per dialog (help/*.md,
// built into the program), and the lessons of the library of experiments.
// F1 opens it at the page of whatever has the focus (ContextHelp). The
// pages link to one another; Back and Forward (Alt+Left, Alt+Right) go
// through the pages read; a lesson's page can start its experiment. Closing
// it only hides it. The short how-to of
// Help > "How to ..." stays a window of its own (HelpWindow).
#pragma once

#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "archive/experiment.h"

class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace vandrel {

class ManualWindow : public QWidget {
  Q_OBJECT

 public:
  // The lessons are those of `lessons`, in their order; without any, the
  // contents say `problem` (why the library is missing) instead. With
  // `startsExperiments`, a lesson's page has a link that starts its
  // experiment (ExperimentChosen).
  ManualWindow(const std::vector<Experiment>& lessons, const QString& problem, bool startsExperiments,
               QWidget* parent);

  // Shows the page (an id of HelpPages, or LessonPageId of a lesson) with
  // its entry selected in the contents; an unknown id shows the main
  // window's page. Does not show the window itself.
  void ShowPage(const QString& id);
  // The id of the page shown.
  QString CurrentPage() const;

 signals:
  // A lesson's "Start this experiment": lessons[index] of the constructor.
  void ExperimentChosen(std::size_t index);

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void FillContents(const QString& problem);
  // The contents follow the page shown, however it was reached (a link,
  // Back, a click in the contents).
  void SelectEntryOf(const QString& id);
  // A link of a page: another page, a lesson's experiment, or a web page.
  void FollowLink(const QUrl& url);

  std::vector<Experiment> lessons_;
  QTreeWidget* contents_;
  QTextBrowser* text_;
};

}  // namespace vandrel
