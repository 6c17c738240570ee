#include "platform/packed_picture.h"

#include <cstring>

namespace vandrel {

namespace {
constexpr std::size_t kRunBytes = 5;
constexpr std::size_t kLongestRun = 0xFFFF;
}  // namespace

PackedPicture::PackedPicture(const Picture& picture)
    : width_(picture.Width()), height_(picture.Height()) {
  const std::size_t pixels = static_cast<std::size_t>(width_) * height_;
  const std::uint8_t* p = picture.Data();
  // Count first so the runs take exactly the memory they need.
  std::size_t runs = 0;
  for (std::size_t i = 0; i < pixels;) {
    std::size_t j = i + 1;
    while (j < pixels && j - i < kLongestRun && std::memcmp(p + 3 * j, p + 3 * i, 3) == 0) ++j;
    ++runs;
    i = j;
  }
  runs_.resize(runs * kRunBytes);
  std::uint8_t* out = runs_.data();
  for (std::size_t i = 0; i < pixels;) {
    std::size_t j = i + 1;
    while (j < pixels && j - i < kLongestRun && std::memcmp(p + 3 * j, p + 3 * i, 3) == 0) ++j;
    const std::size_t n = j - i;
    out[0] = static_cast<std::uint8_t>(n);
    out[1] = static_cast<std::uint8_t>(n >> 8);
    std::memcpy(out + 2, p + 3 * i, 3);
    out += kRunBytes;
    i = j;
  }
}

void PackedPicture::UnpackInto(Picture& picture) const {
  if (picture.Width() != width_ || picture.Height() != height_)
    picture = Picture(width_, height_);
  std::uint8_t* dst = picture.MutableData();
  for (std::size_t r = 0; r < runs_.size(); r += kRunBytes) {
    const std::size_t n = runs_[r] | (std::size_t{runs_[r + 1]} << 8);
    const std::uint8_t c0 = runs_[r + 2], c1 = runs_[r + 3], c2 = runs_[r + 4];
    if (c0 == c1 && c1 == c2) {
      std::memset(dst, c0, n * 3);
      dst += n * 3;
      continue;
    }
    for (std::size_t k = 0; k < n; ++k, dst += 3) {
      dst[0] = c0;
      dst[1] = c1;
      dst[2] = c2;
    }
  }
}

Picture PackedPicture::Unpack() const {
  Picture picture;
  UnpackInto(picture);
  return picture;
}

}  // namespace vandrel
