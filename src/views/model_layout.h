// Where the neuron model picture puts its parts and which colours it paints
// them in: its columns, its thirteen colours and the seed points its areas
// are filled from. The picture owns one; the cell knows nothing of it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/neuron.h"
#include "platform/color.h"
#include "views/drawing_sizes.h"

namespace vandrel {

// A point of the model picture: two 16-bit integers, read as unsigned by
// the fills (a negative one lies off the picture).
struct TPoint {
  std::int16_t x = 0;
  std::int16_t y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct ModelLayout {
  // Columns, from the picture's base width.
  std::int32_t PicX1 = kDrawingSizes.RYS * 55 / 100;  // x of the excitatory column
  std::int32_t PicX2 = kDrawingSizes.RYS * 70 / 100;
  std::int32_t PicX3 = kDrawingSizes.RYS * 47 / 100;  // x of the inhibitory column
  std::int32_t PicX4 = kDrawingSizes.RYS * 78 / 100;
  // Entries 1..13; what each paints is told where it is used (model_drawing).
  std::array<TColor, 14> Colors{TColor{0, 0, 0},
                                {0, 0, 255},     {0, 204, 255},  {0, 255, 0},     {0, 255, 255},
                                {194, 254, 255}, {0, 255, 138},  {192, 192, 192}, {255, 255, 0},
                                {165, 42, 42},   {255, 0, 0},    {255, 0, 255},   {238, 130, 238},
                                {255, 99, 71}};
  // Seed points, set by LayoutPicture.
  std::vector<TPoint> ExSynPts;     // NE + 1: synapse mark of excitatory input i
  std::vector<TPoint> InhSynPts;    // NI + 1: synapse mark of inhibitory input j
  std::vector<TPoint> MemPts;       // NE + 1: memory box of excitatory input i
  std::vector<TPoint> SpinePts;     // NE + 2: spine box of position 1..NE + 1
  std::vector<TPoint> InhSpinePts;  // NI: spine box of position NE + 1 + k, k = 1..NI - 1
  TPoint SomaPt;                    // the soma
  TPoint SpikePt;                   // the output flash
};

// The default columns and colours with the seed points of the picture of a
// cell with model's NE and NI (NI >= 1) for the top margin T (pixels; every
// coordinate in 16-bit arithmetic, wrapping as the points do).
ModelLayout LayoutPicture(const TNeuron& model, std::int16_t T);

}  // namespace vandrel
