// Many simulations run at once: their cells stepped together by a CellBatch,
// several cells to a vector instruction, each simulation ending exactly as
// RunControl::Start would have left it (cell, stimulus, firing rate, views,
// run state), so that what it shows, traces and saves afterwards is the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "app/run_control.h"
#include "app/simulation.h"

namespace vandrel {

// A simulation and the run control that runs it.
struct SimulationRun {
  Simulation* Sim;
  RunControl* Run;
};

// Runs each simulation as its run's Start(steps) would (the same rules for
// `steps`), none of them looping yet. The ones whose cells a CellBatch
// holds and whose runs have the same number of steps to take are stepped
// together, if they are three or more (two or one are as fast one after
// the other). A run whose steps are looked at (an open
// view, an AfterStep hook) or decided on the way (the linear chart's memory
// guard, pauses at schedule changes) runs alone, as Start runs it. Returns
// how many were stepped together. Throws what a step or a hook throws.
std::size_t RunTogether(std::span<const SimulationRun> runs, std::int32_t steps);

}  // namespace vandrel
