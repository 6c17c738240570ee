// (interface placeholder; the view's content is being built)
#pragma once

#include <cstdint>
#include <string>

#include "model/neuron.h"

namespace vandrel {

class PhaseMap {
 public:
  PhaseMap() = default;
  void ShowStep(std::uint16_t lastISI, std::uint16_t prevISI);
  void SaveToDatabase(const std::string& dir) const;

 private:
  
};

}  // namespace vandrel
