#include "gui/views/linear_viewer.h"

namespace vandrel {

TlinearViewer::TlinearViewer(Simulation& sim) : ViewWindow(sim, &Simulation::CloseLinear) {
  sim.GetLinearViewer();
}

void TlinearViewer::ShowState() { update(); }

}  // namespace vandrel
