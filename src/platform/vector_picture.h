// A picture made of lines and texts rather than pixels: what a plot with axes,
// numbers and a legend is drawn as, once, and then painted on a window,
// written as SVG or rasterised, all from the same elements. Coordinates are
// pixels of the picture at 1:1, origin top left, y growing downwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/picture.h"

namespace vandrel {

enum class LineStyle : std::uint8_t { Solid, Dashed };
enum class TextAnchor : std::uint8_t { Start, Middle, End };

struct VectorLine {
  double X1, Y1, X2, Y2;
  TColor Color;
  LineStyle Style = LineStyle::Solid;
};

// An open line through the points in order.
struct VectorPolyline {
  std::vector<double> X, Y;  // the same length
  TColor Color;
};

// One line of text whose baseline starts (Start), is centred (Middle) or
// ends (End) at (X, Y).
struct VectorText {
  double X, Y;
  std::string Text;  // UTF-8
  TextAnchor Anchor = TextAnchor::Start;
  TColor Color = kBlack;
};

// A raster picture placed with its top left corner at (X, Y), pixel for
// pixel (a view's own picture, with the numbers written around it).
struct VectorImage {
  double X, Y;
  Picture Pixels;
};

struct VectorPicture {
  std::int32_t Width = 0, Height = 0;
  TColor Background = kWhite;
  double FontPixels = 11;  // the height of the texts' type
  std::vector<VectorImage> Images;  // drawn first, under everything else
  std::vector<VectorLine> Lines;
  std::vector<VectorPolyline> Polylines;
  std::vector<VectorText> Texts;
};

}  // namespace vandrel
