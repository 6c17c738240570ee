#include "gui/views/phase_viewer.h"

namespace vandrel {

TphaseViewer::TphaseViewer(Simulation& sim) : ViewWindow(sim, &Simulation::ClosePhase) {
  sim.GetPhaseViewer();
}

void TphaseViewer::ShowState() { update(); }

}  // namespace vandrel
