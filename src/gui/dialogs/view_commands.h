// The view windows' commands that save or load pictures: the linear chart's
// "&Export diagrams", "&Import diagrams" and "Show imported files", and the
// phase chart's "Save ". Each is enabled while it can act.
#pragma once

#include "app/simulation.h"

namespace vandrel {

class TlinearViewer;
class TphaseViewer;

// Connects the commands of a newly opened view window (once per window).
void InstallLinearViewCommands(TlinearViewer& viewer);
void InstallPhaseViewCommands(TphaseViewer& viewer, Simulation& sim);

}  // namespace vandrel
