/*
 * Creates, fills and paints the pixel bytes of a picture; SpanFill prepares eight pixels of one
 * colour once, and Paint copies them along a row.
 */
#include "platform/picture.h"

#include <algorithm>
#include <cstring>

namespace vandrel {

// The size of pixels_ is computed from the clamped members, so they must stay declared before it.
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

SpanFill::SpanFill(TColor c) : colour_(c) {
  for (std::size_t k = 0; k < sizeof eight_; k += 3) {
    eight_[k] = c.r;
    eight_[k + 1] = c.g;
    eight_[k + 2] = c.b;
  }
}

void SpanFill::Paint(Picture& p, int y, int x0, int x1) const {
  if (y < 0 || y >= p.Height()) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, p.Width() - 1);
  std::uint8_t* q = p.MutableData() + (static_cast<std::size_t>(y) * p.Width() + x0) * 3;
  int x = x0;
  // For x0 = 2 and x1 = 12 one copy covers 2..9 and the next loop paints 10..12.
  for (; x + 8 <= x1 + 1; x += 8, q += sizeof eight_) std::memcpy(q, eight_, sizeof eight_);
  for (; x <= x1; ++x, q += 3) {
    q[0] = colour_.r;
    q[1] = colour_.g;
    q[2] = colour_.b;
  }
}

}  // namespace vandrel
