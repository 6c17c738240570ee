/*
 * Gathers the cell's parameters and the views' drawing sizes under one set of names: as text rows
 * for saving, and as plain integers for the fixed parameters that a saved file has to match.
 */
#include "archive/initial_values.h"

#include <string_view>

#include "platform/assertion.h"
#include "platform/number_format.h"
#include "views/drawing_sizes.h"

namespace vandrel {

std::vector<ParameterRow> InitialValueRows(const TNeuron& n, char decimalSeparator) {
  auto i = [](std::int32_t v) { return FormatInteger(v); };
  auto r = [decimalSeparator](double v) { return FormatGeneral(v, decimalSeparator); };
  // The keys must match the names ReadInitialFile looks up, or a newly saved file cannot be read
  // back.
  return {
      {"NE", i(n.NE)},         {"NI", i(n.NI)},         {"Treshold", i(n.Treshold)},
      {"KEP", i(n.KEP)},       {"ReP", i(n.ReP)},       {"CRefrak", i(n.CRefrak)},
      {"Blh", i(kDrawingSizes.Blh)},
      {"Alh", i(kDrawingSizes.Alh)},
      {"PulsH", i(kDrawingSizes.PulsH)},
      {"LSW", r(n.LSW)},       {"CaMT", i(n.CaMT)},     {"Clog", r(n.Clog)},
      {"SleepC", i(n.SleepC)}, {"RYS", i(kDrawingSizes.RYS)},
      {"RSP", i(n.RSP)},
      {"EPSPd", r(n.EPSPd)},   {"IPSPd", r(n.IPSPd)},
  };
}

std::int32_t FixedParameterValue(const TNeuron& n, const ParameterInfo& fixed) {
  const std::string_view name = fixed.Name;
  if (name == "NE") return n.NE;
  if (name == "NI") return n.NI;
  if (name == "Blh") return kDrawingSizes.Blh;
  if (name == "Alh") return kDrawingSizes.Alh;
  if (name == "PulsH") return kDrawingSizes.PulsH;
  // A name added to FixedParameters() without a branch above ends at this assertion.
  VANDREL_ASSERT(name == "RYS");
  return kDrawingSizes.RYS;
}

}  // namespace vandrel
