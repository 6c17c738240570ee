#include "views/model_picture.h"

#include "platform/bmp.h"
#include "views/model_drawing.h"

namespace vandrel {

ModelPicture::ModelPicture(TNeuron& model, std::int32_t topMargin)
    : model_(model), topMargin_(topMargin), image_(kWidth, kHeight) {
  image_.Fill(kBlack);
  DrawModelPicture(model_, topMargin, canvas_);
  // The areas as the steps will fill them (the flash counter is the model's
  // and stays as it is).
  const std::uint8_t flash = model_.SpikeFlash;
  ModelPictureFills(model_, fills_);
  model_.SpikeFlash = flash;
  areas_ = SealedAreas(image_, fills_);
}

std::vector<ModelPicture::Area> ModelPicture::SealedAreas(const Picture& outlines,
                                                          const std::vector<AreaFill>& fills) {
  // Each area's fill paints the outlines with a marker colour of its own.
  Picture marked = outlines;
  Canvas canvas(marked);
  std::vector<TColor> markers;
  auto isBorder = [&](TColor c) {
    for (const AreaFill& f : fills)
      if (c == f.border) return true;
    return false;
  };
  for (std::size_t i = 0, k = 0; i < fills.size(); ++k) {
    const TColor marker{static_cast<std::uint8_t>(1 + (k >> 8)), static_cast<std::uint8_t>(k & 255), 77};
    if (isBorder(marker) || marker == kBlack || marker == kWhite) continue;
    markers.push_back(marker);
    ++i;
  }
  const int w = marked.Width(), h = marked.Height();
  auto count = [&](TColor c) {
    std::size_t n = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) n += marked.GetPixel(x, y) == c;
    return n;
  };
  std::vector<Area> areas(fills.size());
  std::vector<std::size_t> painted(fills.size());
  for (std::size_t i = 0; i < fills.size(); ++i) {
    AreaFill marking = fills[i];
    marking.paint = true;
    marking.brush = markers[i];
    ApplyFill(canvas, marking);
    painted[i] = count(markers[i]);
    areas[i].seed = fills[i].seed;
    areas[i].border = fills[i].border;
    areas[i].paints = painted[i] > 0;
  }
  auto markerAt = [&](int x, int y) -> int {
    const TColor c = marked.GetPixel(x, y);
    for (std::size_t i = 0; i < markers.size(); ++i)
      if (c == markers[i]) return static_cast<int>(i);
    return -1;
  };
  for (std::size_t i = 0; i < fills.size(); ++i) {
    // No later fill took pixels of this one's region.
    if (count(markers[i]) != painted[i]) return {};
    // A fill that paints nothing must stay so: its seed lies off the picture
    // or on an outline pixel that no fill paints.
    const int sx = static_cast<std::uint16_t>(fills[i].seed.x), sy = static_cast<std::uint16_t>(fills[i].seed.y);
    if (!areas[i].paints && marked.Contains(sx, sy) && markerAt(sx, sy) >= 0) return {};
  }
  // Every region is bounded by pixels of its own border colour, which no
  // fill paints (or by the picture's edge).
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int i = markerAt(x, y);
      if (i < 0) continue;
      const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
      for (int d = 0; d < 4; ++d) {
        if (!marked.Contains(nx[d], ny[d])) continue;
        const int j = markerAt(nx[d], ny[d]);
        if (j == i) continue;
        if (j >= 0 || !(marked.GetPixel(nx[d], ny[d]) == fills[static_cast<std::size_t>(i)].border)) return {};
      }
    }
  return areas;
}

void ModelPicture::ShowStep(std::int32_t) {
  ModelPictureFills(model_, fills_);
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
    if (!f.paint || !a.paints) continue;
    if (a.known ? a.colour == f.brush || a.colour == f.border
                : image_.GetPixel(static_cast<std::uint16_t>(f.seed.x), static_cast<std::uint16_t>(f.seed.y)) ==
                      f.border)
      continue;  // paints nothing new, or stops at its seed
    ApplyFill(canvas_, f);
    a.colour = f.brush;
    a.known = true;
    changed = true;
  }
  if (changed) ++revision_;
}

void ModelPicture::Restart() {
  model_.SpikeFlash = 0;  // a new simulation has no flash under way
  image_.Fill(kBlack);
  DrawModelPicture(model_, topMargin_, canvas_);
  UpdateModelPicture(model_, canvas_);
  ++revision_;
}

void ModelPicture::SaveToDatabase(const std::string& dir) const {
  SaveBmp(image_, dir + "neuron.bmp");
}

}  // namespace vandrel
