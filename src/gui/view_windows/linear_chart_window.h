// "Linear view": the pages of the linear chart, scaled to the window, with
// the numbers of the input lines and the millivolts of the potential band
// beside the page, the page's steps, model time and number under it, and
// the ways to page: "previous" and "next", a page field to jump to any
// page, the keys PageUp/PageDown, Left/Right, Home and End, and "Follow the
// run" (on: each new page is shown as it opens; off: the shown page stays).
// New steps always go to the last page while the user may look at any page.
// Its File menu exports the pages as pictures and imports pictures of an
// earlier run, which "Show imported files" shows behind the pages.
#pragma once

#include "app/imported_diagrams.h"
#include "gui/view_windows/view_window.h"
#include "platform/picture.h"

class QAction;
class QLabel;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace vandrel {

class LinearChart;
class PictureWidget;

class LinearChartWindow : public ViewWindow {
  Q_OBJECT

 public:
  LinearChartWindow(Simulation& sim, QWidget* parent);
  void ShowState() override;

  static const char* const kMemoText;

 public slots:
  void PreviousPage();
  void NextPage();
  void ExportPages();
  void ImportPictures();

 private:
  void Detach() override;
  void CreateControls();
  // Builds the menu bar with every item, connected to its slot.
  void CreateActions();
  // Enables the menu's items as the chart and the imported pictures allow.
  void UpdateActions();
  // Shows page `index` (clamped to the pages there are).
  void GoToPage(std::size_t index);
  // The page shown, with the imported picture behind it when asked for.
  const Picture* ShownPicture();
  // The input numbers and millivolts beside the page's lines.
  void DrawRowLabels(QPainter& painter, const QRect& page, double scale) const;

  LinearChart* chart_;
  ImportedDiagrams imported_;
  Picture composed_;  // the shown page over its imported picture
  PictureWidget* page_;
  QLabel* caption_;
  QSpinBox* pageSpin_;
  QToolButton* followButton_;
  QPushButton* bitBtn1_;
  QPushButton* bitBtn2_;
  QPlainTextEdit* memo1_;
  QAction* importdiagrams1_;
  QAction* exportdiagrams1_;
  QAction* scale1_;
  QAction* showbg_;
  QAction* followRun_;
  QAction* firstPage_;
  QAction* previousPage_;
  QAction* nextPage_;
  QAction* lastPage_;
};

}  // namespace vandrel
