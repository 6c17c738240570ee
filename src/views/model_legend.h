// The colour keys of the neuron model view: which colour paints which band
// of potential (soma and spine boxes) and of LTP value (memory boxes), with
// the colours of the picture's layout. For the window to draw beside the
// picture.
#pragma once

#include <string>
#include <vector>

#include "platform/color.h"
#include "views/model_layout.h"

namespace vandrel {

struct LegendEntry {
  TColor Color;
  std::string Text;  // the band, e.g. "-75 to -70 mV"
};

// Top to bottom from the highest potential: "-50 mV and above" down to
// "-90 mV and below" (which shares the colour of the first band).
std::vector<LegendEntry> PotentialLegend(const ModelLayout& layout);
// Top to bottom from the highest LTP value: "2.2 and above" down to
// "below 1.0" (black).
std::vector<LegendEntry> MemoryLegend(const ModelLayout& layout);

}  // namespace vandrel
