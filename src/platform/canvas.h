// Drawing on a picture with a pen and a brush, in the manner of the classic
// window-system canvas: the origin is the top left pixel, y grows downwards,
// the pen is one pixel wide, and a box (left, top, right, bottom) covers the
// pixels left..right-1 and top..bottom-1. Everything is clipped to the picture:
// drawing outside it has no effect.
//
// A canvas draws on one picture for its whole life; the picture must outlive it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/color.h"
#include "platform/picture.h"

namespace vandrel {

class Canvas {
 public:
  explicit Canvas(Picture& picture) : picture_(&picture) {}

  Picture& Target() const { return *picture_; }

  TColor PenColor() const { return pen_; }
  void SetPenColor(TColor c) { pen_ = c; }
  TColor BrushColor() const { return brush_; }
  void SetBrushColor(TColor c) { brush_ = c; }

  // A line from the pen position to (x, y) paints the start but not the end,
  // and leaves the pen at (x, y). Consecutive pixels touch at least at a
  // corner, so a line closes an area against a 4-connected fill.
  void MoveTo(int x, int y);
  void LineTo(int x, int y);

  TColor GetPixel(int x, int y) const { return picture_->GetPixel(x, y); }
  void SetPixel(int x, int y, TColor c) { picture_->SetPixel(x, y, c); }

  // The box filled with the brush.
  void FillRect(int left, int top, int right, int bottom);
  // The box's outermost pixels in the pen colour, the rest in the brush colour.
  void Rectangle(int left, int top, int right, int bottom);
  // The ellipse inscribed in the box: its edge pixels in the pen colour, the
  // inside in the brush colour.
  void Ellipse(int left, int top, int right, int bottom);
  // The part of the edge of Ellipse(left, top, right, bottom) swept
  // counterclockwise (as seen on the screen) from the ray through (x1, y1) to
  // the ray through (x2, y2), both rays from the ellipse's centre. Equal rays
  // give the whole edge.
  void Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);

  // Paints with the brush the 4-connected area around (x, y) that is bounded
  // by pixels of the colour border; pixels of any other colour in the area are
  // painted over. Nothing is painted if the seed has the border colour or lies
  // outside the picture. Returns the number of pixels painted.
  std::size_t FloodFill(int x, int y, TColor border);

  // Copies source onto the picture with its top left corner at (x, y).
  void Draw(int x, int y, const Picture& source);

 private:
  // One row of an ellipse: its pixels left..right and, inside them, the ones
  // that belong to the inside (innerLeft > innerRight when there are none).
  struct EllipseRow {
    int y, left, right, innerLeft, innerRight;
  };
  void EllipseRows(int left, int top, int right, int bottom);
  void HorizontalSpan(int y, int x0, int x1, TColor c);  // x0..x1 inclusive

  Picture* picture_;
  TColor pen_ = kBlack;
  TColor brush_ = kWhite;
  int penX_ = 0, penY_ = 0;

  // Scratch space reused from call to call, so that the many small fills of
  // one step allocate nothing.
  std::vector<EllipseRow> rows_;
  struct Span {
    int y, x0, x1, dy;
  };
  std::vector<Span> fillStack_;
  std::vector<std::uint8_t> visited_;  // == fillMark_ where this fill has been
  std::uint8_t fillMark_ = 0;
};

}  // namespace vandrel
