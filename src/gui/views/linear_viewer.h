// "Linear view": the pages of the linear chart with "previous" and "next".
// New steps always go to the last page while the user may look at any page.
#pragma once

#include "gui/views/view_window.h"

class QAction;
class QPlainTextEdit;
class QPushButton;

namespace vandrel {

class LinearChart;
class PictureWidget;

class TlinearViewer : public ViewWindow {
  Q_OBJECT

 public:
  explicit TlinearViewer(Simulation& sim);
  ~TlinearViewer() override;
  void ShowState() override;

  static const char* const kMemoText;
  PictureWidget* page() const { return page_; }
  QPushButton* previousButton() const { return bitBtn1_; }
  QPushButton* nextButton() const { return bitBtn2_; }
  // The menu items; InstallLinearViewCommands attaches the picture commands.
  QAction* Importdiagrams1() const { return importdiagrams1_; }
  QAction* Exportdiagrams1() const { return exportdiagrams1_; }
  QAction* Scale1() const { return scale1_; }
  QAction* showbg() const { return showbg_; }
  // The chart shown, null once the window is closing.
  LinearChart* chart() const { return chart_; }

 public slots:
  void BitBtn1Click();
  void BitBtn2Click();

 private:
  LinearChart* chart_;
  PictureWidget* page_;
  QPushButton* bitBtn1_;
  QPushButton* bitBtn2_;
  QPlainTextEdit* memo1_;
  QAction* importdiagrams1_;
  QAction* exportdiagrams1_;
  QAction* scale1_;
  QAction* showbg_;
};

}  // namespace vandrel
