// The files of one save, in their fixed order: the open views' files
// (ViewSet::SaveToDatabase: numerical values, the linear chart pages when
// asked for, phase chart, neuron model), then "frequencies.txt",
// "initial.txt", "interwals.txt".
#pragma once

#include <string>

#include "model/neuron.h"
#include "model/stimulus.h"

namespace vandrel {

class ViewSet;

// Writes into dir (ending with '/'). The first file that cannot be written
// ends the save with an Error naming it; the files before it stay.
// decimalSeparator is the user's, for the reals of "initial.txt".
void WriteFileSet(const std::string& dir, const ViewSet& views, bool saveLinearCharts,
                  const TNeuron& neuron, const TFreqTab& freqTab, char decimalSeparator);

}  // namespace vandrel
