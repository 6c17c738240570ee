#include "gui/views/model_viewer.h"

namespace vandrel {

TmodelViewer::TmodelViewer(Simulation& sim) : ViewWindow(sim, &Simulation::CloseModel) {
  sim.GetModelViewer();
}

void TmodelViewer::ShowState() { update(); }

}  // namespace vandrel
