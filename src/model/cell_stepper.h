// The step of the cell as the programs run it: StepNeuron's function, bit for
// bit, computed from weight tables with the spine sums in vector registers.
// A stepper holds the working data of the step beside the cell (TNeuron
// holds none) and the kernel it computes with; it steps any cell, and keeps
// no state of one between steps that a change of the cell could make stale.
#pragma once

#include <cstdint>
#include <vector>

#include "model/neuron.h"
#include "model/step_workspace.h"
#include "model/vector_targets.h"
#include "platform/assertion.h"

namespace vandrel {

// A form of the step for one vector target, or the reference StepNeuron
// where Step is null. Step takes a whole step of a cell of any shape,
// DefaultStep one of a cell of the default shape (StepWorkspace::defaultShape)
// whose ReP has a Single of its value (RestIsASingle; null where the target
// has no such form), both with a workspace that fits the cell and has finite
// weights; Quiet takes whole steps as CellStepper::StepQuietly does.
struct StepKernel {
  VectorTarget target = 0;  // 0 for the reference
  void (*Step)(TNeuron& n, StepWorkspace& w) = nullptr;
  void (*DefaultStep)(TNeuron& n, StepWorkspace& w) = nullptr;
  std::int32_t (*Quiet)(TNeuron& n, StepWorkspace& w, std::int32_t steps) = nullptr;
};

// Every kernel this processor runs: the vector ones best first, then the
// reference.
std::vector<StepKernel> StepKernels();
// The one the programs use: the best vector kernel, or the reference where
// the processor offers none.
StepKernel FastestStepKernel();
// The kernel's name: its target's ("AVX3", "AVX2", "WASM", ...) or
// "Reference".
const char* StepKernelName(const StepKernel& kernel);

class CellStepper {
 public:
  explicit CellStepper(StepKernel kernel = FastestStepKernel()) : kernel_(kernel) {}

  // One step of n, the same as StepNeuron(n) to the bit. Allocates nothing but
  // a firing's spike-list entry, once the first step of a shape has made its
  // tables. Inline: the check of the shape is all a step adds to its form's
  // call.
  void Step(TNeuron& n) {
    // The shape and ReP are checked on every step (a caller may change them
    // between any two), the form chosen only when they change.
    if (workspace_.FitsShapeOf(n) && n.ReP == workspace_.sampleExpReP) [[likely]] {
      VANDREL_ASSERT(IsSized(n) && form_ != nullptr);
      return form_(n, workspace_);
    }
    StepChoosing(n);
  }
  // Up to `steps` steps of n (steps >= 1) in which no spike arrives (every
  // flag of InEx and InInh 0, and they stay so), up to and including the
  // first that fires: the steps taken, and n as as many Step calls leave it.
  // In between, nothing can see the spine potentials and calcium flags, which
  // only the firing step and the last step make (refractory steps keep them).
  std::int32_t StepQuietly(TNeuron& n, std::int32_t steps);

  const StepKernel& Kernel() const { return kernel_; }

 private:
  using StepForm = void (*)(TNeuron& n, StepWorkspace& w);
  // The workspace made for n if it does not fit it, and the form of the
  // step chosen for it and its ReP: the kernel's, or the reference where the
  // kernel is the reference or the weights are not all finite.
  StepForm Prepare(const TNeuron& n);
  // Step's way where the form is to be chosen first (out of line).
  void StepChoosing(TNeuron& n);

  StepWorkspace workspace_;
  StepKernel kernel_;
  // The form chosen for the shape the workspace was made for and for the
  // ReP its exp values are remembered for (StepWorkspace::sampleExpReP); a
  // workspace made for no shape fits no cell, so the first step chooses.
  StepForm form_ = nullptr;
};

}  // namespace vandrel
