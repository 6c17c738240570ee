#include "gui/views/model_viewer.h"

namespace vandrel {

TmodelViewer::TmodelViewer(Simulation& sim) : ViewWindow(sim, &Simulation::CloseModel) {
  setWindowTitle(QStringLiteral("Neuron Model View"));
  setCentralWidget(new QWidget(this));
  resize(208, 419);
  move(540, 86);
  sim.GetModelViewer();
}

void TmodelViewer::ShowState() { update(); }

}  // namespace vandrel
