/*
 * Declares a view window constructed from the simulation alone, without a parent.
 */
#pragma once

#include "gui/views/view_window.h"

namespace vandrel {

class TnumericalViewer : public ViewWindow {
  Q_OBJECT

 public:
  explicit TnumericalViewer(Simulation& sim);
  void ShowState() override;
};

}  // namespace vandrel
