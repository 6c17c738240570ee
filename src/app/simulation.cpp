#include "app/simulation.h"

#include <limits>
#include <utility>

#include "platform/assertion.h"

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
  ++runRevision_;
  hasSteps_ = true;
}

void Simulation::SimulateSteps(std::int32_t n, std::int32_t count) {
  VANDREL_ASSERT(count >= 0 && !AnyViewOpen());
  if (count == 0) return;
  // The rate keeps the firings of its last 2000 steps: recording the
  // firings, then the last step, leaves it as recording every step does.
  std::int32_t done = 0;
  const auto recordFiring = [&] {
    if (TheNeuron.Fired == 1 && done < count) rate_.Record(n + (done - 1), true);
  };
  while (done < count) {
    const std::int32_t step = n + done;
    const std::int32_t quiet = QuietSteps(Stim, step, count - done);
    if (quiet == 0) {
      InputSpikes(Stim, TheNeuron, step);
      stepper_.Step(TheNeuron);
      ++done;
      recordFiring();
      continue;
    }
    PassQuietSteps(Stim, TheNeuron, step, quiet);
    // The cell goes through the stretch a firing at a time.
    for (std::int32_t left = quiet; left > 0;) {
      const std::int32_t taken = stepper_.StepQuietly(TheNeuron, left);
      left -= taken;
      done += taken;
      recordFiring();
    }
  }
  rate_.Record(n + (count - 1), TheNeuron.Fired == 1);
  ++runRevision_;
  hasSteps_ = true;
}

bool Simulation::AnyViewOpen() const {
  for (const ViewKindInfo& info : kViewKinds)
    if (views_.IsOpen(info.Kind)) return true;
  return false;
}

void Simulation::RateOfStepsTakenElsewhere(const std::vector<std::int32_t>& firings, std::int32_t last) {
  // The rate keeps the firings of its last 2000 steps: recording only the
  // firings, then the last step, leaves it the same.
  for (const std::int32_t f : firings)
    if (f != last) rate_.Record(f, true);
  rate_.Record(last, !firings.empty() && firings.back() == last);
  ++runRevision_;
  hasSteps_ = true;
}

void Simulation::ResetModel() {
  InitNeuron(TheNeuron, false);
  rate_.Reset();
  views_.Restart();
  Save.SaveEnabled = false;
  ++runRevision_;
  hasSteps_ = false;
}

void Simulation::ChangeParameters(const ParameterValues& values) {
  const bool differ = values != ParameterValuesOf(TheNeuron);
  ApplyParameterValues(TheNeuron, values);
  if (differ) ++setupRevision_;
  ++runRevision_;
}

void Simulation::ChangeSchedule(TFreqTab tab, bool reprogram) {
  if (tab != Stim.FreqTab()) {
    Stim.SetFreqTab(std::move(tab));
    ++setupRevision_;
  }
  if (reprogram) {
    ApplyInitialSchedule(Stim);
    ++runRevision_;
  }
}

CellRest Simulation::PutCellToRest() {
  CellRest before = RestOf(TheNeuron);
  ResetState(TheNeuron);
  ++runRevision_;
  return before;
}

void Simulation::RestoreCellRest(const CellRest& rest) {
  Restore(TheNeuron, rest);
  ++runRevision_;
}

void Simulation::MarkKept() {
  savedRun_ = runRevision_;
  savedSetup_ = setupRevision_;
}

void Simulation::MarkSetupUnsaved() {
  // No revision reaches this one: only a save marks the setup kept again.
  savedSetup_ = std::numeric_limits<std::uint64_t>::max();
}

}  // namespace vandrel
