// "Soma potential": the soma potential against time, a page of steps at a
// time, with the cell's threshold, rest and floor at their values of now
// (the view's own picture with its axes, numbers and legend, scaled to the
// window with its proportions kept).
#pragma once

#include "gui/view_windows/view_window.h"

namespace vandrel {

class SomaPotentialPlot;
class SomaPlotWidget;

class SomaPotentialWindow : public ViewWindow {
  Q_OBJECT

 public:
  SomaPotentialWindow(Simulation& sim, QWidget* parent);
  void ShowState() override;

 private:
  void Detach() override;
  SomaPotentialPlot* content_;
  SomaPlotWidget* plot_;
};

}  // namespace vandrel
