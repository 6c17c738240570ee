// The cell's seventeen parameters by name, in their fixed order: the rows of
// the initial values table and the entries of a saved "initial.txt". Four of
// them are the views' drawing sizes (views/drawing_sizes.h), kept with the
// cell's parameters under their old names.
#pragma once

#include <string>
#include <vector>

#include "model/cell_parameters.h"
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

// The value of a fixed parameter (one of FixedParameters()): NE and NI of n,
// the drawing sizes for the others.
std::int32_t FixedParameterValue(const TNeuron& n, const ParameterInfo& fixed);

}  // namespace vandrel
