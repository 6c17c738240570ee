// "Open simulation...": a saved simulation's schedule and parameters become
// the program's, and a new simulation begins with them as New begins one.
#pragma once

#include "app/run_control.h"
#include "app/simulation.h"
#include "archive/saved_simulation.h"

namespace vandrel {

// Reads dir (ReadSavedSimulation; its Error leaves everything as it was),
// then: the schedule and the parameters are taken over and New runs
// (counters, cell, open views, "&Save" as New leaves them); the simulation
// counts as kept (Simulation::MarkKept). Returns what was read, for its
// description.
SavedSimulation OpenSimulation(Simulation& sim, RunControl& run, const std::string& dir);

// The same with what was read already.
void StartFromSaved(Simulation& sim, RunControl& run, const SavedSimulation& saved);

}  // namespace vandrel
