#pragma once

#include "gui/views/view_window.h"

namespace vandrel {

class TlinearViewer : public ViewWindow {
  Q_OBJECT

 public:
  explicit TlinearViewer(Simulation& sim);
  void ShowState() override;
};

}  // namespace vandrel
