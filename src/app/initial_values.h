// The rows of the initial values table: the cell's seventeen parameters by
// name, in their fixed order, as the user reads them.
#pragma once

#include <string>
#include <vector>

#include "model/neuron.h"

namespace vandrel {

struct ParameterRow {
  std::string Key;
  std::string Value;
  friend bool operator==(const ParameterRow&, const ParameterRow&) = default;
};

// Integers in plain decimal; reals in the shortest general form with the
// process's decimal separator, as "initial.txt" holds them.
std::vector<ParameterRow> InitialValueRows(const TNeuron& n);

}  // namespace vandrel
