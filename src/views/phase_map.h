// The phase chart: the return map of the cell's firing. For every firing from
// the third on, one mark at (newest interval, interval before it), one pixel
// per step. A mark aimed at an occupied place moves down the diagonal, so
// repeated interval pairs show as a chain of marks.
#pragma once

#include <cstdint>
#include <string>

#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/picture.h"
#include "views/view.h"

namespace vandrel {

enum class MarkShape { Circle, Square };

class PhaseMap final : public View {
 public:
  static constexpr int kSize = 700;    // width and height of the picture
  static constexpr int kMargin = 100;  // left and bottom margin: the interval 0
  static constexpr int kLargestInterval = 599;
  static constexpr int kMostMoves = 100;
  static constexpr TColor kMarkInside{254, 254, 254};  // not white: counts as occupied

  // The axes, frame, ticks and diagonal on a white picture; black circles,
  // not filled.
  PhaseMap();
  PhaseMap(const PhaseMap&) = delete;
  PhaseMap& operator=(const PhaseMap&) = delete;

  void ShowStep(std::uint16_t lastISI, std::uint16_t prevISI);
  // New: every mark goes, the empty axes stay; the mark style and colour
  // are kept for the marks to come.
  void Clear();
  // dir + "phase.bmp"; dir ends with the path separator.
  void SaveToDatabase(const std::string& dir) const;

  // A mark for each firing from the third on (it needs two intervals).
  void Step(const TNeuron& model, std::int32_t n) override;
  // The marks belong to the run before: Clear.
  void Restart() override { Clear(); }
  void Save(const std::string& dir) const override { SaveToDatabase(dir); }
  // fileName + ".bmp", also when the name already ends in ".bmp".
  void SaveAs(const std::string& fileName) const;

  // Style changes apply to the marks drawn afterwards.
  TColor MarkColor() const { return markColor_; }
  void SetMarkColor(TColor c) { markColor_ = c; }
  MarkShape MarkStyle() const { return markStyle_; }
  void SetMarkStyle(MarkShape s) { markStyle_ = s; }
  bool MarkFilled() const { return markFilled_; }
  void SetMarkFilled(bool filled) { markFilled_ = filled; }

  const Picture& Image() const { return image_; }
  // Changes whenever the picture's pixels change.
  std::uint64_t Revision() const { return revision_; }

 private:
  void DrawAxes();

  Picture image_;
  Canvas canvas_{image_};
  TColor markColor_ = kBlack;
  MarkShape markStyle_ = MarkShape::Circle;
  bool markFilled_ = false;
  std::uint64_t revision_ = 0;
};

}  // namespace vandrel
