#include "app/save_commands.h"

#include "app/run_arguments.h"
#include "archive/database_dir.h"
#include "archive/file_set.h"
#include "archive/simulation_files.h"
#include "platform/error.h"

namespace vandrel {

const std::string& BeginSaveAsNew(Simulation& sim, const Clock& clock) {
  sim.Save.SimulationName = SimulationNameOf(clock());
  return sim.Save.SimulationName;
}

std::string ConfirmSaveDialog(const std::string& pathText, const std::string& simName,
                              const std::string& description, const Clock& clock) {
  // The system would take the path up to a NUL and make that directory.
  CheckNoNulByte(pathText);
  const std::string target = CreateSimulationDirectory(pathText, simName);
  WriteDescriptionFile(target, simName, clock(), description);
  return target;
}

std::string FinishSaveAsNew(Simulation& sim, const std::string& targetDir, bool saveLinearCharts) {
  // A confirmed dialog moves the database directory even if a file fails
  // below: "desc.txt" is already there, and Save then retries into it.
  sim.Save.DatabaseDir = targetDir;
  sim.Save.SaveLinearCharts = saveLinearCharts;
  WriteFileSet(targetDir, sim.Views(), saveLinearCharts, sim.TheNeuron, sim.Stim.FreqTab(),
               sim.DecimalSeparator);
  sim.Save.SaveEnabled = true;
  sim.MarkKept();
  return kSavedMessage;
}

std::string SaveAsNewDatabase(Simulation& sim, const std::string& pathText,
                              const std::string& description, bool saveLinearCharts,
                              const Clock& clock) {
  const std::string simName = BeginSaveAsNew(sim, clock);
  const std::string target = ConfirmSaveDialog(pathText, simName, description, clock);
  FinishSaveAsNew(sim, target, saveLinearCharts);
  return target;
}

std::string SaveAgain(Simulation& sim) {
  if (!sim.Save.SaveEnabled || sim.Save.DatabaseDir.empty())
    throw Error("Nothing to save into yet: use \"Save as a new database\" first");
  WriteFileSet(sim.Save.DatabaseDir, sim.Views(), sim.Save.SaveLinearCharts, sim.TheNeuron,
               sim.Stim.FreqTab(), sim.DecimalSeparator);
  sim.MarkKept();
  return kSavedMessage;
}

}  // namespace vandrel
