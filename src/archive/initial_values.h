// The cell's seventeen parameters by name, in their fixed order: the rows of
// the initial values table and the entries of a saved "initial.txt".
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
// user's decimal separator, as "initial.txt" holds them.
std::vector<ParameterRow> InitialValueRows(const TNeuron& n, char decimalSeparator);

}  // namespace vandrel
