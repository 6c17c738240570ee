/*
 * Records the soma potential and the firings of one page of steps and turns them into a vector
 * plot. Step fills two arrays of equal length, indexed by the distance from pageStart_, and drops
 * them when a step falls outside the page. The queries and Picture read these arrays, with NaN
 * standing for a step that was not recorded. Picture takes the levels and the scale from the model
 * at the time of the call, so a parameter change also alters the plot of steps already recorded.
 */
#include "views/soma_potential_plot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/assertion.h"
#include "platform/svg_file.h"

namespace vandrel {

namespace {

// The frame of the plot area inside the picture.
constexpr double kLeft = 52, kTop = 30, kRight = 118, kBottom = 40;
constexpr double kFont = 11;
constexpr std::int32_t kTickSteps = 40;  // 20 ms
constexpr TColor kTrace{0, 128, 0};
constexpr TColor kFloorGray{128, 128, 128};
constexpr TColor kGrid{225, 225, 225};

// Rounds down to a multiple of m for negative values too, where integer division alone would round
// towards zero: -87 with m = 10 gives -((87 + 9) / 10) * 10 = -90.
std::int32_t FloorTo(std::int64_t v, std::int32_t m) {
  return static_cast<std::int32_t>(v >= 0 ? v / m * m : -((-v + m - 1) / m) * m);
}
// Rounding up is rounding down mirrored at zero: 45 with m = 10 goes through FloorTo(-45) = -50 to
// 50.
std::int32_t CeilTo(std::int64_t v, std::int32_t m) { return -FloorTo(-v, m); }

std::string Mv(std::int32_t v) { return std::to_string(v) + " mV"; }

}  // namespace

SomaPotentialPlot::PotentialScale SomaPotentialPlot::ScaleFor(const TNeuron& model) {
  // The parameters are checked (KEP < ReP < Treshold, each within -150..50),
  // so the range is at most about 220 mV; 64-bit all the same.
  const std::int64_t low = std::min<std::int64_t>(model.KEP, model.ReP) - 5;
  const std::int64_t high = std::max<std::int64_t>(model.Treshold, model.ReP) + 10;
  // Floor -90, rest -70 and threshold -50 give low = -95 and high = -40, so the scale runs from
  // -100 to -40 at 4 pixels per mV.
  PotentialScale s{FloorTo(low, 10), CeilTo(high, 10), 4, 10};
  const std::int64_t range = static_cast<std::int64_t>(s.HighMv) - s.LowMv;
  // A wider range gets fewer pixels per mV and wider ticks, which limits the height of the plot.
  // Both tests use the range from before the second rounding, and the later one wins.
  if (range > 80) s = {s.LowMv, s.HighMv, 2, 20};
  if (range > 160) s = {s.LowMv, s.HighMv, 1, 50};
  // The ends must be multiples of the tick finally chosen, so that ticks counted up from LowMv
  // also land on HighMv: -110 to 10 with ticks of 20 becomes -120 to 20.
  s.LowMv = FloorTo(s.LowMv, s.TickMv);
  s.HighMv = CeilTo(s.HighMv, s.TickMv);
  return s;
}

void SomaPotentialPlot::Step(const TNeuron& model, std::int32_t n) {
  VANDREL_ASSERT(n >= 0);
  if (n < pageStart_ || n - pageStart_ >= kPageSteps) {
    // Step 450 opens the page starting at 400 and is stored at index 50.
    pageStart_ = n - n % kPageSteps;
    potential_.clear();
    fired_.clear();
  }
  const auto at = static_cast<std::size_t>(n - pageStart_);
  if (potential_.size() <= at) {
    // Steps skipped on the way to this one become NaN and not fired, so they show as a gap. A step
    // given again overwrites its old entry, and later entries stay.
    potential_.resize(at + 1, std::numeric_limits<float>::quiet_NaN());
    fired_.resize(at + 1, 0);
  }
  potential_[at] = model.SomaPot;
  fired_[at] = model.Fired == 1 ? 1 : 0;
}

void SomaPotentialPlot::Restart() {
  pageStart_ = 0;
  potential_.clear();
  fired_.clear();
}

void SomaPotentialPlot::Save(const std::string& dir) const { WriteSvgFile(Picture(), dir + kFileName); }

std::optional<SomaPotentialPlot::StepRange> SomaPotentialPlot::Steps() const {
  std::optional<StepRange> r;
  for (std::size_t i = 0; i < potential_.size(); ++i) {
    // Gaps inside the page do not split the result: with only steps 3 and 7 recorded it is 3 to 7.
    if (std::isnan(potential_[i])) continue;
    const std::int32_t s = pageStart_ + static_cast<std::int32_t>(i);
    if (!r) r = StepRange{s, s};
    r->Last = s;
  }
  return r;
}

std::optional<float> SomaPotentialPlot::PotentialAt(std::int32_t n) const {
  if (n < pageStart_ || n - pageStart_ >= static_cast<std::int32_t>(potential_.size())) return std::nullopt;
  const float v = potential_[static_cast<std::size_t>(n - pageStart_)];
  if (std::isnan(v)) return std::nullopt;
  return v;
}

std::vector<std::int32_t> SomaPotentialPlot::Firings() const {
  std::vector<std::int32_t> steps;
  for (std::size_t i = 0; i < fired_.size(); ++i)
    if (fired_[i]) steps.push_back(pageStart_ + static_cast<std::int32_t>(i));
  return steps;
}

VectorPicture SomaPotentialPlot::Picture() const {
  const TNeuron& m = model_;
  const PotentialScale scale = ScaleFor(m);
  const double plotW = kPageSteps;
  const double plotH = static_cast<double>(scale.HighMv - scale.LowMv) * scale.PixelsPerMv;
  VectorPicture p;
  p.Width = static_cast<std::int32_t>(kLeft + plotW + kRight);
  p.Height = static_cast<std::int32_t>(kTop + plotH + kBottom);
  p.FontPixels = kFont;
  const double x0 = kLeft, y0 = kTop, x1 = kLeft + plotW, y1 = kTop + plotH;
  // Picture y grows downwards, so the potential is subtracted from the bottom edge. With LowMv =
  // -100, 4 pixels per mV and y1 = 270, -70 mV lies at 150. Potentials outside the scale are drawn
  // on the edge of the frame.
  const auto yOf = [&](double mv) {
    return std::clamp(y1 - (mv - scale.LowMv) * scale.PixelsPerMv, y0, y1);
  };
  // Half a pixel puts the point in the middle of the one-pixel column that its step spans, while
  // the time ticks stand at the column's left border.
  const auto xOf = [&](std::int32_t step) { return x0 + (step - pageStart_) + 0.5; };

  // Grid and ticks: mV on the left, ms underneath.
  for (std::int32_t mv = scale.LowMv; mv <= scale.HighMv; mv += scale.TickMv) {
    const double y = yOf(mv);
    if (mv != scale.LowMv && mv != scale.HighMv) p.Lines.push_back({x0, y, x1, y, kGrid});
    p.Lines.push_back({x0 - 4, y, x0, y, kBlack});
    p.Texts.push_back({x0 - 6, y + kFont / 3, std::to_string(mv), TextAnchor::End});
  }
  // The end of the page is included, so its last label equals the first label of the next page.
  for (std::int32_t s = 0; s <= kPageSteps; s += kTickSteps) {
    const double x = x0 + s;
    p.Lines.push_back({x, y1, x, y1 + 4, kBlack});
    // Step s from the page's start lies at (pageStart + s) * 0.5 ms.
    const std::int64_t halfMs = static_cast<std::int64_t>(pageStart_) + s;
    const std::string ms = std::to_string(halfMs / 2) + (halfMs % 2 ? ".5" : "");
    p.Texts.push_back({x, y1 + 6 + kFont, ms, TextAnchor::Middle});
  }
  p.Texts.push_back({x0 - 6, y0 - 8, "mV", TextAnchor::End});
  p.Texts.push_back({x0 + plotW / 2, y1 + 10 + 2 * kFont, "time (ms)", TextAnchor::Middle});
  // The frame.
  p.Lines.push_back({x0, y0, x1, y0, kBlack});
  p.Lines.push_back({x0, y1, x1, y1, kBlack});
  p.Lines.push_back({x0, y0, x0, y1, kBlack});
  p.Lines.push_back({x1, y0, x1, y1, kBlack});

  // The cell's levels at its parameters now, labelled with their values on
  // the right, pushed apart where they would overlap.
  struct Level {
    std::int32_t Mv;
    const char* Name;
    TColor Color;
  };
  const Level levels[] = {{m.Treshold, "threshold ", kRed}, {m.ReP, "rest ", kBlue}, {m.KEP, "floor ", kFloorGray}};
  // Far above the picture, so that the first label is not pushed.
  double lastLabelY = -1e9;
  for (const Level& l : levels) {
    const double y = yOf(l.Mv);
    p.Lines.push_back({x0, y, x1, y, l.Color, LineStyle::Dashed});
    // Labels are only pushed downwards, which relies on the levels being listed from the highest
    // potential to the lowest. Baselines stay at least 12 pixels apart: levels at y = 100 and 104
    // get labels at about 103.7 and 115.7 instead of 107.7.
    const double labelY = std::max(y + kFont / 3, lastLabelY + kFont + 1);
    p.Texts.push_back({x1 + 6, labelY, l.Name + Mv(l.Mv), TextAnchor::Start, l.Color});
    lastLabelY = labelY;
  }

  // The potential, broken where steps were not recorded.
  VectorPolyline trace{{}, {}, kTrace};
  // The extra pass at i == size ends the last stretch of the trace as a gap would; the size is
  // tested first so that this pass reads no element.
  for (std::size_t i = 0; i <= potential_.size(); ++i) {
    if (i == potential_.size() || std::isnan(potential_[i])) {
      // A single recorded step between gaps has no second point to join, so it leaves no line.
      if (trace.X.size() > 1) p.Polylines.push_back(trace);
      trace.X.clear();
      trace.Y.clear();
      continue;
    }
    const std::int32_t s = pageStart_ + static_cast<std::int32_t>(i);
    trace.X.push_back(xOf(s));
    trace.Y.push_back(yOf(potential_[i]));
  }
  // A firing: a red mark above the plot down to the potential.
  for (const std::int32_t s : Firings()) {
    // The short solid mark stands above the frame, where the trace, clamped to the plot area,
    // cannot cover it.
    p.Lines.push_back({xOf(s), y0 - 6, xOf(s), y0, kRed});
    p.Lines.push_back({xOf(s), y0, xOf(s), yOf(*PotentialAt(s)), kRed, LineStyle::Dashed});
  }

  // Legend above the plot.
  p.Lines.push_back({x0 + 4, 12, x0 + 24, 12, kTrace});
  p.Texts.push_back({x0 + 28, 12 + kFont / 3, "soma potential", TextAnchor::Start});
  p.Lines.push_back({x0 + 130, 6, x0 + 130, 18, kRed});
  p.Texts.push_back({x0 + 136, 12 + kFont / 3, "firing", TextAnchor::Start});
  const std::optional<StepRange> steps = Steps();
  p.Texts.push_back({x1, 12 + kFont / 3,
                     steps ? "steps " + std::to_string(steps->First) + "-" + std::to_string(steps->Last)
                           : std::string("no steps yet"),
                     TextAnchor::End});
  return p;
}

}  // namespace vandrel
