// A VectorPicture as an SVG 1.1 document: the background, the lines, the
// polylines and the texts as <text> elements (so that a worksheet's editor
// finds and changes the axis labels), in that order.
#pragma once

#include <string>

#include "platform/vector_picture.h"

namespace vandrel {

// The document's bytes. Text is escaped for XML; numbers are written with a
// full stop whatever the locale.
std::string SvgDocument(const VectorPicture& picture);

// Writes SvgDocument(picture) to path as a whole (SaveFile); throws its Error.
void WriteSvgFile(const VectorPicture& picture, const std::string& path);

}  // namespace vandrel
