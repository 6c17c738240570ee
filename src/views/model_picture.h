// (interface placeholder; the view's content is being built)
#pragma once

#include <cstdint>
#include <string>

#include "model/neuron.h"

namespace vandrel {

class ModelPicture {
 public:
  ModelPicture(TNeuron& model, std::int32_t topMargin) : model_(model), topMargin_(topMargin) {}
  void ShowStep(std::int32_t n);
  void SaveToDatabase(const std::string& dir) const;

 private:
  TNeuron& model_;
  std::int32_t topMargin_;
};

}  // namespace vandrel
