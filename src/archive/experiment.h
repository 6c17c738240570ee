// The library of experiments: ready-made saved simulations, each with a
// lesson. A library is a directory holding "index.txt" (the experiments'
// names in teaching order, one a line) and one directory per experiment:
// the three files a save writes and "Open simulation..." reads
// (frequencies.txt, initial.txt, desc.txt) and "lesson.md", whose first line
// is "# " + the title, whose second is "Steps: " + the steps the lesson runs,
// and whose rest is the lesson's text (Markdown).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/saved_simulation.h"
#include "model/neuron.h"

namespace vandrel {

struct Experiment {
  std::string Name;       // the directory's name, as --experiment takes it
  std::string Title;      // as the Experiments menu lists it
  std::int32_t Steps = 0;  // the steps the lesson runs
  std::string Lesson;     // the text after the Steps line (Markdown)
  std::string Directory;  // the experiment's saved simulation, ending with '/'
};

// Whether `name` can name an experiment: 1 to 64 lower-case letters, digits
// and '-', not beginning with '-'. Nothing else is ever looked up, so that a
// name cannot lead out of the library ("../x", "/etc").
bool IsExperimentName(const std::string& name);

// The experiments of the library at `root` in the order of its index.txt,
// their lessons read (not their saved simulations). Throws Error naming the
// file and the fault: "<root>/index.txt: the file cannot be read",
// "<root>/index.txt: line 3: 'X y' is not an experiment name",
// "<root>/cooperativity/lesson.md: line 2 does not begin with \"Steps: \"".
std::vector<Experiment> ListExperiments(const std::string& root);

// The experiment called `name` of the library at `root`. Throws Error
// "unknown experiment 'x' (ltp-demonstration, ...)" for a name the index does
// not hold, or one of ListExperiments' errors.
Experiment FindExperiment(const std::string& root, const std::string& name);

// The experiment's saved simulation (ReadSavedSimulation of its directory,
// with its errors) for a model like `model`.
SavedSimulation ReadExperimentSimulation(const Experiment& experiment, const TNeuron& model);

}  // namespace vandrel
