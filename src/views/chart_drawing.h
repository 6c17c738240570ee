// The two drawing routines of the linear chart: the frame of an empty page and
// the column of one step. One pixel column per step, one pixel per millivolt.
#pragma once

#include <cstdint>

#include "model/neuron.h"
#include "platform/canvas.h"
#include "platform/picture.h"
#include "views/drawing_sizes.h"

namespace vandrel {

// y of the threshold line; the resting line lies Alh pixels below it.
std::int32_t ChartThresholdY(const TNeuron& model, std::int32_t T);

// Blackens the page and draws the input lines (excitatory red, inhibitory
// lime), the threshold line (red) and the resting line (blue).
void DrawChartFrame(const TNeuron& model, std::int32_t T, Picture& picture);

// Draws step n into column n mod (width + 1): a white mark above every input
// line that spikes, a white firing mark above the threshold line, the yellow
// soma potential point and, at a firing, a dotted yellow line in the next
// column. The column width itself lies just outside a page of that width.
void DrawChartStep(const TNeuron& model, std::int32_t T, std::int32_t n, Canvas& canvas,
                   std::int32_t width);

}  // namespace vandrel
