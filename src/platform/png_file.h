// A Picture as a PNG file: 8-bit RGB, not interlaced, every row filtered with
// "none" and the whole deflated by zlib, so that every reader (browsers,
// office suites, Pillow) opens it and the pixels are the picture's exactly.
#pragma once

#include <string>

#include "platform/picture.h"

namespace vandrel {

// The file's bytes.
std::string PngBytes(const Picture& picture);

// Writes PngBytes(picture) to path as a whole (SaveFile); throws its Error.
void WritePngFile(const Picture& picture, const std::string& path);

}  // namespace vandrel
