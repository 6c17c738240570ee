#include "platform/picture.h"

#include <algorithm>

namespace vandrel {

Picture::Picture(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_ * 3, 255) {}

void Picture::Fill(TColor c) {
  if (c.r == c.g && c.g == c.b) {
    std::fill(pixels_.begin(), pixels_.end(), c.r);
    return;
  }
  for (std::size_t i = 0; i < pixels_.size(); i += 3) {
    pixels_[i] = c.r;
    pixels_[i + 1] = c.g;
    pixels_[i + 2] = c.b;
  }
}

}  // namespace vandrel
