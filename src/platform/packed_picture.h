// A picture kept in a compact lossless form: runs of equal pixels, each run a
// 16-bit little-endian count followed by R, G, B. Chart pages are mostly black
// with thin coloured lines, so a page packs to a few kilobytes; packing and
// unpacking are one pass over the pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/picture.h"

namespace vandrel {

class PackedPicture {
 public:
  PackedPicture() = default;
  explicit PackedPicture(const Picture& picture);

  Picture Unpack() const;
  void UnpackInto(Picture& picture) const;  // reuses picture's memory when the size fits
  std::size_t ByteSize() const { return runs_.capacity(); }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> runs_;
};

}  // namespace vandrel
