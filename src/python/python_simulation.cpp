#include "python/python_simulation.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <optional>
#include <vector>
#include <string>

#include "app/run_arguments.h"
#include "app/runs_together.h"
#include "app/save_commands.h"
#include "platform/assertion.h"

namespace vandrel::python {

namespace {

// Writes the state after each step into row (step - firstStep) of the arrays.
class TraceRecorder {
 public:
  TraceRecorder(const TNeuron& n, const TraceArrays& arrays, std::int32_t firstStep)
      : n_(n),
        arrays_(arrays),
        firstStep_(firstStep),
        spines_(static_cast<std::size_t>(n.NPos)),
        inputs_(static_cast<std::size_t>(n.NE)),
        lastMemVol_(inputs_ + 1, std::numeric_limits<double>::quiet_NaN()),
        lastLtp_(inputs_ + 1, 0.0f) {}

  // `shown` is the step just simulated + 1, as the main window shows it.
  void Record(std::int32_t shown) {
    const std::int32_t step = shown - 1;
    const auto row = static_cast<std::size_t>(step - firstStep_);
    arrays_.step[row] = step;
    arrays_.fired[row] = static_cast<std::uint8_t>(n_.Fired);
    arrays_.somaPot[row] = n_.SomaPot;
    float* spine = arrays_.spine + row * spines_;
    for (std::size_t p = 1; p <= spines_; ++p) spine[p - 1] = n_.SpinePot[p];
    double* memVol = arrays_.memVol + row * inputs_;
    float* ltp = arrays_.ltp + row * inputs_;
    for (std::size_t i = 1; i <= inputs_; ++i) {
      const double m = n_.MemVol[i];
      memVol[i - 1] = m;
      // LTPValue takes a logarithm, while a memory volume often stays the
      // same for many steps; the same volume gives the same bits.
      if (std::bit_cast<std::uint64_t>(m) != std::bit_cast<std::uint64_t>(lastMemVol_[i])) {
        lastMemVol_[i] = m;
        lastLtp_[i] = LTPValue(n_, static_cast<std::int32_t>(i));
      }
      ltp[i - 1] = lastLtp_[i];
    }
  }

 private:
  const TNeuron& n_;
  TraceArrays arrays_;
  std::int32_t firstStep_;
  std::size_t spines_, inputs_;
  std::vector<double> lastMemVol_;
  std::vector<float> lastLtp_;
};

}  // namespace

// Run takes every step it is asked for: a run that stopped itself for want of
// memory would stay paused, which Run's contract has no place for yet.
PythonSimulation::PythonSimulation(const SimulationSetup& setup)
    : sim_(setup.seed), run_(sim_, MemoryGauge()), seed_(setup.seed), views_(setup.views) {
  sim_.DecimalSeparator = setup.decimalSeparator;
  if (setup.schedule) sim_.Stim.SetFreqTab(*setup.schedule);
  if (setup.parameters) ApplyParameterValues(sim_.TheNeuron, *setup.parameters);
  for (const ViewKind kind : setup.views) sim_.OpenView(kind);
}

std::int32_t PythonSimulation::Run(std::int32_t steps, const TraceArrays* trace,
                                  const std::function<bool()>& carryOn) {
  VANDREL_ASSERT(steps >= 0);
  CheckStepLimit(run_.CurrentStep(), steps);
  std::int32_t done = 0;
  while (true) {
    const std::int32_t part = std::min(steps - done, kStepsBetweenChecks);
    const std::int32_t ran = RunPart(part, trace, done);
    done += ran;
    if (done == steps || ran < part || (carryOn && !carryOn())) return done;
  }
}

std::int32_t PythonSimulation::RunPart(std::int32_t steps, const TraceArrays* trace,
                                       std::int32_t row0) {
  VANDREL_ASSERT(steps <= kStepsBetweenChecks);
  const std::int32_t before = run_.CurrentStep();
  const std::int32_t clockBefore = sim_.TheNeuron.SpikeClock;
  const std::size_t firingsBefore = sim_.TheNeuron.SpikeTimes.size();
  std::optional<TraceRecorder> recorder;
  if (trace) {
    // Row row0 of the trace holds the first step of this part.
    recorder.emplace(sim_.TheNeuron, *trace, before - row0);
    run_.AfterStep = [&recorder](std::int32_t shown) { recorder->Record(shown); };
  } else {
    run_.AfterStep = nullptr;
  }
  VANDREL_ASSERT(!run_.RunActive());  // nothing here stops a run half-way
  run_.Start(steps);
  run_.AfterStep = nullptr;
  AddFiringSteps(before, clockBefore, firingsBefore);
  return run_.CurrentStep() - before;
}

void PythonSimulation::RunTogether(std::span<PythonSimulation* const> sims, std::int32_t steps,
                                   std::span<const TraceArrays* const> traces) {
  VANDREL_ASSERT(steps >= 0 && traces.size() == sims.size());
  for (PythonSimulation* sim : sims) CheckStepLimit(sim->run_.CurrentStep(), steps);
  // In parts, as Run: each part's firing steps follow from its spike list.
  for (std::int32_t done = 0; done < steps;) {
    const std::int32_t part = std::min(steps - done, kStepsBetweenChecks);
    std::vector<std::int32_t> before, clockBefore;
    std::vector<std::size_t> firingsBefore;
    std::vector<std::optional<TraceRecorder>> recorders(sims.size());
    std::vector<SimulationRun> runs;
    for (std::size_t k = 0; k < sims.size(); ++k) {
      PythonSimulation& sim = *sims[k];
      VANDREL_ASSERT(!sim.run_.RunActive());
      before.push_back(sim.run_.CurrentStep());
      clockBefore.push_back(sim.sim_.TheNeuron.SpikeClock);
      firingsBefore.push_back(sim.sim_.TheNeuron.SpikeTimes.size());
      sim.run_.AfterStep = nullptr;
      if (traces[k]) {
        auto& recorder = recorders[k].emplace(sim.sim_.TheNeuron, *traces[k], before.back() - done);
        sim.run_.AfterStep = [&recorder](std::int32_t shown) { recorder.Record(shown); };
      }
      runs.push_back({&sim.sim_, &sim.run_});
    }
    vandrel::RunTogether(runs, part);
    for (std::size_t k = 0; k < sims.size(); ++k) {
      sims[k]->run_.AfterStep = nullptr;
      sims[k]->AddFiringSteps(before[k], clockBefore[k], firingsBefore[k]);
    }
    done += part;
  }
}

void PythonSimulation::AddFiringSteps(std::int32_t partStart, std::int32_t clockAtStart,
                                      std::size_t firingsBefore) {
  // The spike clock counts the steps that did not fire, so the j-th firing of
  // the part (from 0), at step s, found it at clockAtStart + (s - partStart) - j.
  // The list keeps only its low 16 bits, but s - partStart - j is below the
  // part's length, at most 2^16, so those bits determine it.
  const std::vector<std::uint16_t>& clock = sim_.TheNeuron.SpikeTimes;
  const auto start = static_cast<std::uint16_t>(static_cast<std::uint32_t>(clockAtStart));
  for (std::size_t k = firingsBefore; k < clock.size(); ++k) {
    const auto nonFiring = static_cast<std::uint16_t>(clock[k] - start);
    firingSteps_.push_back(static_cast<std::int64_t>(partStart) + nonFiring +
                           static_cast<std::int64_t>(k - firingsBefore));
  }
}

void PythonSimulation::Reset() {
  run_.New();
  firingSteps_.clear();
}

std::string PythonSimulation::Save(const std::string& base, const std::string& description,
                                   bool linearCharts) {
  return SaveAsNewDatabase(sim_, base, description, linearCharts);
}

}  // namespace vandrel::python
