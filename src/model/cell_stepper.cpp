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

void CellStepper::Step(TNeuron& n) {
  if (kernel_.Computed == nullptr) return StepNeuron(n);
  VANDREL_ASSERT(n.NE >= 2 && n.NPos >= 2 && n.NPos <= n.NE + n.NI &&
                 n.InEx.size() == static_cast<std::size_t>(n.NE) + 1 &&
                 n.InInh.size() == static_cast<std::size_t>(n.NI) + 1 &&
                 n.MemVol.size() == static_cast<std::size_t>(n.NE + n.NI) + 1 &&
                 n.SpinePot.size() == n.MemVol.size() && n.CaFlag.size() == n.InEx.size() &&
                 n.ExTab.size() == n.InEx.size() && n.MexTab.size() == n.InEx.size() &&
                 n.InhTab.size() == n.InInh.size() && n.InhRun.size() == n.InInh.size() &&
                 n.InhSleep.size() == n.InInh.size());
  if (!workspace_.FitsShapeOf(n)) workspace_.Rebuild(n);
  // Weights that are not numbers make a resting line's term count: only
  // the reference adds every term.
  if (!workspace_.finiteWeights) return StepNeuron(n);

  n.Fired = 0;
  if (n.Refrak != 0) {
    if (n.Refrak == n.CRefrak - 1) n.SomaPot = static_cast<float>(n.ReP);
    n.Refrak = static_cast<std::uint8_t>(n.Refrak - 1);
  } else {
    kernel_.Computed(n, workspace_);
  }
  n.Hyper = static_cast<double>(n.ReP) > n.SomaPot ? 1 : 0;
  if (n.Fired == 1) {
    RecordFiring(n);
  } else {
    n.SpikeClock = static_cast<std::int32_t>(static_cast<std::uint32_t>(n.SpikeClock) + 1u);
  }
}

}  // namespace vandrel
