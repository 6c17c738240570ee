/*
 * Draws the cell's outlines once, then turns the model state after each step into a list of border
 * fills that recolour the areas between them. Building the list is separate from painting it, so a
 * caller can compare or skip fills before touching the canvas. A fill stops only at the colour its
 * outline was drawn in, so the outlines must be on the canvas first, and pens, seeds and borders
 * have to change together.
 */
#include "views/model_drawing.h"

#include <cmath>

namespace vandrel {

namespace {

// The integer part of v, truncated toward zero, taken modulo 2^32 like the
// integer it is stored in; NaN counts as 0.
std::int32_t TruncToInt32(double v) {
  if (!(v == v)) return 0;
  const double t = std::trunc(v);
  if (std::fabs(t) < 2147483648.0) return static_cast<std::int32_t>(t);
  // fmod keeps the sign of t, so a negative remainder is raised by 2^32 before the unsigned cast.
  // For example, 3000000000 ends as -1294967296, and -4294967301 leaves -5, which is stored as -5.
  const double m = std::fmod(t, 4294967296.0);
  const auto u = static_cast<std::uint32_t>(static_cast<std::int64_t>(m < 0 ? m + 4294967296.0 : m));
  return static_cast<std::int32_t>(u);
}

// Seeds are stored as signed 16-bit values and used as unsigned ones.
void FillAt(Canvas& canvas, TPoint seed, TColor brush, TColor border) {
  canvas.SetBrushColor(brush);
  canvas.FloodFill(static_cast<std::uint16_t>(seed.x), static_cast<std::uint16_t>(seed.y), border);
}

}  // namespace

// The quotient is cut to 8 bits before a band is chosen: -72.5 mV gives 12 / 5 = 2, but -90 mV
// gives -5 / 5 = -1, which becomes 255 and takes the default, the colour of the highest band.
// Truncation toward zero gives 0 for values above -90 and below -80 mV, hence the case shared with
// 1.
TColor PotentialColor(const ModelLayout& layout, float v) {
  const std::int32_t q = TruncToInt32(static_cast<double>(v) + 85) / 5;
  switch (static_cast<std::uint8_t>(q)) {
    case 0:
    case 1: return layout.Colors[1];
    case 2: return layout.Colors[2];
    case 3: return layout.Colors[3];
    case 4: return layout.Colors[4];
    case 5: return layout.Colors[5];
    case 6: return layout.Colors[6];
    default: return layout.Colors[8];
  }
}

TColor MemoryColor(const ModelLayout& layout, float ltp) {
  // The product is exact in double: a single has 24 significant bits.
  const auto t = static_cast<std::uint8_t>(TruncToInt32(static_cast<double>(ltp) * 10));
  if (t <= 9) return kBlack;
  if (t <= 17) return layout.Colors[9];
  switch (t) {
    case 18: return layout.Colors[10];
    case 19: return layout.Colors[11];
    case 20: return layout.Colors[12];
    case 21: return layout.Colors[13];
    default: return layout.Colors[8];
  }
}

void DrawModelPicture(const TNeuron& model, const ModelLayout& layout, std::int32_t T, Canvas& canvas) {
  const std::int32_t B = kDrawingSizes.Blh, h = B / 2, A = kDrawingSizes.Alh, N = model.NE, M = model.NI;
  const std::int32_t X1 = layout.PicX1, X2 = layout.PicX2, X3 = layout.PicX3, X4 = layout.PicX4;
  // The middle of row k, counted from 1; LayoutPicture places its seeds with the same formula, so
  // the two must stay in step.
  auto Y = [&](std::int32_t k) { return T + k * B; };
  auto line = [&](std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
  };
  // The left half of the ellipse in the box, from its top middle to its
  // bottom middle.
  auto leftArc = [&](std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    const std::int32_t m = (l + r) / 2;
    canvas.Arc(l, t, r, b, m, t, m, b);
  };

  canvas.SetPenColor(kWhite);
  for (std::int32_t i = 1; i <= N + 1; ++i) line(X1, Y(i) - h, X2, Y(i) - h);
  for (std::int32_t e = N + 1; e <= N + M; ++e)
    line(X3, Y(e + 1) - 1 - h, X4 + 1, Y(e + 1) - 1 - h);
  for (std::int32_t x : {X1, X1 + 8, X2}) line(x, T + 1 + h, x, Y(N + 1) + h);
  for (std::int32_t x : {X3, X3 + 8, X4}) line(x, Y(N + 1) + 1 + h, x, Y(N + M) + h);
  const std::int32_t somaTop = Y(N + M) + 1 + h;
  // Two slanted sides move in by 18 pixels each over a height of A, and a box 3 * A tall closes
  // the shape below.
  line(X3 + 8, somaTop, X3 + 26, somaTop + A);
  line(X4 - 8, somaTop, X4 - 26, somaTop + A);
  line(X3 + 26, somaTop - 1 + A, X4 - 25, somaTop - 1 + A);
  line(X3 + 26, somaTop + 4 * A, X4 - 25, somaTop + 4 * A);
  line(X3 + 26, somaTop + A, X3 + 26, somaTop + 4 * A);
  line(X4 - 26, somaTop + A, X4 - 26, somaTop + 4 * A);

  // This pen and the Colors[5] one below are the borders at which the synapse fills stop.
  canvas.SetPenColor(layout.Colors[13]);
  for (std::int32_t i = 1; i <= N; ++i) leftArc(X3 + 5, Y(i) - 8, X3 + 19, Y(i) + 6);
  line(X1 - 5, T + 1 + h, X1 - 5, T + 1 + h + N * B);

  // The first inhibitory input sits in the excitatory column, below input N.
  canvas.SetPenColor(layout.Colors[5]);
  for (std::int32_t e = N + 2; e <= N + M; ++e) leftArc(X3 - 10, Y(e) - 8, X3 + 4, Y(e) + 6);
  leftArc(X3 + 5, Y(N + 1) - 8, X3 + 19, Y(N + 1) + 6);
  line(X3 - 5, Y(N + 1) + 1 + h, X3 - 5, Y(N + M) + h);
  line(X1 - 5, T + 1 + h + N * B, X1 - 5, Y(N + 1) + h);
}

// Seeds and borders keep their index from step to step and only paint and brush vary;
// ModelPicture::ShowStep compares them by index with its stored areas.
void ModelPictureFills(const TNeuron& model, const ModelLayout& layout, std::uint8_t& spikeFlash,
                       std::vector<AreaFill>& fills) {
  const std::int32_t N = model.NE, M = model.NI;
  fills.clear();
  if (model.Fired == 1) spikeFlash = 10;
  AreaFill flash{layout.SpikePt, kWhite, false, kBlack};
  if (spikeFlash == 10) {
    flash.paint = true;
    flash.brush = layout.Colors[7];
  }
  // A firing step leaves 9 here, the next one 8, and the eighth after it 1, which paints black. A
  // firing in between starts again from 10.
  if (spikeFlash > 0) --spikeFlash;
  if (spikeFlash == 1) {  // (never in the step that set it to 10)
    flash.paint = true;
    flash.brush = kBlack;
  }
  fills.push_back(flash);

  for (std::int32_t i = 1; i <= N; ++i)
    fills.push_back({layout.ExSynPts[i], layout.Colors[13], true, model.InEx[i] == 1 ? kWhite : kBlack});
  for (std::int32_t j = 1; j <= M; ++j)
    fills.push_back({layout.InhSynPts[j], layout.Colors[5], true, model.InInh[j] == 1 ? layout.Colors[6] : kBlack});
  fills.push_back({layout.SomaPt, kWhite, true, PotentialColor(layout, model.SomaPot)});
  for (std::int32_t p = 1; p <= N + 1; ++p)
    fills.push_back({layout.SpinePts[p], kWhite, true, PotentialColor(layout, model.SpinePot[p])});
  // Position N + 2 maps to entry 1. InhSpinePts has NI entries, so NPos must not exceed N + M.
  for (std::int32_t p = N + 2; p <= model.NPos; ++p)
    fills.push_back({layout.InhSpinePts[p - N - 1], kWhite, true, PotentialColor(layout, model.SpinePot[p])});
  for (std::int32_t i = 1; i <= N; ++i)
    fills.push_back({layout.MemPts[i], kWhite, true, MemoryColor(layout, LTPValue(model, i))});
}

void ApplyFill(Canvas& canvas, const AreaFill& fill) {
  if (fill.paint) FillAt(canvas, fill.seed, fill.brush, fill.border);
}

// Call it once per step, since each call advances the flash countdown.
void UpdateModelPicture(const TNeuron& model, const ModelLayout& layout, std::uint8_t& spikeFlash,
                        Canvas& canvas) {
  std::vector<AreaFill> fills;
  ModelPictureFills(model, layout, spikeFlash, fills);
  for (const AreaFill& f : fills) ApplyFill(canvas, f);
}

}  // namespace vandrel
