// A picture kept in a compact lossless form: runs of equal pixels, each run a
// 16-bit little-endian count followed by R, G, B. Chart pages are mostly black
// with thin coloured lines, so a page packs to a few kilobytes; packing and
// unpacking are one pass over the pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/picture.h"

namespace vandrel {

class PackedPicture {
 public:
  PackedPicture() = default;
  explicit PackedPicture(const Picture& picture);

  // The picture of width x height whose runs are `runs`, as Runs() gives
  // them; throws Error when they do not cover exactly its pixels (bytes that
  // did not come from Runs()).
  static PackedPicture FromRuns(int width, int height, std::vector<std::uint8_t> runs);

  Picture Unpack() const;
  void UnpackInto(Picture& picture) const;  // reuses picture's memory when the size fits
  std::size_t ByteSize() const { return runs_.capacity(); }
  std::span<const std::uint8_t> Runs() const { return runs_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> runs_;
};

}  // namespace vandrel
