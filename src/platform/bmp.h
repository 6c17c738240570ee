// Pictures as uncompressed 24-bit BMP files: a file header, the 40-byte info
// header and the rows bottom-up, B G R per pixel, each row padded to a
// multiple of 4 bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace vandrel {

std::vector<std::uint8_t> EncodeBmp(const Picture& picture);

// The bytes of the file EncodeBmp makes of a width x height picture.
constexpr std::uint64_t BmpFileBytes(std::uint64_t width, std::uint64_t height) {
  return 54 + (width * 3 + 3) / 4 * 4 * height;
}

// Reads an uncompressed 24-bit BMP (rows bottom-up or top-down); throws Error
// for anything else.
Picture DecodeBmp(std::span<const std::uint8_t> bytes);

// Writes the whole file or throws Error with a message naming the file and the
// system's reason ("Cannot create file <path>: <reason>", "Cannot write file
// <path>: <reason>"). The file replaces its name only once complete
// (SaveFile): a failed save leaves the earlier picture, or none.
void SaveBmp(const Picture& picture, const std::string& path);

// The largest file LoadBmp reads: some 21 million pixels, far beyond a chart
// page (450 x 350), so that a huge file is refused before it fills memory.
inline constexpr std::uint64_t kLargestLoadedBmpBytes = std::uint64_t{64} << 20;

// The picture in the BMP file at path. Only a regular file is read (throws
// NotRegularFile, "<path> is not a regular file"); otherwise throws Error
// "Cannot open file <path>: <reason>", "Cannot read file <path>: <reason>"
// or DecodeBmp's message followed by " (<path>)".
Picture LoadBmp(const std::string& path);

}  // namespace vandrel
