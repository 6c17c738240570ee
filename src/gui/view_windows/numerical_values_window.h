// "Numerical values": the grid of the numerical values view, one row per
// dendritic position (spine potential, memory volume, LTP value).
#pragma once

#include <cstdint>

#include "gui/view_windows/view_window.h"

class QFrame;
class QTableView;

namespace vandrel {

class NumericalGridModel;

class NumericalValuesWindow : public ViewWindow {
  Q_OBJECT

 public:
  NumericalValuesWindow(Simulation& sim, QWidget* parent);
  void ShowState() override;

 protected:
  // The bevel and the grid follow the window's size, with the margins of
  // the 307 x 454 window as it first opens (the grid scrolls when made smaller).
  void resizeEvent(QResizeEvent* event) override;
  // The columns fit their fields once the grid has its size on the screen.
  void showEvent(QShowEvent* event) override;
  // The window's first size: 307 x 454, within the screen.
  void SizeAsWindow() override;

 private:
  void Detach() override;
  void FitColumnsToFields();

  QFrame* bevel1_;
  QTableView* grid_;
  NumericalGridModel* model_;
  bool fieldsFitted_ = false;
};

}  // namespace vandrel
