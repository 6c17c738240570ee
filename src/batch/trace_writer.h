// The CSV trace of a run: one line per simulated step with the state after it.
// Floats carry 9 significant digits and doubles 17, so every value read back
// is the value the model held.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "model/neuron.h"

namespace vandrel::batch {

// "step,fired,soma_pot,spine_1,…,memvol_1,…,ltp_1,…" for the model's sizes.
std::string TraceHeader(const TNeuron& n);

class TraceWriter {
 public:
  explicit TraceWriter(std::ostream& out) : out_(out) {}
  void Header(const TNeuron& n);
  void Step(std::int32_t step, const TNeuron& n);

 private:
  std::ostream& out_;
  std::string line_;
};

}  // namespace vandrel::batch
