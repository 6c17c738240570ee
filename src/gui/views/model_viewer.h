#pragma once

#include "gui/views/view_window.h"

namespace vandrel {

class TmodelViewer : public ViewWindow {
  Q_OBJECT

 public:
  explicit TmodelViewer(Simulation& sim);
  void ShowState() override;
};

}  // namespace vandrel
