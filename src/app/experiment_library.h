// Where the program finds its library of experiments (archive/experiment.h),
// and starting a simulation from one of them.
#pragma once

#include <string>
#include <vector>

#include "app/run_control.h"
#include "app/simulation.h"
#include "archive/experiment.h"
#include "archive/saved_simulation.h"

namespace vandrel {

// The places the library may be for a program whose binary (the executable,
// or the Python module's shared object) is at ownBinary, in the order they
// are tried:
// 1. share/vandrel/experiments one to four levels above ownBinary's
//    directory: an installed tree under any prefix (bin/ is one level below
//    it, the Python package four);
// 2. the source tree's experiments/, when ownBinary lies inside the build
//    tree this program was built in (a program run where it was built);
// 3. share/vandrel/experiments under the install prefix it was configured for.
std::vector<std::string> ExperimentsDirectoryCandidates(const std::string& ownBinary);

// The first candidate that holds an index.txt, ending with '/'. Throws Error
// "the library of experiments cannot be found (looked in A, B, ...)".
std::string FindExperimentsDirectory(const std::string& ownBinary);

// As "Open simulation..." with the experiment's saved simulation
// (ReadExperimentSimulation, then StartFromSaved); its Error leaves
// everything as it was. Returns what was read, for its description.
SavedSimulation StartFromExperiment(Simulation& sim, RunControl& run, const Experiment& experiment);

}  // namespace vandrel
