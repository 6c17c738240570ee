/*
 * Paints a VectorPicture into pixels, enlarged by a whole factor. Rasterize fills the background,
 * then paints images, lines, polylines and texts, later ones covering earlier ones. Coordinates
 * are first floored to picture pixels; only Block applies the scale, turning each pixel into a
 * square, so shapes and dashes keep their form at every scale.
 */
#include "platform/vector_raster.h"

#include <cmath>
#include <cstdlib>

#include "platform/assertion.h"
#include "platform/bitmap_font.h"

namespace vandrel {

namespace {

void Block(Picture& out, int x, int y, int scale, TColor c) {
  for (int dy = 0; dy < scale; ++dy)
    for (int dx = 0; dx < scale; ++dx) out.SetPixel(x * scale + dx, y * scale + dy, c);
}

// Rounds down, also below zero: -0.5 gives -1, where a bare cast would give 0.
int Round(double v) { return static_cast<int>(std::floor(v)); }

// Bresenham from (x1, y1) to (x2, y2), both ends painted.
void Line(Picture& out, const VectorLine& l, int scale) {
  int x = Round(l.X1), y = Round(l.Y1);
  const int x2 = Round(l.X2), y2 = Round(l.Y2);
  const int dx = std::abs(x2 - x), dy = -std::abs(y2 - y);
  const int sx = x < x2 ? 1 : -1, sy = y < y2 ? 1 : -1;
  // From (0, 0) to (3, 1) err starts at 3 - 1 = 2, and the pixels are (0, 0), (1, 0), (2, 1), (3,
  // 1).
  int err = dx + dy;
  for (int k = 0;; ++k) {
    if (l.Style == LineStyle::Solid || k % 7 < 4) Block(out, x, y, scale, l.Color);
    if (x == x2 && y == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void Text(Picture& out, const VectorText& t, int scale) {
  const std::string text = FontText(t.Text);
  const int width = TextWidth(text);
  int left = Round(t.X);
  if (t.Anchor == TextAnchor::Middle) left -= width / 2;
  if (t.Anchor == TextAnchor::End) left -= width;
  // The baseline is under the glyphs' last row.
  const int top = Round(t.Y) - kGlyphHeight;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Bit 4 of a row is its leftmost column.
    const auto& glyph = Glyph(text[i]);
    const int x0 = left + static_cast<int>(i) * kGlyphAdvance;
    for (int row = 0; row < kGlyphHeight; ++row)
      for (int col = 0; col < kGlyphWidth; ++col)
        if (glyph[static_cast<std::size_t>(row)] & (0x10 >> col)) Block(out, x0 + col, top + row, scale, t.Color);
  }
}

}  // namespace

Picture Rasterize(const VectorPicture& p, int scale) {
  VANDREL_ASSERT(scale >= 1);
  Picture out(p.Width * scale, p.Height * scale);
  out.Fill(p.Background);
  for (const VectorImage& image : p.Images)
    for (int y = 0; y < image.Pixels.Height(); ++y)
      for (int x = 0; x < image.Pixels.Width(); ++x)
        Block(out, Round(image.X) + x, Round(image.Y) + y, scale, image.Pixels.GetPixel(x, y));
  for (const VectorLine& l : p.Lines) Line(out, l, scale);
  // Each segment starts its own Line; fewer than two points paint nothing.
  for (const VectorPolyline& pl : p.Polylines)
    for (std::size_t i = 1; i < pl.X.size() && i < pl.Y.size(); ++i)
      Line(out, {pl.X[i - 1], pl.Y[i - 1], pl.X[i], pl.Y[i], pl.Color}, scale);
  for (const VectorText& t : p.Texts) Text(out, t, scale);
  return out;
}

}  // namespace vandrel
