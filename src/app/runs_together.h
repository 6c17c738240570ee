// Many simulations run at once: their cells stepped together by a CellBatch,
// several cells to a vector instruction, each simulation ending exactly as
// RunControl::Start would have left it (cell, stimulus, firing rate, views,
// run state), so that what it shows, traces and saves afterwards is the same.
#pragma once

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
// together (if they are enough of them to fill a good part of a block:
// fewer run one after the other, which is faster); a run with the linear chart open (whose memory guard has a say
// before its pages) or one that pauses at schedule changes runs alone, as
// Start runs it. A simulation with an open view or a run with an AfterStep
// hook sees every step as Start shows it. Throws what a step or a hook throws.
void RunTogether(std::span<const SimulationRun> runs, std::int32_t steps);

}  // namespace vandrel
