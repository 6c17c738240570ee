#include "model/cell_stepper.h"

#include <span>

#include "platform/assertion.h"

namespace vandrel {

// The kernel of every target compiled, best first (step_kernel.cpp).
extern const StepKernel* const kStepKernels[];
extern const std::size_t kStepKernelCount;

std::vector<StepKernel> StepKernels() {
  std::vector<StepKernel> kernels;
  for (const StepKernel* k : RunnableEntries(std::span<const StepKernel* const>(kStepKernels, kStepKernelCount)))
    if (IsVectorTarget(k->target) && k->Step != nullptr) kernels.push_back(*k);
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
  return kernel.Step == nullptr ? "Reference" : VectorTargetName(kernel.target);
}

namespace {

// The reference as a form of the step.
void ReferenceStep(TNeuron& n, StepWorkspace&) { StepNeuron(n); }

}  // namespace

CellStepper::StepForm CellStepper::Prepare(const TNeuron& n) {
  VANDREL_ASSERT(IsSized(n) && n.NE >= 2 && n.NPos >= 2 && n.NPos <= n.NE + n.NI);
  if (kernel_.Step == nullptr) return &ReferenceStep;
  if (!workspace_.FitsShapeOf(n)) {
    workspace_.Rebuild(n);  // for n's ReP too
  } else {
    if (n.ReP == workspace_.sampleExpReP) return form_;
    workspace_.ForgetSampleExps(n.ReP);
  }
  // Weights that are not numbers make a resting line's term count: only
  // the reference adds every term.
  const bool ownForm = workspace_.defaultShape && kernel_.DefaultStep != nullptr && RestIsASingle(n);
  form_ = !workspace_.finiteWeights ? &ReferenceStep : ownForm ? kernel_.DefaultStep : kernel_.Step;
  return form_;
}

void CellStepper::StepChoosing(TNeuron& n) { Prepare(n)(n, workspace_); }

std::int32_t CellStepper::StepQuietly(TNeuron& n, std::int32_t steps) {
  VANDREL_ASSERT(steps >= 1);
  if (Prepare(n) != &ReferenceStep) return kernel_.Quiet(n, workspace_, steps);
  for (std::int32_t k = 1; k <= steps; ++k) {
    StepNeuron(n);
    if (n.Fired == 1) return k;
  }
  return steps;
}

}  // namespace vandrel
