#include "archive/file_set.h"

#include <exception>

#include "archive/simulation_files.h"
#include "platform/error.h"
#include "views/linear_chart.h"
#include "views/model_picture.h"
#include "views/numerical_table.h"
#include "views/phase_map.h"

namespace vandrel {

namespace {

// A view's own failure that is not an Error (say, an allocation or stream
// exception) still has to end the save with a message for the user.
template <class F>
void SaveView(const char* files, const std::string& dir, F&& save) {
  try {
    save();
  } catch (const Error&) {
    throw;
  } catch (const std::exception& e) {
    throw Error(std::string("Cannot write ") + files + " in " + dir + ": " + e.what());
  }
}

}  // namespace

void WriteFileSet(const std::string& dir, const OpenViews& views, bool saveLinearCharts,
                  const TNeuron& neuron, const TFreqTab& freqTab) {
  if (views.numerical)
    SaveView("numerical.txt", dir, [&] { views.numerical->SaveToDatabase(dir); });
  if (views.linear && saveLinearCharts)
    SaveView("the linear chart pages", dir, [&] { views.linear->SaveToDatabase(dir); });
  if (views.phase) SaveView("phase.bmp", dir, [&] { views.phase->SaveToDatabase(dir); });
  if (views.model) SaveView("neuron.bmp", dir, [&] { views.model->SaveToDatabase(dir); });
  WriteFrequenciesFile(neuron, freqTab, dir);
  WriteInitialFile(neuron, dir);
  WriteIntervalsFile(neuron, dir);
}

}  // namespace vandrel
