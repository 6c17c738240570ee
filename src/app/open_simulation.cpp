#include "app/open_simulation.h"

namespace vandrel {

SavedSimulation OpenSimulation(Simulation& sim, RunControl& run, const std::string& dir) {
  SavedSimulation saved = ReadSavedSimulation(dir, sim.TheNeuron);
  StartFromSaved(sim, run, saved);
  return saved;
}

void StartFromSaved(Simulation& sim, RunControl& run, const SavedSimulation& saved) {
  // Checked by the reader, so neither step below can fail halfway.
  CheckParameterValues(saved.Parameters, '.');
  sim.ChangeSchedule(saved.FreqTab, false);
  sim.ChangeParameters(saved.Parameters);
  run.New();
  // The simulation is what its files hold: nothing of it is unsaved.
  sim.MarkKept();
}

}  // namespace vandrel
