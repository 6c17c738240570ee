/*
 * Builds a complete PNG in memory and then saves it. PngBytes puts out the signature and three
 * chunks in the order the format demands: IHDR with the size and pixel format, one IDAT with all
 * rows compressed together, and an empty IEND. PutChunk frames each of them, and PutBigEndian
 * writes the numbers with the highest byte first.
 */
#include "platform/png_file.h"

#include <zlib.h>

#include <array>
#include <cstdint>

#include "platform/error.h"
#include "platform/save_file.h"

namespace vandrel {

namespace {

void PutBigEndian(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// A chunk: length, type, data, and the CRC-32 of type and data.
void PutChunk(std::string& out, const char (&type)[5], const std::string& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // The CRC leaves out the length, so type and data are joined without it.
  const std::string typed = std::string(type, 4) + data;
  out += typed;
  const auto* bytes = reinterpret_cast<const Bytef*>(typed.data());
  PutBigEndian(out, static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), bytes,
                                                     static_cast<uInt>(typed.size()))));
}

}  // namespace

std::string PngBytes(const Picture& picture) {
  const auto w = static_cast<std::uint32_t>(picture.Width());
  const auto h = static_cast<std::uint32_t>(picture.Height());
  std::string out = "\x89PNG\r\n\x1A\n";
  std::string header;
  PutBigEndian(header, w);
  PutBigEndian(header, h);
  // The length is given because the literal holds zero bytes, at which it would otherwise end.
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter choice, no interlace
  PutChunk(out, "IHDR", header);

  // Each row: filter type 0, then the row's bytes as they are.
  std::string raw;
  raw.reserve((static_cast<std::size_t>(picture.Stride()) + 1) * h);
  for (std::uint32_t y = 0; y < h; ++y) {
    raw += '\0';
    raw.append(reinterpret_cast<const char*>(picture.Data()) + static_cast<std::size_t>(y) * picture.Stride(),
               static_cast<std::size_t>(picture.Stride()));
  }
  // The bound is room for the worst case; compress2 then sets packedSize to the bytes used, and
  // the string is cut to it.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                Z_BEST_COMPRESSION) != Z_OK)
    throw Error("out of memory");
  packed.resize(packedSize);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", "");
  return out;
}

void WritePngFile(const Picture& picture, const std::string& path) {
  SaveFile file(path);
  file.Write(PngBytes(picture));
  file.Commit();
}

}  // namespace vandrel
