#pragma once

#include "gui/views/view_window.h"

namespace vandrel {

class TphaseViewer : public ViewWindow {
  Q_OBJECT

 public:
  explicit TphaseViewer(Simulation& sim);
  void ShowState() override;
};

}  // namespace vandrel
