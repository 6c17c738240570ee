#include "views/model_colour_scale.h"

#include <cmath>

#include "platform/canvas.h"
#include "views/model_drawing.h"

namespace vandrel {

namespace {

// Matplotlib's cividis sampled at i / 7 and i / 6, rounded to 8 bits.
constexpr TColor kPotentialScale[8] = {
    {0, 34, 78},     {33, 59, 110},   {76, 85, 108},   {108, 110, 114},
    {142, 137, 120}, {177, 165, 112}, {217, 197, 92},  {254, 232, 56},
};
constexpr TColor kMemoryScale[7] = {
    {0, 34, 78},     {42, 63, 109},  {87, 93, 109},  {125, 124, 120},
    {165, 156, 116}, {210, 192, 96}, {254, 232, 56},
};

// A legend's entries run from the highest band down to band 0.
void PaintLegendBands(std::vector<LegendEntry>& entries, TColor (*colorOfBand)(int band)) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    entries[i].Color = colorOfBand(static_cast<int>(entries.size() - 1 - i));
}

}  // namespace

int PotentialBand(float v) {
  // The classic picture's bands: the potential plus 85 mV, truncated toward
  // zero, in fives. Taken as the number it is (the classic colours wrap the
  // lowest band round to the highest colour), so the lowest band stays the
  // lowest.
  if (!(v > -90.0f)) return 0;
  const double t = std::trunc(static_cast<double>(v) + 85);  // above -5
  if (t >= 35) return 7;
  const int q = static_cast<int>(t) / 5;
  return q <= 1 ? 1 : q;
}

int MemoryBand(float ltp) {
  // Tenths of the value, truncated, as the classic colours take them.
  if (!(ltp >= 1.0f)) return 0;
  const double t = std::trunc(static_cast<double>(ltp) * 10);
  if (t <= 17) return 1;
  return t >= 22 ? 6 : static_cast<int>(t) - 16;
}

TColor CividisPotentialColor(int band) { return kPotentialScale[band]; }
TColor CividisMemoryColor(int band) { return kMemoryScale[band]; }

void PaintInScale(const TNeuron& model, const ModelLayout& layout, const Picture& classic,
                  ModelColourScale scale, Picture& shown) {
  shown = classic;
  if (scale == ModelColourScale::Classic) return;
  Canvas canvas(shown);
  // The areas ModelPictureFills paints from the model's values, with the
  // same seeds and white borders. An area the view has not painted yet (a
  // fresh picture is black) stays so, as in the classic colours.
  const std::int32_t N = model.NE;
  auto repaint = [&](TPoint seed, TColor brush) {
    if (classic.GetPixel(static_cast<std::uint16_t>(seed.x), static_cast<std::uint16_t>(seed.y)) == kBlack) return;
    ApplyFill(canvas, {seed, kWhite, true, brush});
  };
  auto potential = [&](TPoint seed, float v) { repaint(seed, CividisPotentialColor(PotentialBand(v))); };
  potential(layout.SomaPt, model.SomaPot);
  for (std::int32_t p = 1; p <= N + 1; ++p) potential(layout.SpinePts[p], model.SpinePot[p]);
  for (std::int32_t p = N + 2; p <= model.NPos; ++p)
    potential(layout.InhSpinePts[p - N - 1], model.SpinePot[p]);
  for (std::int32_t i = 1; i <= N; ++i)
    repaint(layout.MemPts[i], CividisMemoryColor(MemoryBand(LTPValue(model, i))));
}

std::vector<LegendEntry> PotentialLegendIn(const ModelLayout& layout, ModelColourScale scale) {
  std::vector<LegendEntry> entries = PotentialLegend(layout);
  if (scale == ModelColourScale::Cividis) PaintLegendBands(entries, CividisPotentialColor);
  return entries;
}

std::vector<LegendEntry> MemoryLegendIn(const ModelLayout& layout, ModelColourScale scale) {
  std::vector<LegendEntry> entries = MemoryLegend(layout);
  if (scale == ModelColourScale::Cividis) PaintLegendBands(entries, CividisMemoryColor);
  return entries;
}

}  // namespace vandrel
