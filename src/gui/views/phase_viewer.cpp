#include "gui/views/phase_viewer.h"

namespace vandrel {

TphaseViewer::TphaseViewer(Simulation& sim) : ViewWindow(sim, &Simulation::ClosePhase) {
  setWindowTitle(QStringLiteral("Phase diagram"));
  auto* client = new QWidget(this);
  client->setFixedSize(710, 710);
  setCentralWidget(client);
  move(166, 0);
  sim.GetPhaseViewer();
}

void TphaseViewer::ShowState() { update(); }

}  // namespace vandrel
