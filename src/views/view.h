// What a simulation does with each of its open views, whatever the kind: a
// view follows the steps of the cell, starts again at New and writes its
// files into a save. ViewSet holds one object of each open kind through this
// interface; each view's own class says what the three mean for it.
#pragma once

#include <cstdint>
#include <string>

namespace vandrel {

struct TNeuron;

class View {
 public:
  virtual ~View() = default;

  // Step n of `model` has just been simulated.
  virtual void Step(const TNeuron& model, std::int32_t n) = 0;
  // New, after the model was reset: the view shows a fresh simulation.
  virtual void Restart() = 0;
  // The view's files into dir (ending with '/'); throws Error naming the
  // first file that cannot be written.
  virtual void Save(const std::string& dir) const = 0;
};

}  // namespace vandrel
