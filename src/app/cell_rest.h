// What "Set initial values" puts to rest in the cell (ResetState), kept so
// that the reset can be undone: the time courses, the delay lines, the
// memory and its calcium flags, the inhibitory slow-down. The spike list,
// the clock, the refractory count and the soma potential are not part of it:
// a reset leaves them as they are.
#pragma once

#include <cstdint>
#include <vector>

#include "model/neuron.h"

namespace vandrel {

struct CellRest {
  KernelRow ExKernel{};
  KernelRow MexKernel{};
  KernelRow InhKernel{};
  TExTab ExTab;
  TMexTab MexTab;
  TInhTab InhTab;
  std::vector<double> MemVol;
  std::vector<std::uint8_t> CaFlag;
  TInInh InhSleep;
  std::uint8_t Hyper = 0;
};

// The parts of n that ResetState sets.
CellRest RestOf(const TNeuron& n);
// Puts them back into n, which must have the input counts they were taken
// with (asserted).
void Restore(TNeuron& n, const CellRest& rest);

}  // namespace vandrel
