/*
 * Each open view becomes a VectorPicture here, and an export writes that picture twice, as PNG and
 * as SVG. ViewPicture picks the builder by kind: three builders wrap the view's raster image in
 * margins and write labels or a legend there, one sets the numerical table as text, and the soma
 * plot supplies its own picture. Coordinates are in pixels with y growing downwards, and a text's
 * y is its baseline.
 */
#include "views/view_pictures.h"

#include <algorithm>

#include "platform/assertion.h"
#include "platform/bitmap_font.h"
#include "platform/png_file.h"
#include "platform/svg_file.h"
#include "platform/vector_raster.h"
#include "views/chart_labels.h"
#include "views/linear_chart.h"
#include "views/model_legend.h"
#include "views/model_picture.h"
#include "views/numerical_table.h"
#include "views/phase_axes.h"
#include "views/phase_map.h"
#include "views/soma_potential_plot.h"

namespace vandrel {

namespace {

constexpr double kFont = 11;
constexpr double kLine = 14;  // baseline to baseline

// Makes the canvas the image plus its margins and puts the image's corner at (left, top). Callers
// must therefore add left and top to every position they take from the image.
VectorPicture Framed(const Picture& image, double left, double top, double right, double bottom) {
  VectorPicture p;
  p.FontPixels = kFont;
  p.Width = static_cast<std::int32_t>(left + image.Width() + right);
  p.Height = static_cast<std::int32_t>(top + image.Height() + bottom);
  p.Images.push_back({left, top, image});
  return p;
}

VectorPicture NumericalPicture(const NumericalTable& table) {
  // Columns right-aligned as the window's grid: wide enough for the widest
  // text of the bitmap font, so the PNG is readable too.
  VectorPicture p;
  p.FontPixels = kFont;
  double x = 8;
  std::vector<double> rights;
  for (int c = 0; c < table.ColumnCount(); ++c) {
    int widest = 0;
    for (int r = 0; r < table.RowCount(); ++r)
      widest = std::max(widest, TextWidth(table.Cell(c, r)));
    // x moves to the column's right edge, which is where its texts end: a first column whose
    // widest text is 20 pixels counts as 30 and ends at 8 + 30 + 12 = 50.
    x += std::max(widest, 30) + 12;
    rights.push_back(x);
  }
  p.Width = static_cast<std::int32_t>(x + 8);
  p.Height = static_cast<std::int32_t>(8 + kLine * table.RowCount() + 4);
  for (int r = 0; r < table.RowCount(); ++r)
    for (int c = 0; c < table.ColumnCount(); ++c)
      p.Texts.push_back({rights[static_cast<std::size_t>(c)], 8 + kLine * (r + 1) - 3, table.Cell(c, r),
                         TextAnchor::End});
  // A rule under row 0: its baseline is at 8 + 14 - 3 = 19, the rule at 23 and the baseline of row
  // 1 at 33.
  p.Lines.push_back({4, 8 + kLine + 1, x + 4, 8 + kLine + 1, kBlack});
  return p;
}

VectorPicture LinearPicture(const LinearChart& chart, const TNeuron& model, char separator) {
  const Picture& page = chart.ShownPage();
  constexpr double left = 48, top = 4, bottom = 22;
  VectorPicture p = Framed(page, left, top, 8, bottom);
  // Labels end 4 pixels left of the page. A third of the font size, about 3.7 pixels, lowers the
  // baseline so that the text is roughly centred on the row's Y.
  for (const ChartRowLabel& l : ChartRowLabels(model, 10))
    p.Texts.push_back({left - 4, top + l.Y + kFont / 3, l.Text, TextAnchor::End,
                       l.Kind == ChartRowKind::Inhibitory ? TColor{0, 128, 0} : kBlack});
  p.Texts.push_back({left, top + page.Height() + 15,
                     PageStepsText(chart.PageSteps(chart.PageIndex()), separator) + ", " +
                         PageNumberText(chart.PageIndex(), chart.PageCount()),
                     TextAnchor::Start});
  return p;
}

// The last interval runs along the bottom edge and the previous one down the left edge. Tick
// pixels count from the image's corner, hence the added left and top.
VectorPicture PhasePicture(const PhaseMap& map) {
  const Picture& image = map.Image();
  constexpr double left = 40, top = 8, bottom = 34;
  VectorPicture p = Framed(image, left, top, 16, bottom);
  for (const PhaseTick& t : PhaseLastIntervalTicks()) {
    p.Lines.push_back({left + t.Pixel, top + image.Height(), left + t.Pixel, top + image.Height() + 4, kBlack});
    p.Texts.push_back({left + t.Pixel, top + image.Height() + 15, std::to_string(t.Steps), TextAnchor::Middle});
  }
  for (const PhaseTick& t : PhasePreviousIntervalTicks()) {
    p.Lines.push_back({left - 4, top + t.Pixel, left, top + t.Pixel, kBlack});
    p.Texts.push_back({left - 6, top + t.Pixel + kFont / 3, std::to_string(t.Steps), TextAnchor::End});
  }
  p.Texts.push_back({left + image.Width() / 2.0, top + image.Height() + 29,
                     "last interval (steps; x 0.5 ms)", TextAnchor::Middle});
  // The baseline at 8 - 1 + 11 = 18 lies below the 8-pixel top margin, so this caption runs over
  // the image's upper rows.
  p.Texts.push_back({left, top - 1 + kFont, "previous interval (steps)", TextAnchor::Start});
  return p;
}

VectorPicture ModelPicturePicture(const ModelPicture& picture) {
  const Picture& image = picture.Image();
  constexpr double keyWidth = 150;
  VectorPicture p = Framed(image, 0, 0, keyWidth, 0);
  double y = 14;
  const double x = image.Width() + 8;
  // Writes one titled key and moves the shared y past it, so the next call continues below. Two
  // keys of three entries each take y from 14 to 14 + 2 * (14 + 42 + 7) = 140.
  const auto keys = [&](const char* title, const std::vector<LegendEntry>& entries) {
    p.Texts.push_back({x, y, title, TextAnchor::Start});
    y += kLine;
    for (const LegendEntry& e : entries) {
      // Eight lines one pixel apart make a filled swatch just above the text's baseline.
      for (int k = 0; k < 8; ++k) p.Lines.push_back({x, y - 8 + k, x + 10, y - 8 + k, e.Color});
      p.Texts.push_back({x + 14, y, e.Text, TextAnchor::Start});
      y += kLine;
    }
    y += kLine / 2;
  };
  keys("potential", PotentialLegend(picture.Layout()));
  keys("memory (LTP)", MemoryLegend(picture.Layout()));
  // Only now is y final; a legend longer than the image makes the canvas taller instead of being
  // cut off.
  p.Height = std::max(p.Height, static_cast<std::int32_t>(y));
  return p;
}

}  // namespace

// The assertion comes first because the accessors return null for a closed view and the cases
// dereference them.
VectorPicture ViewPicture(const ViewSet& views, ViewKind kind, const TNeuron& model, char decimalSeparator) {
  VANDREL_ASSERT(views.IsOpen(kind));
  switch (kind) {
    case ViewKind::Numerical:
      return NumericalPicture(*views.Numerical());
    case ViewKind::Linear:
      return LinearPicture(*views.Linear(), model, decimalSeparator);
    case ViewKind::Phase:
      return PhasePicture(*views.Phase());
    case ViewKind::Model:
      return ModelPicturePicture(*views.Model());
    case ViewKind::Soma:
      return views.Soma()->Picture();
  }
  // Reached only by a value outside the enumeration, since every case returns.
  return {};
}

std::vector<std::string> ExportViewPictures(const ViewSet& views, const TNeuron& model, char decimalSeparator,
                                            const std::string& dir, int scale) {
  std::vector<std::string> written;
  for (const ViewKindInfo& info : kViewKinds) {
    if (!views.IsOpen(info.Kind)) continue;
    // Built once per view, so both files show the same state.
    const VectorPicture picture = ViewPicture(views, info.Kind, model, decimalSeparator);
    const std::string base = dir + std::string(info.Name);
    WritePngFile(Rasterize(picture, scale), base + ".png");
    // A name joins the list only after its file is written. An exception ends the export, leaving
    // the earlier files in place but returning no list.
    written.push_back(base + ".png");
    WriteSvgFile(picture, base + ".svg");
    written.push_back(base + ".svg");
  }
  return written;
}

}  // namespace vandrel
