#include "app/simulation.h"

namespace vandrel {

Simulation::Simulation(std::optional<std::uint64_t> seed) {
  Stim.Random.FixSeed(seed);
  InitNeuron(TheNeuron, true);
  BuildDefaultSchedule(Stim, TheNeuron);
}

Simulation::~Simulation() = default;

void Simulation::SimulateStep(std::int32_t n) {
  InputSpikes(Stim, TheNeuron, n);
  stepper_.Step(TheNeuron);
  rate_.Record(n, TheNeuron.Fired == 1);
  views_.ShowStep(n);
}

void Simulation::RateOfStepsTakenElsewhere(const std::vector<std::int32_t>& firings, std::int32_t last) {
  // The rate keeps the firings of its last 2000 steps: recording only the
  // firings, then the last step, leaves it the same.
  for (const std::int32_t f : firings)
    if (f != last) rate_.Record(f, true);
  rate_.Record(last, !firings.empty() && firings.back() == last);
}

void Simulation::ResetModel() {
  InitNeuron(TheNeuron, false);
  rate_.Reset();
  views_.Restart();
  Save.SaveEnabled = false;
}

}  // namespace vandrel
