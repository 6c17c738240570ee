#include "model/cell_stepper.h"

#include <span>

#include "model/step_parts.h"
#include "platform/assertion.h"

namespace vandrel {

// The kernel of every target compiled, best first (step_kernel.cpp).
extern const StepKernel* const kStepKernels[];
extern const std::size_t kStepKernelCount;

std::vector<StepKernel> StepKernels() {
  std::vector<StepKernel> kernels;
  for (const StepKernel* k : RunnableEntries(std::span<const StepKernel* const>(kStepKernels, kStepKernelCount)))
    if (IsVectorTarget(k->target) && k->Computed != nullptr) kernels.push_back(*k);
  kernels.push_back(StepKernel{});
  return kernels;
}

StepKernel FastestStepKernel() {
  // Every stepper starts with it; the choice cannot change while the program
  // runs.
  static const StepKernel fastest = StepKernels().front();
  return fastest;
}

const char* StepKernelName(const StepKernel& kernel) {
  return kernel.Computed == nullptr ? "Reference" : VectorTargetName(kernel.target);
}

// The cell is one the kernels step, and the workspace fits it: otherwise
// only the reference steps it.
bool CellStepper::Ready(const TNeuron& n) {
  if (kernel_.Computed == nullptr) return false;
  VANDREL_ASSERT(IsSized(n) && n.NE >= 2 && n.NPos >= 2 && n.NPos <= n.NE + n.NI);
  if (!workspace_.FitsShapeOf(n)) workspace_.Rebuild(n);
  // Weights that are not numbers make a resting line's term count: only
  // the reference adds every term.
  return workspace_.finiteWeights;
}

void CellStepper::Step(TNeuron& n) {
  if (!Ready(n)) return StepNeuron(n);
  if (step_parts::BeginStep(n)) kernel_.Computed(n, workspace_);
  step_parts::EndStep(n);
}

std::int32_t CellStepper::StepQuietly(TNeuron& n, std::int32_t steps) {
  VANDREL_ASSERT(steps >= 1);
  if (Ready(n)) return kernel_.Quiet(n, workspace_, steps);
  for (std::int32_t k = 1; k <= steps; ++k) {
    StepNeuron(n);
    if (n.Fired == 1) return k;
  }
  return steps;
}

}  // namespace vandrel
