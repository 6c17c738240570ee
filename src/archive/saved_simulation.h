// Reading a saved simulation directory back: its stimulus schedule
// ("frequencies.txt"), its parameters ("initial.txt") and its description
// ("desc.txt"), so that a run can be started again from what was saved.
#pragma once

#include <string>
#include <vector>

#include "model/cell_parameters.h"
#include "model/neuron.h"
#include "model/stimulus.h"

namespace vandrel {

struct SavedSimulation {
  std::string Directory;       // as given, ending with '/'
  TFreqTab FreqTab;            // one row per input of the model
  ParameterValues Parameters;  // checked: within range and ordered
  std::string SimulationName;  // the date and time of "Start simulation: "
  std::string Description;     // the description lines, joined by '\n'
};

// Reads the three files of dir (a trailing '/' is optional) for a model with
// the input counts and drawing geometry of `model`. Everything is read and
// checked before anything is returned. Throws Error with one line naming the
// file and what is wrong in it:
//   "<dir>/frequencies.txt: section [6], key 1.q: 'x' is not an integer"
//   "<dir>/initial.txt: section [Settings], key LSW: LSW must be a number from 0 to 1"
//   "<dir>/initial.txt: section [Settings], key NE: 14 where this program has 13"
//   "<dir>/desc.txt: line 1 does not begin with \"Start simulation: \""
// and "<path>: the file cannot be read" for a missing or unreadable file.
SavedSimulation ReadSavedSimulation(const std::string& dir, const TNeuron& model);

// The paths of the three files ReadSavedSimulation reads from dir, in the
// order it reads them.
std::vector<std::string> SavedSimulationFiles(const std::string& dir);

// "initial.txt" alone (see above).
ParameterValues ReadInitialFile(const std::string& path, const TNeuron& model);

}  // namespace vandrel
