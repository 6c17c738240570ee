// The files of one save, in their fixed order: the open views' files
// (numerical values, the linear chart pages when asked for, phase chart,
// neuron model), then "frequencies.txt", "initial.txt", "interwals.txt".
#pragma once

#include <string>

#include "model/neuron.h"
#include "model/stimulus.h"

namespace vandrel {

class NumericalTable;
class LinearChart;
class PhaseMap;
class ModelPicture;

// The views that exist at the time of the save; a closed view is null.
struct OpenViews {
  const NumericalTable* numerical = nullptr;
  const LinearChart* linear = nullptr;
  const PhaseMap* phase = nullptr;
  const ModelPicture* model = nullptr;
};

// Writes into dir (ending with '/'). The first file that cannot be written
// ends the save with an Error naming it; the files before it stay.
void WriteFileSet(const std::string& dir, const OpenViews& views, bool saveLinearCharts,
                  const TNeuron& neuron, const TFreqTab& freqTab);

}  // namespace vandrel
