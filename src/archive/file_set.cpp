/*
 * Runs the writers of a save one after another into one directory; nothing is caught here, so a
 * throw skips the writers after it.
 */
#include "archive/file_set.h"

#include "archive/simulation_files.h"
#include "views/view_set.h"

namespace vandrel {

void WriteFileSet(const std::string& dir, const ViewSet& views, bool saveLinearCharts,
                  const TNeuron& neuron, const TFreqTab& freqTab, char decimalSeparator) {
  views.SaveToDatabase(dir, saveLinearCharts);
  WriteFrequenciesFile(neuron, freqTab, dir);
  WriteInitialFile(neuron, dir, decimalSeparator);
  WriteIntervalsFile(neuron, dir);
}

}  // namespace vandrel
