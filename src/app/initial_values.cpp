/*
 * Turns a cell's parameters into name and text pairs, sending integers through std::to_string and
 * reals through FormatGeneralReal, so that the separator passed in reaches the reals alone.
 */
#include "app/initial_values.h"

#include <cstdio>

namespace vandrel {

std::string FormatGeneralReal(double value, char decimalSeparator) {
  char buf[64];
  // Fifteen significant digits drop the noise of binary rounding: 0.1 + 0.2 prints as 0.3, or as
  // 0,3 with a comma for separator.
  std::snprintf(buf, sizeof buf, "%.15g", value);
  std::string text(buf);
  for (char& c : text)
    if (c == '.') c = decimalSeparator;
  return text;
}

std::vector<ParameterRow> InitialValueRows(const TNeuron& n, char sep) {
  auto i = [](std::int32_t v) { return std::to_string(v); };
  auto r = [sep](double v) { return FormatGeneralReal(v, sep); };
  return {
      {"NE", i(n.NE)},         {"NI", i(n.NI)},         {"Treshold", i(n.Treshold)},
      {"KEP", i(n.KEP)},       {"ReP", i(n.ReP)},       {"CRefrak", i(n.CRefrak)},
      {"Blh", i(n.Blh)},       {"Alh", i(n.Alh)},       {"PulsH", i(n.PulsH)},
      {"LSW", r(n.LSW)},       {"CaMT", i(n.CaMT)},     {"Clog", r(n.Clog)},
      {"SleepC", i(n.SleepC)}, {"RYS", i(n.RYS)},       {"RSP", i(n.RSP)},
      {"EPSPd", r(n.EPSPd)},   {"IPSPd", r(n.IPSPd)},
  };
}

}  // namespace vandrel
