#include "views/model_picture.h"

#include "platform/bmp.h"
#include "views/model_drawing.h"

namespace vandrel {

ModelPicture::ModelPicture(const TNeuron& model, std::int32_t topMargin)
    : model_(model),
      layout_(LayoutPicture(model, static_cast<std::int16_t>(topMargin))),
      topMargin_(topMargin),
      image_(kWidth, kHeight) {
  DrawOutlines();
}

void ModelPicture::DrawOutlines() {
  image_.Fill(kBlack);
  DrawModelPicture(model_, layout_, topMargin_, canvas_);
  // The areas as the steps will fill them, checked on these outlines (on a
  // copy of the flash counter, which stays as it is). Every area is yet to
  // be painted.
  std::uint8_t flash = spikeFlash_;
  ModelPictureFills(model_, layout_, flash, fills_);
  areas_ = SealedAreas(image_, fills_);
}

void ModelPicture::Restart() {
  // The picture of a simulation that has not stepped yet, as at program
  // start. It is not filled from the model: New leaves the soma potential
  // and the firing flag of the run before in the record until the next step
  // overwrites them, so a fill now would show that run's soma colour and
  // start a flash of its last firing. The next step paints every area.
  spikeFlash_ = 0;  // a new simulation has no flash under way
  DrawOutlines();
  ++revision_;
}

std::vector<ModelPicture::Area> ModelPicture::SealedAreas(const Picture& outlines,
                                                          const std::vector<AreaFill>& fills) {
  // Each area's fill paints a copy of the outlines with a marker colour of
  // its own: (1 + i / 256, i % 256, 77), which is no border colour.
  constexpr std::uint8_t kMarkerBlue = 77;
  if (fills.size() > 200 * 256) return {};
  for (const AreaFill& f : fills)
    if (f.border.b == kMarkerBlue && f.border.r >= 1) return {};
  auto marker = [](std::size_t i) {
    return TColor{static_cast<std::uint8_t>(1 + (i >> 8)), static_cast<std::uint8_t>(i & 255), kMarkerBlue};
  };
  Picture marked = outlines;
  Canvas canvas(marked);
  std::vector<std::size_t> painted(fills.size());
  for (std::size_t i = 0; i < fills.size(); ++i) {
    canvas.SetBrushColor(marker(i));
    painted[i] = canvas.FloodFill(static_cast<std::uint16_t>(fills[i].seed.x),
                                  static_cast<std::uint16_t>(fills[i].seed.y), fills[i].border);
  }
  const int w = marked.Width(), h = marked.Height();
  const std::uint8_t* px = marked.Data();
  // The area whose marker a pixel has, or -1.
  auto areaAt = [&](int x, int y) -> long {
    const std::uint8_t* q = px + (static_cast<std::size_t>(y) * w + x) * 3;
    if (q[2] != kMarkerBlue || q[0] == 0) return -1;
    const std::size_t i = (static_cast<std::size_t>(q[0] - 1) << 8) | q[1];
    return i < fills.size() ? static_cast<long>(i) : -1;
  };
  std::vector<Area> areas(fills.size());
  std::vector<std::size_t> counted(fills.size(), 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const long i = areaAt(x, y);
      if (i < 0) continue;
      Area& a = areas[static_cast<std::size_t>(i)];
      ++counted[static_cast<std::size_t>(i)];
      if (!a.region.empty() && a.region.back().y == y && a.region.back().x1 == x - 1)
        ++a.region.back().x1;
      else
        a.region.push_back({y, x, x});
      // The region is bounded by pixels of its own border colour, which no
      // fill paints (or by the picture's edge).
      const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
      for (int d = 0; d < 4; ++d) {
        if (nx[d] < 0 || ny[d] < 0 || nx[d] >= w || ny[d] >= h) continue;
        const long j = areaAt(nx[d], ny[d]);
        if (j == i) continue;
        if (j >= 0 || !(marked.GetPixel(nx[d], ny[d]) == fills[static_cast<std::size_t>(i)].border)) return {};
      }
    }
  }
  for (std::size_t i = 0; i < fills.size(); ++i) {
    // No later fill took pixels of this one's region.
    if (counted[i] != painted[i]) return {};
    // A fill that paints nothing must stay so: its seed lies off the picture
    // or on an outline pixel that no fill paints.
    const int sx = static_cast<std::uint16_t>(fills[i].seed.x), sy = static_cast<std::uint16_t>(fills[i].seed.y);
    if (painted[i] == 0 && marked.Contains(sx, sy) && areaAt(sx, sy) >= 0) return {};
    areas[i].seed = fills[i].seed;
    areas[i].border = fills[i].border;
  }
  return areas;
}

void ModelPicture::ShowStep(std::int32_t) {
  ModelPictureFills(model_, layout_, spikeFlash_, fills_);
  bool same = areas_.size() == fills_.size();
  for (std::size_t i = 0; same && i < fills_.size(); ++i)
    same = fills_[i].seed == areas_[i].seed && fills_[i].border == areas_[i].border;
  if (!same) areas_.clear();  // from now on every fill is made
  if (areas_.empty()) {
    for (const AreaFill& f : fills_) ApplyFill(canvas_, f);
    ++revision_;
    return;
  }
  bool changed = false;
  for (std::size_t i = 0; i < fills_.size(); ++i) {
    const AreaFill& f = fills_[i];
    Area& a = areas_[i];
    if (!f.paint || a.region.empty()) continue;
    // Its region already has the brush colour, or the border colour (the
    // fill then stops at its seed): nothing to paint. A region not painted
    // yet holds the fresh outlines' pixels, which are never the border colour.
    if (a.known && (a.colour == f.brush || a.colour == f.border)) continue;
    const SpanFill brush(f.brush);
    for (const Run& r : a.region) brush.Paint(image_, r.y, r.x0, r.x1);
    a.colour = f.brush;
    a.known = true;
    changed = true;
  }
  if (changed) ++revision_;
}

void ModelPicture::SaveToDatabase(const std::string& dir) const {
  SaveBmp(image_, dir + "neuron.bmp");
}

}  // namespace vandrel
