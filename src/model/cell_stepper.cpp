#include "model/cell_stepper.h"

#include <span>

#include "platform/assertion.h"

namespace vandrel {

// The kernel of every target compiled, best first (step_kernel.cpp).
extern const StepKernel* const kStepKernels[];
extern const std::size_t kStepKernelCount;

namespace {

// Steps 3 and 4: the arrivals of the spikes flagged in InEx and InInh.
void Arrivals(TNeuron& n) {
  const std::uint8_t* inEx = n.InEx.data();
  const std::uint8_t* caFlag = n.CaFlag.data();
  // A spike trains its memory line if the spine was at or above CaMT in the
  // previous computed step: the memory line is added to before the spines
  // set the flags anew (the spines do not read memory lines).
  for (std::int32_t i = 1; i <= n.NE; ++i) {
    if (inEx[i] != 1) continue;
    n.ExTab.AddTimeCourse(static_cast<std::size_t>(i), n.ExKernel, LTPValue(n, i));
    if (caFlag[i] == 1) n.MexTab.AddTimeCourse(static_cast<std::size_t>(i), n.MexKernel, 1.0);
  }
  const std::uint8_t* inInh = n.InInh.data();
  for (std::int32_t j = 1; j <= n.NI; ++j) {
    if (inInh[j] != 1) continue;
    n.InhRun[j] = 6;
    n.InhTab[j].AddTimeCourse(n.InhKernel, 1.0);
  }
}

// Steps 7 (its inhibitory terms and the floor) to 9: `soma` holds the
// resting potential and the excitatory terms.
void SomaAndLines(TNeuron& n, float soma) {
  const double rest = n.ReP;
  for (std::int32_t j = 1; j <= n.NI; ++j)
    soma = static_cast<float>((static_cast<double>(soma) + static_cast<double>(n.InhTab[j].Now())) - rest);
  if (static_cast<double>(n.KEP) > soma) soma = static_cast<float>(n.KEP);
  n.SomaPot = soma;

  const auto restSingle = static_cast<Sample>(rest);
  if (static_cast<double>(soma) >= n.Treshold) {
    n.Fired = 1;
    n.Refrak = static_cast<std::uint8_t>(n.CRefrak);
    n.ExTab.FillFrom(1, restSingle);
    for (std::int32_t j = 1; j <= n.NI; ++j) n.InhTab[j].fill(restSingle);
    return;
  }
  n.ExTab.Advance();
  n.MexTab.Advance();
  for (std::int32_t j = 1; j <= n.NI; ++j) {
    if (n.Hyper == 0) {
      n.InhTab[j].Advance();
    } else if (n.InhRun[j] > 0) {
      n.InhRun[j] = static_cast<std::uint8_t>(n.InhRun[j] - 1);
      n.InhTab[j].Advance();
    } else {
      n.InhSleep[j] = static_cast<std::uint8_t>(n.InhSleep[j] + 1);
      if (n.InhSleep[j] == n.SleepC) {
        n.InhSleep[j] = 0;
        n.InhTab[j].Advance();
      }
    }
  }
}

// Step 11: a firing's entry in SpikeTimes and the intervals (out of line: the
// step's own code then needs few registers saved).
[[gnu::noinline]] void RecordFiring(TNeuron& n) {
  n.SpikeTimes.push_back(static_cast<std::uint16_t>(static_cast<std::uint32_t>(n.SpikeClock)));
  const std::size_t c = n.SpikeTimes.size();
  if (c >= 3) {
    const auto& e = n.SpikeTimes;
    n.LastISI = static_cast<std::uint16_t>(e[c - 1] - e[c - 2]);
    n.PrevISI = static_cast<std::uint16_t>(e[c - 2] - e[c - 3]);
  }
}

}  // namespace

std::vector<StepKernel> StepKernels() {
  std::vector<StepKernel> kernels;
  for (const StepKernel* k : RunnableEntries(std::span<const StepKernel* const>(kStepKernels, kStepKernelCount)))
    if (IsVectorTarget(k->target) && k->Sums != nullptr) kernels.push_back(*k);
  kernels.push_back(StepKernel{});
  return kernels;
}

StepKernel FastestStepKernel() { return StepKernels().front(); }

const char* StepKernelName(const StepKernel& kernel) {
  return kernel.Sums == nullptr ? "Reference" : VectorTargetName(kernel.target);
}

void CellStepper::Step(TNeuron& n) {
  if (kernel_.Sums == nullptr) return StepNeuron(n);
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
    Arrivals(n);
    SomaAndLines(n, kernel_.Sums(n, workspace_));
  }
  n.Hyper = static_cast<double>(n.ReP) > n.SomaPot ? 1 : 0;
  if (n.Fired == 1) {
    RecordFiring(n);
  } else {
    n.SpikeClock = static_cast<std::int32_t>(static_cast<std::uint32_t>(n.SpikeClock) + 1u);
  }
}

}  // namespace vandrel
