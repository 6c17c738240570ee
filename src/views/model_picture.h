// The neuron model view: the cell's picture, 200 x 385 pixels, whose areas
// take the colours of the model state after every step.
#pragma once

#include <cstdint>
#include <string>

#include "model/neuron.h"
#include "platform/canvas.h"
#include "platform/picture.h"

namespace vandrel {

class ModelPicture {
 public:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 385;

  // Black with the outlines drawn at once: the model and the margin are known,
  // and the outlines never change afterwards.
  ModelPicture(TNeuron& model, std::int32_t topMargin);
  ModelPicture(const ModelPicture&) = delete;
  ModelPicture& operator=(const ModelPicture&) = delete;

  // Refills the areas from the model (n is not used).
  void ShowStep(std::int32_t n);
  // New: the picture drawn afresh and filled from the model as New left it,
  // so that no colour of the run before (a flash of the output) stays.
  void Restart();
  // dir + "neuron.bmp"; dir ends with the path separator.
  void SaveToDatabase(const std::string& dir) const;

  const Picture& Image() const { return image_; }
  // Changes whenever the picture's pixels change.
  std::uint64_t Revision() const { return revision_; }

 private:
  TNeuron& model_;
  std::int32_t topMargin_;
  Picture image_;
  Canvas canvas_{image_};
  std::uint64_t revision_ = 0;
};

}  // namespace vandrel
