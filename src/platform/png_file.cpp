#include "platform/png_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#if !defined(VANDREL_PNG_STORED)
#include <zlib.h>
#endif

#include "platform/error.h"
#include "platform/save_file.h"

namespace vandrel {

namespace {

#if defined(VANDREL_PNG_STORED)
// Without zlib: its CRC-32, and a zlib stream of stored (undeflated) blocks,
// which every PNG reader takes.
std::uint32_t Crc32(const std::string& bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char b : bytes) c = table[(c ^ static_cast<std::uint8_t>(b)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string Deflated(const std::string& raw) {
  std::string out = "\x78\x01";
  std::size_t at = 0;
  do {
    const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
    const bool last = at + n == raw.size();
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(n & 0xFF);
    out += static_cast<char>(n >> 8);
    out += static_cast<char>(~n & 0xFF);
    out += static_cast<char>((~n >> 8) & 0xFF);
    out.append(raw, at, n);
    at += n;
  } while (at < raw.size());
  std::uint32_t a = 1, b = 0;
  for (const char c : raw) {
    a = (a + static_cast<std::uint8_t>(c)) % 65521;
    b = (b + a) % 65521;
  }
  const std::uint32_t adler = (b << 16) | a;
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((adler >> shift) & 0xFF);
  return out;
}
#else
std::uint32_t Crc32(const std::string& bytes) {
  const auto* p = reinterpret_cast<const Bytef*>(bytes.data());
  return static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), p, static_cast<uInt>(bytes.size())));
}

std::string Deflated(const std::string& raw) {
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                Z_BEST_COMPRESSION) != Z_OK)
    throw Error("out of memory");
  packed.resize(packedSize);
  return packed;
}
#endif

void PutBigEndian(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// A chunk: length, type, data, and the CRC-32 of type and data.
void PutChunk(std::string& out, const char (&type)[5], const std::string& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::string typed = std::string(type, 4) + data;
  out += typed;
  PutBigEndian(out, Crc32(typed));
}

}  // namespace

std::string PngBytes(const Picture& picture) {
  const auto w = static_cast<std::uint32_t>(picture.Width());
  const auto h = static_cast<std::uint32_t>(picture.Height());
  std::string out = "\x89PNG\r\n\x1A\n";
  std::string header;
  PutBigEndian(header, w);
  PutBigEndian(header, h);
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
  PutChunk(out, "IDAT", Deflated(raw));
  PutChunk(out, "IEND", "");
  return out;
}

void WritePngFile(const Picture& picture, const std::string& path) {
  SaveFile file(path);
  file.Write(PngBytes(picture));
  file.Commit();
}

}  // namespace vandrel
