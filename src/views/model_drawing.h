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
#include "views/model_layout.h"

namespace vandrel {

// Draws every outline of model's picture as laid out for the top margin T;
// the areas stay as they are.
void DrawModelPicture(const TNeuron& model, const ModelLayout& layout, std::int32_t T, Canvas& canvas);

// One area of the picture as a step refills it: the area around seed bounded
// by pixels of the colour border, painted with brush when paint is set.
struct AreaFill {
  TPoint seed;
  TColor border;
  bool paint = true;
  TColor brush;
};

// The areas of the picture, always the same ones in the same order: the
// output flash, the synapse marks, the soma, the spine boxes and the memory
// boxes. Filled in for the model's state after a step: the flash is painted
// Colors[7] at a firing and black 8 steps later, and not painted in between;
// every other area is painted at every step. spikeFlash is the picture's
// flash countdown (0..10), which this advances.
void ModelPictureFills(const TNeuron& model, const ModelLayout& layout, std::uint8_t& spikeFlash,
                       std::vector<AreaFill>& fills);

// Applies the fills of ModelPictureFills, each a border fill from its seed,
// in order: the picture of the step, made the plain way.
void UpdateModelPicture(const TNeuron& model, const ModelLayout& layout, std::uint8_t& spikeFlash,
                        Canvas& canvas);
// One fill as UpdateModelPicture makes it (seeds are read as unsigned 16-bit
// values, so a negative one lies off the picture and paints nothing).
void ApplyFill(Canvas& canvas, const AreaFill& fill);

// The colour of a potential (mV), in bands of 5 mV from -90 to -50.
TColor PotentialColor(const ModelLayout& layout, float v);
// The colour of a memory box for an LTP value, in bands of 0.1 from 1.8.
TColor MemoryColor(const ModelLayout& layout, float ltp);

}  // namespace vandrel
