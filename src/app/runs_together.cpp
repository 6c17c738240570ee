#include "app/runs_together.h"

#include <map>
#include <vector>

#include "model/cell_batch.h"
#include "platform/assertion.h"

namespace vandrel {

namespace {

// Fewer cells than this run as fast alone: a few cells share a narrow
// block of kNarrowLanes, whose lanes, taken or not, cost about a third of
// what a cell costs alone, so that three cells in one take about as long as
// alone and four take less (bench_batch's BM_FewCellsBatch against
// BM_ExampleCellsAlone).
constexpr std::size_t kFewestTogether = 4;

// Whether the run is stepped in a batch: nothing but its end decides where
// it stops, and nothing looks at its steps. (A batch can show every step
// of a cell, but taking a cell's state out of its block after every step
// costs more than the batch saves: such runs are faster alone.)
bool Batchable(const SimulationRun& r) {
  return r.Run->Looping() && !r.Run->PausesAtScheduleChanges() && !r.Sim->AnyViewOpen() &&
         !r.Run->AfterStep && CellBatch::Fits(r.Sim->TheNeuron, r.Sim->Stim);
}

void RunBatch(const std::vector<const SimulationRun*>& runs, std::int32_t steps) {
  CellBatch batch;
  for (const SimulationRun* r : runs) batch.Add(r->Sim->TheNeuron, r->Sim->Stim, r->Run->LoopNext());
  batch.Run(steps);
  for (std::size_t cell = 0; cell < runs.size(); ++cell) {
    const SimulationRun& r = *runs[cell];
    batch.Take(cell, r.Sim->TheNeuron, r.Sim->Stim);
    r.Sim->RateOfStepsTakenElsewhere(batch.FiringsOfLastRun(cell), batch.NextStep(cell) - 1);
    r.Run->TakenElsewhere(steps);
  }
}

}  // namespace

std::size_t RunTogether(std::span<const SimulationRun> runs, std::int32_t steps) {
  for (const SimulationRun& r : runs) {
    VANDREL_ASSERT(r.Sim != nullptr && r.Run != nullptr && !r.Run->Looping());
    r.Run->Begin(steps);
  }
  std::map<std::int32_t, std::vector<const SimulationRun*>> together;  // by the steps to take
  for (const SimulationRun& r : runs) {
    if (Batchable(r)) {
      together[r.Run->LoopEnd() - r.Run->LoopNext()].push_back(&r);
    } else {
      while (r.Run->RunSlice(1 << 16)) {
      }
    }
  }
  std::size_t batched = 0;
  for (const auto& [count, group] : together) {
    if (group.size() >= kFewestTogether) {
      RunBatch(group, count);
      batched += group.size();
      continue;
    }
    for (const SimulationRun* r : group)
      while (r->Run->RunSlice(1 << 16)) {
      }
  }
  return batched;
}

}  // namespace vandrel
