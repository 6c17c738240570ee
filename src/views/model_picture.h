// The neuron model view: the cell's picture, 200 x 385 pixels, whose areas
// take the colours of the model state after every step.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/neuron.h"
#include "platform/canvas.h"
#include "platform/picture.h"
#include "views/model_drawing.h"
#include "views/model_layout.h"
#include "views/view.h"

namespace vandrel {

class ModelPicture final : public View {
 public:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 385;

  // Black with the outlines drawn at once: the model and the margin are known,
  // and the outlines never change afterwards.
  ModelPicture(const TNeuron& model, std::int32_t topMargin);
  ModelPicture(const ModelPicture&) = delete;
  ModelPicture& operator=(const ModelPicture&) = delete;

  // Refills the areas from the model (n is not used). The picture is the one
  // UpdateModelPicture makes, pixel for pixel; areas whose colour stays are
  // left as they are (see below).
  void ShowStep(std::int32_t n);
  // New: the picture as a fresh simulation shows it (black, the outlines,
  // no flash under way), so that no colour of the run before stays; the
  // next step fills every area.
  void Restart() override;
  // dir + "neuron.bmp"; dir ends with the path separator.
  void SaveToDatabase(const std::string& dir) const;

  void Step(const TNeuron&, std::int32_t n) override { ShowStep(n); }
  void Save(const std::string& dir) const override { SaveToDatabase(dir); }

  const Picture& Image() const { return image_; }
  // Where the parts lie and the colours they are painted in.
  const ModelLayout& Layout() const { return layout_; }
  // Paints the areas in colors (entries 1..13) from the next step on; the
  // outlines keep the colours they were drawn in until Restart.
  void SetColors(const std::array<TColor, 14>& colors) { layout_.Colors = colors; }
  // The output flash's countdown: 10 at a firing, the flash black again at 1.
  std::uint8_t SpikeFlash() const { return spikeFlash_; }
  // Changes whenever the picture's pixels change.
  std::uint64_t Revision() const { return revision_; }

 private:
  // What the picture knows of an area. The areas are sealed when each one's
  // fill paints a region of its own, bounded only by outline pixels of its
  // border colour that no fill paints (checked once on the fresh outlines):
  // then every fill paints the same region whatever the other areas' colours,
  // a region holds the colour of its last fill, and a fill whose brush is
  // that colour (or, having the border colour, stops at its seed) changes no
  // pixel and can be left out; a fill that does change it paints the region
  // it is known to paint, without searching for it again. Otherwise, or when
  // the seeds or border colours differ from the ones checked, every fill is
  // made.
  struct Run {
    int y, x0, x1;  // pixels x0..x1 of row y
  };
  struct Area {
    TPoint seed;
    TColor border;
    std::vector<Run> region;  // what its fill paints, row by row
    bool known = false;       // colour holds the whole region's colour
    TColor colour;
  };
  static std::vector<Area> SealedAreas(const Picture& outlines, const std::vector<AreaFill>& fills);
  // Black, the outlines, and the areas checked on them.
  void DrawOutlines();

  const TNeuron& model_;
  ModelLayout layout_;
  std::uint8_t spikeFlash_ = 0;
  std::int32_t topMargin_;
  Picture image_;
  Canvas canvas_{image_};
  std::uint64_t revision_ = 0;
  std::vector<Area> areas_;  // empty: every fill is made
  std::vector<AreaFill> fills_;
};

}  // namespace vandrel
