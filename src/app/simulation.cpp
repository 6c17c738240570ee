#include "app/simulation.h"

#include "views/linear_chart.h"
#include "views/model_picture.h"
#include "views/numerical_table.h"
#include "views/phase_map.h"

namespace vandrel {

Simulation::Simulation() {
  InitNeuron(TheNeuron, true);
  LayoutPicture(TheNeuron, static_cast<std::int16_t>(TopMargin));
  BuildDefaultSchedule(Stim, TheNeuron);
}

Simulation::~Simulation() = default;

void Simulation::SimulateStep(std::int32_t n) {
  InputSpikes(Stim, TheNeuron, n);
  StepNeuron(TheNeuron);
  rate_.Record(n, TheNeuron.Fired == 1);
  if (numerical_) numerical_->ShowStep(n);
  if (linear_) linear_->ShowStep(n);
  if (model_) model_->ShowStep(n);
  if (phase_ && TheNeuron.Fired == 1 && TheNeuron.SpikeTimes.size() > 2)
    phase_->ShowStep(TheNeuron.LastISI, TheNeuron.PrevISI);
}

void Simulation::ResetModel() {
  FreeNeuron(TheNeuron);
  InitNeuron(TheNeuron, false);
  LayoutPicture(TheNeuron, static_cast<std::int16_t>(TopMargin));
  rate_.Reset();
  if (linear_) linear_->ResetChart();
  Save.SaveEnabled = false;
}

NumericalTable& Simulation::GetNumericalViewer() {
  if (!numerical_) numerical_ = std::make_unique<NumericalTable>(TheNeuron);
  return *numerical_;
}

LinearChart& Simulation::GetLinearViewer() {
  if (!linear_) linear_ = std::make_unique<LinearChart>(TheNeuron, TopMargin);
  return *linear_;
}

PhaseMap& Simulation::GetPhaseViewer() {
  if (!phase_) phase_ = std::make_unique<PhaseMap>();
  return *phase_;
}

ModelPicture& Simulation::GetModelViewer() {
  if (!model_) model_ = std::make_unique<ModelPicture>(TheNeuron, TopMargin);
  return *model_;
}

void Simulation::CloseNumerical() { numerical_.reset(); }
void Simulation::CloseLinear() { linear_.reset(); }
void Simulation::ClosePhase() { phase_.reset(); }
void Simulation::CloseModel() { model_.reset(); }

}  // namespace vandrel
