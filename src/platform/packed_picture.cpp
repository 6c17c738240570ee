/*
 * Packs a picture into five-byte runs and expands them again. The constructor walks the pixels as
 * one sequence, so a run can pass from one row into the next, and RunEnd tells it where each run
 * stops. FromRuns takes ready-made runs and checks their counts against the size before it keeps
 * them. UnpackInto relies on this: it writes wherever the counts lead, without a bound of its own.
 */
#include "platform/packed_picture.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "platform/error.h"

namespace vandrel {

namespace {
constexpr std::size_t kRunBytes = 5;
// The count has 16 bits, so a longer stretch is split: 100000 equal pixels become runs of 65535
// and 34465.
constexpr std::size_t kLongestRun = 0xFFFF;

// Where the run of the pixel at i ends (exclusive), at most kLongestRun long.
// Runs of grey (black, white) are the bulk of a page and are measured eight
// bytes at a time.
std::size_t RunEnd(const std::uint8_t* p, std::size_t i, std::size_t pixels) {
  const std::size_t limit = std::min(pixels, i + kLongestRun);
  const std::uint8_t c0 = p[3 * i], c1 = p[3 * i + 1], c2 = p[3 * i + 2];
  std::size_t j = i + 1;
  if (c0 == c1 && c1 == c2) {
    const std::uint64_t pattern = 0x0101010101010101ull * c0;
    std::size_t byte = 3 * j;
    const std::size_t byteLimit = 3 * limit;
    // The bytes of a grey run are all equal, so neither byte order nor pixel borders matter to the
    // comparison; after a mismatch the byte loop below finds the exact place.
    while (byte + 8 <= byteLimit) {
      std::uint64_t word;
      std::memcpy(&word, p + byte, 8);
      if (word != pattern) break;
      byte += 8;
    }
    while (byte < byteLimit && p[byte] == c0) ++byte;
    // With i = 0 and the first other byte at 17, the run ends at pixel 5.
    return byte / 3;  // the pixel holding the first other byte ends the run
  }
  while (j < limit && p[3 * j] == c0 && p[3 * j + 1] == c1 && p[3 * j + 2] == c2) ++j;
  return j;
}

}  // namespace

PackedPicture::PackedPicture(const Picture& picture)
    : width_(picture.Width()), height_(picture.Height()) {
  const std::size_t pixels = static_cast<std::size_t>(width_) * height_;
  const std::uint8_t* p = picture.Data();
  for (std::size_t i = 0; i < pixels;) {
    const std::size_t j = RunEnd(p, i, pixels);
    const std::size_t n = j - i;
    const std::uint8_t run[kRunBytes] = {static_cast<std::uint8_t>(n),
                                         static_cast<std::uint8_t>(n >> 8), p[3 * i], p[3 * i + 1],
                                         p[3 * i + 2]};
    runs_.insert(runs_.end(), run, run + kRunBytes);
    i = j;
  }
  runs_.shrink_to_fit();  // kept for long: exactly the bytes it needs
}

PackedPicture PackedPicture::FromRuns(int width, int height, std::vector<std::uint8_t> runs) {
  std::uint64_t pixels = 0;
  // An incomplete run at the end is not read here; the remainder check below refuses it.
  for (std::size_t r = 0; r + kRunBytes <= runs.size(); r += kRunBytes)
    pixels += runs[r] | (std::uint64_t{runs[r + 1]} << 8);
  if (width < 0 || height < 0 || runs.size() % kRunBytes != 0 ||
      pixels != static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height))
    throw Error("a packed picture's runs do not cover its " + std::to_string(width) + " x " +
                std::to_string(height) + " pixels");
  PackedPicture p;
  p.width_ = width;
  p.height_ = height;
  p.runs_ = std::move(runs);
  return p;
}

void PackedPicture::UnpackInto(Picture& picture) const {
  // A picture of the right size keeps its old pixels until the runs overwrite them all.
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
