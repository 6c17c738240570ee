// The colour keys of the neuron model view: which colour paints which band
// of potential (soma and spine boxes) and of LTP value (memory boxes), with
// the colours the model holds. For the window to draw beside the picture.
#pragma once

#include <string>
#include <vector>

#include "model/neuron.h"
#include "platform/color.h"

namespace vandrel {

struct LegendEntry {
  TColor Color;
  std::string Text;  // the band, e.g. "-75 to -70 mV"
};

// Top to bottom from the highest potential: "-50 mV and above" down to
// "-90 mV and below" (which shares the colour of the first band).
std::vector<LegendEntry> PotentialLegend(const TNeuron& model);
// Top to bottom from the highest LTP value: "2.2 and above" down to
// "below 1.0" (black).
std::vector<LegendEntry> MemoryLegend(const TNeuron& model);

}  // namespace vandrel
