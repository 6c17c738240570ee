#include "python/python_simulation.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <string>

#include "app/save_commands.h"
#include "model/random.h"

namespace vandrel::python {

PythonSimulation::SeedFirst::SeedFirst(const std::optional<std::uint64_t>& seed) {
  rng::FixSeed(seed);
}

PythonSimulation::PythonSimulation(const SimulationSetup& setup)
    : seeded_(setup.seed), run_(sim_) {
  if (setup.schedule) sim_.Stim.FreqTab = *setup.schedule;
  for (const ViewKind kind : setup.views) sim_.OpenView(kind);
}

std::int32_t PythonSimulation::Run(std::int32_t steps, const TraceArrays* trace,
                                  const std::function<bool()>& carryOn) {
  assert(steps >= 0);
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
  // Row row0 of the trace holds the first step of this part.
  const std::int32_t before = run_.CurrentStep();
  const std::int32_t first = before - row0;
  if (trace) {
    const TNeuron& n = sim_.TheNeuron;
    const std::size_t spines = static_cast<std::size_t>(n.NPos);
    const std::size_t inputs = static_cast<std::size_t>(n.NE);
    run_.AfterStep = [&, trace](std::int32_t shown) {
      // `shown` is the step just simulated + 1, as the main window shows it.
      const auto row = static_cast<std::size_t>(shown - 1 - first);
      trace->step[row] = shown - 1;
      trace->fired[row] = static_cast<std::uint8_t>(n.Fired);
      trace->somaPot[row] = n.SomaPot;
      float* spine = trace->spine + row * spines;
      for (std::size_t p = 1; p <= spines; ++p) spine[p - 1] = n.SpinePot[p];
      double* memVol = trace->memVol + row * inputs;
      float* ltp = trace->ltp + row * inputs;
      for (std::size_t i = 1; i <= inputs; ++i) {
        memVol[i - 1] = n.MemVol[i];
        ltp[i - 1] = LTPValue(n, static_cast<std::int32_t>(i));
      }
    };
  } else {
    run_.AfterStep = nullptr;
  }
  assert(!run_.RunActive());  // nothing here stops a run half-way
  run_.Start(steps);
  run_.AfterStep = nullptr;
  return run_.CurrentStep() - before;
}

void PythonSimulation::Reset() { run_.New(); }

std::string PythonSimulation::Save(const std::string& base, const std::string& description,
                                   bool linearCharts) {
  return SaveAsNewDatabase(sim_, base, description, linearCharts);
}

}  // namespace vandrel::python
