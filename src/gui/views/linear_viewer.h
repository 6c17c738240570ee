// "Linear view": the pages of the linear chart with "previous" and "next".
// New steps always go to the last page while the user may look at any page.
// Its File menu exports the pages as pictures and imports pictures of an
// earlier run, which "Show imported files" shows behind the pages.
#pragma once

#include "app/imported_diagrams.h"
#include "gui/views/view_window.h"

class QAction;
class QPlainTextEdit;
class QPushButton;

namespace vandrel {

class ImportedOverlay;
class LinearChart;
class PictureWidget;

class TlinearViewer : public ViewWindow {
  Q_OBJECT

 public:
  TlinearViewer(Simulation& sim, QWidget* parent);
  void ShowState() override;

  static const char* const kMemoText;

 public slots:
  void BitBtn1Click();
  void BitBtn2Click();
  void Exportdiagrams1Click();
  void Importdiagrams1Click();

 private:
  void Detach() override;
  void CreateControls();
  // Builds the menu bar with every item, connected to its slot.
  void CreateActions();
  // Enables the menu's items as the chart and the imported pictures allow.
  void UpdateActions();

  LinearChart* chart_;
  ImportedDiagrams imported_;
  PictureWidget* page_;
  ImportedOverlay* overlay_;
  QPushButton* bitBtn1_;
  QPushButton* bitBtn2_;
  QPlainTextEdit* memo1_;
  QAction* importdiagrams1_;
  QAction* exportdiagrams1_;
  QAction* scale1_;
  QAction* showbg_;
};

}  // namespace vandrel
