// A 24-bit raster picture. Pixels are stored row by row, top row first, three
// bytes per pixel in the order R, G, B and no padding between rows, so a window
// can show the memory as it is (an RGB888 image with Stride() bytes per line).
// A new picture is white.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/color.h"

namespace vandrel {

// What GetPixel reads outside a picture: any colour but white would do; the
// phase chart relies on "outside is never white".
constexpr TColor kOutsidePixel = kBlack;

class Picture {
 public:
  Picture() = default;  // 0 x 0
  Picture(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Stride() const { return width_ * 3; }
  const std::uint8_t* Data() const { return pixels_.data(); }
  std::uint8_t* MutableData() { return pixels_.data(); }
  std::size_t ByteSize() const { return pixels_.size(); }

  bool Contains(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_;
  }
  // Outside the picture GetPixel reads kOutsidePixel and SetPixel does nothing.
  TColor GetPixel(int x, int y) const {
    if (!Contains(x, y)) return kOutsidePixel;
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 3];
    return {p[0], p[1], p[2]};
  }
  void SetPixel(int x, int y, TColor c) {
    if (!Contains(x, y)) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 3];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
  }
  void Fill(TColor c);

  friend bool operator==(const Picture&, const Picture&) = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

// One colour laid out as eight pixels, to paint runs of a row eight pixels
// at a time (made once for the many runs of an area).
class SpanFill {
 public:
  explicit SpanFill(TColor c);
  // Pixels x0..x1 (inclusive) of row y of p become the colour; the part
  // outside p is left out.
  void Paint(Picture& p, int y, int x0, int x1) const;

 private:
  TColor colour_;
  std::uint8_t eight_[3 * 8];
};

}  // namespace vandrel
