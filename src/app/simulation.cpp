#include "app/simulation.h"

namespace vandrel {

Simulation::Simulation(std::optional<std::uint64_t> seed) {
  Stim.Random.FixSeed(seed);
  InitNeuron(TheNeuron, true);
  LayoutPicture(TheNeuron, static_cast<std::int16_t>(TopMargin));
  BuildDefaultSchedule(Stim, TheNeuron);
}

Simulation::~Simulation() = default;

void Simulation::SimulateStep(std::int32_t n) {
  InputSpikes(Stim, TheNeuron, n);
  stepper_.Step(TheNeuron);
  rate_.Record(n, TheNeuron.Fired == 1);
  views_.ShowStep(n);
}

void Simulation::ResetModel() {
  InitNeuron(TheNeuron, false);
  LayoutPicture(TheNeuron, static_cast<std::int16_t>(TopMargin));
  rate_.Reset();
  views_.Restart();
  Save.SaveEnabled = false;
}

}  // namespace vandrel
