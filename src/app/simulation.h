// One simulation as the program holds it: the cell, its stimulus, the views
// that follow it and the state of the save commands. The desktop program and
// vandrel-batch both own exactly one and step it through SimulateStep.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/firing_rate.h"
#include "model/neuron.h"
#include "model/stimulus.h"

namespace vandrel {

class NumericalTable;
class LinearChart;
class PhaseMap;
class ModelPicture;

struct SaveState {
  std::string SimulationName;     // date and time of the last "Save as a new database"
  std::string DatabaseDir;        // simulation directory of the last confirmed save, ends with '/'
  bool SaveLinearCharts = false;  // the "save linear charts" box of that save
  bool SaveEnabled = false;       // "&Save" is offered
};

class Simulation {
 public:
  // Program start: default parameters, resting cell, picture seeds, default schedule.
  Simulation();
  ~Simulation();
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  TNeuron TheNeuron;
  Stimulus Stim;
  const std::int32_t TopMargin = 10;
  SaveState Save;

  // One step n: stimulus, model, then every open view in the fixed order.
  void SimulateStep(std::int32_t n);

  // The model part of New: the cell is rebuilt with its parameters, the linear
  // chart restarts, "&Save" is withdrawn; schedule and other views stay.
  void ResetModel();

  // The firings of the last second of model time, over the steps simulated
  // since program start or New.
  const FiringRate& Rate() const { return rate_; }

  // Views: created on first use, kept until closed. A closed view is null.
  NumericalTable& GetNumericalViewer();
  LinearChart& GetLinearViewer();
  PhaseMap& GetPhaseViewer();
  ModelPicture& GetModelViewer();
  NumericalTable* Numerical() const { return numerical_.get(); }
  LinearChart* Linear() const { return linear_.get(); }
  PhaseMap* Phase() const { return phase_.get(); }
  ModelPicture* Model() const { return model_.get(); }
  void CloseNumerical();
  void CloseLinear();
  void ClosePhase();
  void CloseModel();

 private:
  FiringRate rate_;
  std::unique_ptr<NumericalTable> numerical_;
  std::unique_ptr<LinearChart> linear_;
  std::unique_ptr<PhaseMap> phase_;
  std::unique_ptr<ModelPicture> model_;
};

}  // namespace vandrel
