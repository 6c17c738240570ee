/*
 * Draws the linear chart straight from the model's current state: first the fixed lines of an
 * empty page, then one pixel column per step over them. Both routines take their heights from T,
 * the line spacing and ChartThresholdY, so marks and lines agree only while they share that
 * geometry.
 */
#include "views/chart_drawing.h"

#include <cmath>

namespace vandrel {

// The last input line lies at T + (NE + NI) * Blh, so the threshold line is two spacings, 30
// pixels, below it.
std::int32_t ChartThresholdY(const TNeuron& model, std::int32_t T) {
  return T + (model.NE + model.NI + 2) * kDrawingSizes.Blh;
}

void DrawChartFrame(const TNeuron& model, std::int32_t T, Picture& picture) {
  picture.Fill(kBlack);
  Canvas canvas(picture);
  const std::int32_t B = kDrawingSizes.Blh, width = picture.Width();
  auto row = [&](TColor c, std::int32_t y) {
    canvas.SetPenColor(c);
    canvas.MoveTo(0, y);
    canvas.LineTo(width, y);
  };
  for (std::int32_t i = 1; i <= model.NE + 1; ++i) row(kRed, T + i * B);
  // Row NE+1 is drawn again in lime: it belongs to the first inhibitory input.
  for (std::int32_t k = model.NE + 1; k <= model.NE + model.NI; ++k) row(kLime, T + k * B);
  const std::int32_t y0 = ChartThresholdY(model, T);
  row(kRed, y0);
  row(kBlue, y0 + kDrawingSizes.Alh);
}

void DrawChartStep(const TNeuron& model, std::int32_t T, std::int32_t n, Canvas& canvas,
                   std::int32_t width) {
  const std::int32_t x = n % (width + 1);
  const std::int32_t B = kDrawingSizes.Blh;
  auto mark = [&](std::int32_t y, std::int32_t height) {
    canvas.MoveTo(x, y);
    canvas.LineTo(x, y - height);
  };
  canvas.SetPenColor(kWhite);
  for (std::int32_t i = 1; i <= model.NE; ++i)
    if (model.InEx[i] == 1) mark(T + i * B, kDrawingSizes.PulsH);
  for (std::int32_t j = 1; j <= model.NI; ++j)
    if (model.InInh[j] == 1) mark(T + (model.NE + j) * B, kDrawingSizes.PulsH);
  const std::int32_t y0 = ChartThresholdY(model, T);
  if (model.Fired == 1) mark(y0, 2 * kDrawingSizes.PulsH);

  // Nearest integer with halves to even (the default rounding mode). The
  // clamp only keeps absurd potentials from overflowing; they land off the page.
  double r = std::nearbyint(static_cast<double>(model.SomaPot) - model.ReP);
  // Written as a negated comparison so that NaN is caught too; converting NaN to an integer would
  // be undefined.
  if (!(r > -1e6)) r = -1e6;
  if (r > 1e6) r = 1e6;
  // With ReP -80 and a potential of -65.5, r is 14 and the point lies 16 pixels below y0.
  std::int32_t y = y0 + kDrawingSizes.Alh - static_cast<std::int32_t>(r);
  // Potentials above the band are drawn on the threshold line.
  if (y < y0) y = y0;
  canvas.SetPixel(x, y, kYellow);

  if (model.Fired == 1) {
    // Two pixels drawn, two left out: a span of 30 starts dots at offsets 0, 4, up to 28.
    for (std::int32_t yy = y; yy < y + (model.Treshold - model.ReP); yy += 4) {
      canvas.SetPixel(x + 1, yy, kYellow);
      canvas.SetPixel(x + 1, yy + 1, kYellow);
    }
  }
}

}  // namespace vandrel
