// The sizes in pixels the linear chart and the neuron model picture are drawn
// with. They are not the cell's: the model computes without them. They are
// shown with the cell's parameters and written into "initial.txt" (as "Blh",
// "Alh", "PulsH" and "RYS"), and nothing changes them.
#pragma once

#include <cstdint>

namespace vandrel {

struct DrawingSizes {
  std::int32_t Blh = 15;   // vertical distance between input lines
  std::int32_t Alh = 30;   // height of the potential band
  std::int32_t PulsH = 8;  // height of a spike mark in the linear chart
  std::int32_t RYS = 200;  // base width of the model picture
};

inline constexpr DrawingSizes kDrawingSizes{};

}  // namespace vandrel
