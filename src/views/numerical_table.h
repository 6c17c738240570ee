// (interface placeholder; the view's content is being built)
#pragma once

#include <cstdint>
#include <string>

#include "model/neuron.h"

namespace vandrel {

class NumericalTable {
 public:
  explicit NumericalTable(const TNeuron& model) : model_(model) {}
  void ShowStep(std::int32_t n);
  void SaveToDatabase(const std::string& dir) const;

 private:
  const TNeuron& model_;
};

}  // namespace vandrel
