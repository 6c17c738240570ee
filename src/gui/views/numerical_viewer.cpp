/*
 * A simulation window that answers each state update by scheduling its own repaint.
 */
#include "gui/views/numerical_viewer.h"

namespace vandrel {

TnumericalViewer::TnumericalViewer(Simulation& sim) : ViewWindow(sim, &Simulation::CloseNumerical) {
  sim.GetNumericalViewer();
}

void TnumericalViewer::ShowState() { update(); }

}  // namespace vandrel
