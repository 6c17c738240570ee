/*
 * Converts pictures between top-down R G B rows in memory and the bytes of a BMP file, and moves
 * those bytes to and from disk. Saving encodes the whole picture before it opens the file; loading
 * reads the whole file under a size cap, then decodes it and adds the path to a decoding error.
 * Both directions share the row padding and fixed header offsets, so a change to the layout has to
 * be made on both sides.
 */
#include "platform/bmp.h"

#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/error.h"
#include "platform/read_file.h"
#include "platform/save_file.h"

namespace vandrel {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPixelsPerMetre = 3780;  // 96 dots per inch

// Rounds the row's bytes up to a multiple of 4: width 5 gives 15, stored as 16, while width 4
// gives 12 and stays 12.
std::size_t PaddedRowSize(std::size_t width) { return (width * 3 + 3) / 4 * 4; }

void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v) {
  out[at] = static_cast<std::uint8_t>(v);
  out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Starts at the highest byte so that in[at] ends up lowest, whatever the processor's byte order.
// It checks no bounds: DecodeBmp tests the length first.
std::uint32_t Get32(std::span<const std::uint8_t> in, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | in[at + i];
  return v;
}

std::uint16_t Get16(std::span<const std::uint8_t> in, std::size_t at) {
  return static_cast<std::uint16_t>(in[at] | (in[at + 1] << 8));
}

std::string SystemReason(int error) { return std::strerror(error); }

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Picture& picture) {
  const std::size_t w = picture.Width(), h = picture.Height();
  const std::size_t row = PaddedRowSize(w);
  const std::size_t imageSize = row * h;
  const std::size_t offset = kFileHeaderSize + kInfoHeaderSize;
  // The zero fill also supplies the row padding and the header fields not set below.
  std::vector<std::uint8_t> out(offset + imageSize, 0);
  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 2, static_cast<std::uint32_t>(out.size()));
  Put32(out, 10, static_cast<std::uint32_t>(offset));
  Put32(out, 14, kInfoHeaderSize);
  Put32(out, 18, static_cast<std::uint32_t>(w));
  Put32(out, 22, static_cast<std::uint32_t>(h));  // positive: bottom-up rows
  Put16(out, 26, 1);                              // planes
  Put16(out, 28, 24);                             // bits per pixel
  Put32(out, 30, 0);                              // no compression
  Put32(out, 34, static_cast<std::uint32_t>(imageSize));
  Put32(out, 38, kPixelsPerMetre);
  Put32(out, 42, kPixelsPerMetre);
  // Colours used and important colours stay 0.
  for (std::size_t y = 0; y < h; ++y) {
    const std::uint8_t* src = picture.Data() + y * w * 3;
    // Picture row 0 goes to the last file row: with h = 3, rows 0, 1, 2 land in 2, 1, 0.
    std::uint8_t* dst = out.data() + offset + (h - 1 - y) * row;
    for (std::size_t x = 0; x < w; ++x) {
      dst[3 * x] = src[3 * x + 2];
      dst[3 * x + 1] = src[3 * x + 1];
      dst[3 * x + 2] = src[3 * x];
    }
  }
  return out;
}

Picture DecodeBmp(std::span<const std::uint8_t> in) {
  auto fail = [](const char* why) { throw Error(std::string("Not a 24-bit BMP picture: ") + why); };
  // The length test comes first, so every fixed offset read below lies inside the 54 header bytes.
  if (in.size() < kFileHeaderSize + kInfoHeaderSize || in[0] != 'B' || in[1] != 'M')
    fail("no bitmap header");
  const std::uint32_t offset = Get32(in, 10);
  const std::uint32_t infoSize = Get32(in, 14);
  if (infoSize < kInfoHeaderSize) fail("unsupported info header");
  const auto width = static_cast<std::int32_t>(Get32(in, 18));
  const auto rawHeight = static_cast<std::int32_t>(Get32(in, 22));
  if (Get16(in, 26) != 1 || Get16(in, 28) != 24) fail("not 24 bits per pixel");
  if (Get32(in, 30) != 0) fail("compressed");
  // The smallest 32-bit value is refused because its negation, needed for a top-down height, does
  // not fit the type.
  if (width <= 0 || rawHeight == 0 || rawHeight == std::numeric_limits<std::int32_t>::min())
    fail("bad size");
  const bool bottomUp = rawHeight > 0;
  const std::size_t w = static_cast<std::size_t>(width);
  const std::size_t h = static_cast<std::size_t>(bottomUp ? rawHeight : -rawHeight);
  const std::size_t row = PaddedRowSize(w);
  // The offset is compared before it is subtracted, since the unsigned difference would wrap.
  // Dividing by the row size avoids a large product: a 2 x 2 picture has 8-byte rows, so 15
  // remaining bytes give 15 / 8 = 1 row and are refused.
  if (w > (1u << 15) || h > (1u << 15) || offset > in.size() || (in.size() - offset) / row < h)
    fail("truncated pixel data");
  Picture picture(static_cast<int>(w), static_cast<int>(h));
  for (std::size_t y = 0; y < h; ++y) {
    const std::uint8_t* src = in.data() + offset + (bottomUp ? h - 1 - y : y) * row;
    std::uint8_t* dst = picture.MutableData() + y * w * 3;
    for (std::size_t x = 0; x < w; ++x) {
      dst[3 * x] = src[3 * x + 2];
      dst[3 * x + 1] = src[3 * x + 1];
      dst[3 * x + 2] = src[3 * x];
    }
  }
  return picture;
}

void SaveBmp(const Picture& picture, const std::string& path) {
  const std::vector<std::uint8_t> bytes = EncodeBmp(picture);
  // An exception from Write leaves before Commit is reached.
  SaveFile file(path);
  file.Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  file.Commit();
}

Picture LoadBmp(const std::string& path) {
  std::string bytes;
  try {
    if (!ReadWholeFile(path, kLargestLoadedBmpBytes, bytes))
      throw Error("Cannot open file " + path + ": " + SystemReason(errno));
  } catch (const FileTooLarge&) {
    throw Error("Cannot read file " + path + ": larger than " +
                std::to_string(kLargestLoadedBmpBytes >> 20) + " MB");
  }
  // Only decoding is wrapped here, because the messages above already name the path.
  try {
    return DecodeBmp(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  } catch (const Error& e) {
    throw Error(std::string(e.what()) + " (" + path + ")");
  }
}

}  // namespace vandrel
