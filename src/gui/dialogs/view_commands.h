// The view windows' commands that save or load pictures: the linear chart's
// "&Export diagrams", "&Import diagrams" and "Show imported files", and the
// phase chart's "Save ". Each is enabled while it can act.
#pragma once

namespace vandrel {

class TlinearViewer;
class TphaseViewer;

// Called once by each window as it is built; the commands live with it.
void InstallLinearViewCommands(TlinearViewer& viewer);
void InstallPhaseViewCommands(TphaseViewer& viewer);

}  // namespace vandrel
