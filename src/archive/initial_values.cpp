#include "archive/initial_values.h"

#include "platform/number_format.h"

namespace vandrel {

std::vector<ParameterRow> InitialValueRows(const TNeuron& n, char decimalSeparator) {
  auto i = [](std::int32_t v) { return FormatInteger(v); };
  auto r = [decimalSeparator](double v) { return FormatGeneral(v, decimalSeparator); };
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
