// One simulation as a Python script holds it: the program's Simulation with
// its run control, stepped through the same calls as the desktop program's
// Start and vandrel-batch, so every value it hands out is the value they have.
// Nothing here knows Python; module.cpp turns arguments and results into
// Python objects.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/run_control.h"
#include "app/simulation.h"
#include "model/cell_parameters.h"
#include "model/stimulus.h"
#include "views/view_kind.h"

namespace vandrel::python {

// What a new simulation starts from; every field already checked.
struct SimulationSetup {
  std::optional<TFreqTab> schedule;          // none: the default schedule
  std::optional<ParameterValues> parameters;  // none: the defaults; else CheckParameterValues passed
  std::optional<std::uint64_t> seed;         // none: random inputs seeded from the clock
  std::vector<ViewKind> views;               // the views that record from step 0
  char decimalSeparator = '.';               // the user's, for the values saved
};

// Where a recorded run writes the state after each of its steps: row r of
// every array is the r-th step of the run. Each array holds at least as many
// rows as the run has steps; spine has SpineColumns() and memVol and ltp
// InputColumns() values per row.
struct TraceArrays {
  std::int32_t* step = nullptr;
  std::uint8_t* fired = nullptr;
  float* somaPot = nullptr;
  float* spine = nullptr;
  double* memVol = nullptr;
  float* ltp = nullptr;
};

class PythonSimulation {
 public:
  // A new simulation at step 0 with setup's schedule, parameters, seed and
  // views (already checked, so nothing is refused here).
  explicit PythonSimulation(const SimulationSetup& setup);
  PythonSimulation(const PythonSimulation&) = delete;
  PythonSimulation& operator=(const PythonSimulation&) = delete;

  // Simulates `steps` (>= 0) steps on from the current step, as Start does,
  // writing each step's state into `trace` when given. Between runs of
  // kStepsBetweenChecks steps `carryOn` (if given) is asked whether to go on.
  // Returns the number of steps simulated: fewer than asked only when
  // carryOn said no. A run that would pass the last step number is refused
  // before any step (CheckStepLimit's ArgumentError).
  std::int32_t Run(std::int32_t steps, const TraceArrays* trace,
                   const std::function<bool()>& carryOn = nullptr);
  // At most 2^16 steps: the firing steps are found from the model's 16-bit
  // spike list after each part (see FiringSteps).
  static constexpr std::int32_t kStepsBetweenChecks = 1 << 16;

  // Runs every simulation of `sims` `steps` steps as Run does each (without
  // carryOn), their cells stepped together where they fit (RunTogether):
  // traces[k] is simulation k's trace, or null. A run of them that would
  // pass the last step number is refused before any step
  // (CheckStepLimit's ArgumentError). The simulations are distinct.
  static void RunTogether(std::span<PythonSimulation* const> sims, std::int32_t steps,
                          std::span<const TraceArrays* const> traces);

  // New: the cell at rest with its parameters, step 0; schedule and views stay.
  void Reset();

  // The step number of every firing since the start or Reset, in order: the
  // steps whose trace row has `fired` set. Unlike the model's spike list
  // (Neuron().SpikeTimes, the spike clock's low 16 bits), true step numbers.
  const std::vector<std::int64_t>& FiringSteps() const { return firingSteps_; }
  // The seed of the random inputs; none: they are seeded from the clock.
  const std::optional<std::uint64_t>& Seed() const { return seed_; }
  // The schedule the stimulus runs (with every change a run made to it).
  const TFreqTab& Schedule() const { return sim_.Stim.FreqTab(); }
  // The views that record, in kViewKinds order.
  const std::vector<ViewKind>& Views() const { return views_; }

  // Saves as a new simulation directory under `base`, as vandrel-batch --save
  // does; returns its path (ending with '/'). Throws Error naming what could
  // not be written.
  std::string Save(const std::string& base, const std::string& description, bool linearCharts);

  // The number of the next step to simulate (the steps simulated since New).
  std::int32_t CurrentStep() const { return run_.CurrentStep(); }
  // The cell as the last step left it.
  const TNeuron& Neuron() const { return sim_.TheNeuron; }
  // Values per row of TraceArrays::spine (spine positions) and of memVol and
  // ltp (excitatory inputs).
  std::int32_t SpineColumns() const { return sim_.TheNeuron.NPos; }
  std::int32_t InputColumns() const { return sim_.TheNeuron.NE; }

 private:
  std::int32_t RunPart(std::int32_t steps, const TraceArrays* trace, std::int32_t row);

  // Adds the firings of the part just run to firingSteps_.
  void AddFiringSteps(std::int32_t partStart, std::int32_t clockAtStart, std::size_t firingsBefore);

  Simulation sim_;
  RunControl run_;
  std::optional<std::uint64_t> seed_;
  std::vector<ViewKind> views_;
  std::vector<std::int64_t> firingSteps_;
};

}  // namespace vandrel::python
