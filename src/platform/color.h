// A colour of the system's pictures: one 8-bit value per channel.
#pragma once

#include <cstdint>

namespace vandrel {

struct TColor {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const TColor&, const TColor&) = default;
};

constexpr TColor kBlack{0, 0, 0};
constexpr TColor kWhite{255, 255, 255};
constexpr TColor kRed{255, 0, 0};
constexpr TColor kLime{0, 255, 0};
constexpr TColor kBlue{0, 0, 255};
constexpr TColor kYellow{255, 255, 0};

}  // namespace vandrel
