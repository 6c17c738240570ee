/*
 * Plots pairs of successive firing intervals as marks on a lasting bitmap. Step picks the firings
 * that have two intervals and hands these to ShowStep, which looks for a free place by reading the
 * picture itself. The pixels are thus the only record of earlier marks, and Clear forgets them by
 * repainting the white ground and the axes.
 */
#include "views/phase_map.h"

#include <algorithm>

#include "model/neuron.h"
#include "platform/bmp.h"

namespace vandrel {

PhaseMap::PhaseMap() : image_(kSize, kSize) { DrawAxes(); }

void PhaseMap::Clear() {
  image_.Fill(kWhite);
  DrawAxes();
  ++revision_;
}

// These lines are black, so ShowStep takes their pixels for occupied and tries to move a mark
// aimed at one of them.
void PhaseMap::DrawAxes() {
  canvas_.SetPenColor(kBlack);
  auto line = [&](int x0, int y0, int x1, int y1) {
    canvas_.MoveTo(x0, y0);
    canvas_.LineTo(x1, y1);
  };
  const int bottom = kSize - kMargin, ticks = (kSize - kMargin) / 100;
  line(kMargin, 0, kMargin, bottom);
  line(kSize - 1, bottom, kSize - 1, 0);
  for (int k = 0; k <= ticks; ++k) {
    const int y = 100 * k;
    line(kMargin, y, kMargin + 8, y);
    line(kSize - 1, y, kSize - 9, y);
  }
  line(kMargin, bottom, kSize, bottom);
  line(kMargin, 0, kSize, 0);
  for (int k = 0; k <= ticks; ++k) {
    const int x = kMargin + 100 * k;
    line(x, bottom, x, bottom - 8);
    line(x, 1, x, 9);
  }
  line(kMargin, bottom, 0, kSize);
}

void PhaseMap::ShowStep(std::uint16_t lastISI, std::uint16_t prevISI) {
  // Intervals 50 and 50 aim at (150, 550); if that pixel is taken, the next tries are (145, 555)
  // and (140, 560). Only the centre pixel is tested, so marks in a chain overlap.
  int x = kMargin + std::min<int>(lastISI, kLargestInterval);
  int y = kSize - kMargin - std::min<int>(prevISI, kLargestInterval);
  // Outside the picture reads as not white, i.e. occupied.
  for (int moves = 0; image_.GetPixel(x, y) != kWhite; ++moves) {
    // When the search stops here, the mark is still drawn at the last place tried, even if that is
    // occupied.
    if (x - 5 < 0 || y + 5 > kSize || moves == kMostMoves) break;
    x -= 5;
    y += 5;
  }
  canvas_.SetPenColor(markColor_);
  canvas_.SetBrushColor(kMarkInside);
  if (markStyle_ == MarkShape::Square) {
    canvas_.Rectangle(x - 5, y - 5, x + 5, y + 5);
    if (markFilled_) {
      canvas_.SetBrushColor(markColor_);
      canvas_.FillRect(x - 5, y - 5, x + 5, y + 5);
    }
  } else {
    if (markFilled_) canvas_.SetBrushColor(markColor_);
    canvas_.Ellipse(x - 5, y - 5, x + 5, y + 5);
  }
  ++revision_;
}

void PhaseMap::SaveToDatabase(const std::string& dir) const { SaveBmp(image_, dir + "phase.bmp"); }

void PhaseMap::SaveAs(const std::string& fileName) const { SaveBmp(image_, fileName + ".bmp"); }

void PhaseMap::Step(const TNeuron& model, std::int32_t) {
  if (model.Fired == 1 && model.SpikeTimes.size() > 2) ShowStep(model.LastISI, model.PrevISI);
}

}  // namespace vandrel
