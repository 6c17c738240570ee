/*
 * Copies the parts of a neuron that a reset changes into a CellRest and writes them back later.
 */
#include "app/cell_rest.h"

#include "platform/assertion.h"

namespace vandrel {

CellRest RestOf(const TNeuron& n) {
  // The initialisation goes by position, so this order must follow CellRest's fields; two swapped
  // kernels share a type and would still compile.
  return {n.ExKernel, n.MexKernel, n.InhKernel, n.ExTab,  n.MexTab,
          n.InhTab,   n.MemVol,    n.CaFlag,    n.InhSleep, n.Hyper};
}

void Restore(TNeuron& n, const CellRest& rest) {
  VANDREL_ASSERT(rest.ExTab.size() == n.ExTab.size() && rest.InhTab.size() == n.InhTab.size() &&
                 rest.MemVol.size() == n.MemVol.size());
  n.ExKernel = rest.ExKernel;
  n.MexKernel = rest.MexKernel;
  n.InhKernel = rest.InhKernel;
  n.ExTab = rest.ExTab;
  n.MexTab = rest.MexTab;
  n.InhTab = rest.InhTab;
  n.MemVol = rest.MemVol;
  n.CaFlag = rest.CaFlag;
  n.InhSleep = rest.InhSleep;
  n.Hyper = rest.Hyper;
}

}  // namespace vandrel
