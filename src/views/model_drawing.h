// The schematic picture of the cell: white outlines on black drawn once, then
// after every step each enclosed area refilled from the model state. Areas
// are found by border fills from the seed points that LayoutPicture placed
// (read as unsigned 16-bit values, so a negative seed lies off the picture).
#pragma once

#include <cstdint>
#include <vector>

#include "model/neuron.h"
#include "platform/canvas.h"
#include "platform/color.h"

namespace vandrel {

// Draws every outline and sets SomaPt and SpikePt; the areas stay as they are.
void DrawModelPicture(TNeuron& model, std::int32_t T, Canvas& canvas);

// The colour each area was last filled with, so that a refill that would
// paint an area in the colour it has already can be left out. This holds for
// the picture's own geometry, where every seed lies in an area of its own
// that no other fill reaches: refilling such an area with its own colour
// changes no pixel. Empty until the first UpdateModelPicture with it, which
// fills every area.
struct AreaColors {
  std::vector<TColor> last;
};

// Refills synapse marks, spine boxes, soma and memory boxes, and runs the
// output flash: Colors[7] from a firing for 8 steps, then black. Advances
// model.SpikeFlash. With `areas`, the fills that would not change an area
// are skipped; the pixels are the same.
void UpdateModelPicture(TNeuron& model, Canvas& canvas, AreaColors* areas = nullptr);

// The colour of a potential (mV), in bands of 5 mV from -90 to -50.
TColor PotentialColor(const TNeuron& model, float v);
// The colour of a memory box for an LTP value, in bands of 0.1 from 1.8.
TColor MemoryColor(const TNeuron& model, float ltp);

}  // namespace vandrel
