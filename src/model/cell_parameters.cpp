/*
 * Keeps one table that ties each editable cell parameter to its description, its range and the
 * TNeuron field it lives in, and builds reading, formatting, parsing, checking and applying on it.
 * A position in that table is also the position in ParameterValues, so both must keep the same
 * order. Typed text becomes a number in ParseParameterValue, which knows only the parameter's own
 * range; the ordering between parameters is checked on the whole set by FindParameterFault.
 * ApplyParameterValues runs that check before it writes to a cell.
 */
#include "model/cell_parameters.h"

#include <cmath>

#include "platform/assertion.h"
#include "platform/error.h"
#include "platform/locale.h"
#include "platform/number_format.h"

namespace vandrel {

namespace {

using Kind = ParameterKind;

// Each editable parameter with the field it lives in.
struct EditableField {
  ParameterInfo info;
  double (*get)(const TNeuron&);
  void (*set)(TNeuron&, double);
};

// Expands to two captureless lambdas separated by a comma, which fill get and set of one row. The
// cast back to int32 would drop a fraction, so set relies on values that have passed
// FindParameterFault.
#define VANDREL_INT_FIELD(name)                                            \
  [](const TNeuron& n) { return static_cast<double>(n.name); },            \
      [](TNeuron& n, double v) { n.name = static_cast<std::int32_t>(v); }
#define VANDREL_REAL_FIELD(name) \
  [](const TNeuron& n) { return n.name; }, [](TNeuron& n, double v) { n.name = v; }

// Row order is the index order of ParameterValues, so moving a row changes what a stored index
// means.
const EditableField kEditable[kEditableParameterCount] = {
    {{"Treshold", "Firing threshold: the cell fires when the soma potential reaches it", "mV",
      Kind::Integer, -150, 50},
     VANDREL_INT_FIELD(Treshold)},
    {{"KEP", "Lowest value the soma potential can take", "mV", Kind::Integer, -150, 50},
     VANDREL_INT_FIELD(KEP)},
    {{"ReP", "Resting potential, to which every delay line returns", "mV", Kind::Integer, -140, 40},
     VANDREL_INT_FIELD(ReP)},
    {{"CRefrak", "Refractory steps after a firing, in which arriving spikes are lost", "steps",
      Kind::Integer, 1, 255},
     VANDREL_INT_FIELD(CRefrak)},
    {{"LSW", "Weight left at the far end of the dendrite (soma weight of input 1)", "",
      Kind::Real, 0, 1},
     VANDREL_REAL_FIELD(LSW)},
    {{"CaMT", "Spine potential at or above which a spike trains its input's memory", "mV",
      Kind::Integer, -150, 50},
     VANDREL_INT_FIELD(CaMT)},
    {{"Clog", "Divisor of the logarithm in the LTP value (about ln 10 by default)", "",
      Kind::Real, 0.01, 100},
     VANDREL_REAL_FIELD(Clog)},
    {{"SleepC", "While hyperpolarized, a spent inhibitory line advances every SleepC-th step",
      "steps", Kind::Integer, 1, 255},
     VANDREL_INT_FIELD(SleepC)},
    {{"RSP", "Kept with the parameters; no computation reads it", "mV", Kind::Integer, -150, 50},
     VANDREL_INT_FIELD(RSP)},
    {{"EPSPd", "Peak of the excitatory time course (EPSP) of one spike", "mV", Kind::Real, 0.1,
      10},
     VANDREL_REAL_FIELD(EPSPd)},
    {{"IPSPd", "Peak of the inhibitory time course (IPSP) of one spike", "mV", Kind::Real, -10, 0},
     VANDREL_REAL_FIELD(IPSPd)},
};

#undef VANDREL_INT_FIELD
#undef VANDREL_REAL_FIELD

// Must stay below kEditable, since objects in one source file are initialized in order and these
// rows are copied from it. A new parameter needs its entry here too: a missing one would leave
// Name null, which EditableParameterIndex then compares.
const ParameterInfo kEditableInfo[kEditableParameterCount] = {
    kEditable[0].info, kEditable[1].info, kEditable[2].info, kEditable[3].info,
    kEditable[4].info, kEditable[5].info, kEditable[6].info, kEditable[7].info,
    kEditable[8].info, kEditable[9].info, kEditable[10].info,
};

// The zero bounds are not usable ranges: ParseParameterValue given one of these rows would accept
// only 0.
const ParameterInfo kFixed[] = {
    {"NE", "Number of excitatory inputs", "", Kind::Integer, 0, 0},
    {"NI", "Number of inhibitory inputs", "", Kind::Integer, 0, 0},
    {"Blh", "Distance between input lines in the pictures", "px", Kind::Integer, 0, 0},
    {"Alh", "Height of the potential band in the pictures", "px", Kind::Integer, 0, 0},
    {"PulsH", "Height of a spike mark in the linear chart", "px", Kind::Integer, 0, 0},
    {"RYS", "Base width of the neuron model picture", "px", Kind::Integer, 0, 0},
};

std::size_t Index(std::string_view name) {
  const int i = EditableParameterIndex(name);
  // Without this stop, a misspelt name's -1 would turn into a huge index once cast to size_t.
  VANDREL_ASSERT(i >= 0);
  return static_cast<std::size_t>(i);
}

// The bounds are passed apart from p so that FindParameterFault can narrow them to what ReP leaves
// free.
std::string RangeText(const ParameterInfo& p, double low, double high, char separator) {
  std::string text = p.Kind == Kind::Integer ? "a whole number" : "a number";
  text += " from " + FormatParameterValue(p, low, separator) + " to " +
          FormatParameterValue(p, high, separator);
  if (*p.Unit != '\0') text += std::string(" ") + p.Unit;
  return text;
}

}  // namespace

std::span<const ParameterInfo> EditableParameters() { return kEditableInfo; }
std::span<const ParameterInfo> FixedParameters() { return kFixed; }

int EditableParameterIndex(std::string_view name) {
  for (std::size_t i = 0; i < kEditableParameterCount; ++i)
    if (name == kEditableInfo[i].Name) return static_cast<int>(i);
  return -1;
}

const ParameterInfo* FindFixedParameter(std::string_view name) {
  for (const ParameterInfo& p : kFixed)
    if (name == p.Name) return &p;
  return nullptr;
}

ParameterValues ParameterValuesOf(const TNeuron& n) {
  ParameterValues v{};
  for (std::size_t i = 0; i < kEditableParameterCount; ++i) v[i] = kEditable[i].get(n);
  return v;
}

// Reads the defaults back from a scratch cell, so SetDefaults stays their single source.
ParameterValues DefaultParameterValues() {
  TNeuron n;
  SetDefaults(n);
  return ParameterValuesOf(n);
}

std::string FormatParameterValue(const ParameterInfo& p, double value, char decimalSeparator) {
  // The cast cuts off a fraction, so an integer parameter is shown faithfully only if its value is
  // whole.
  if (p.Kind == Kind::Integer) return FormatInteger(static_cast<std::int64_t>(value));
  return FormatGeneral(value, decimalSeparator);
}

std::string RangeMessage(const ParameterInfo& p, char decimalSeparator) {
  return std::string(p.Name) + " must be " + RangeText(p, p.Low, p.High, decimalSeparator);
}

double ParseParameterValue(const ParameterInfo& p, const std::string& text, char decimalSeparator) {
  double value = 0;
  if (p.Kind == Kind::Integer) {
    const auto whole = ParseWholeNumber(text);
    if (!whole) throw Error(RangeMessage(p, decimalSeparator));
    value = *whole;
  } else {
    const auto real = ParseRealNumber(text, decimalSeparator);
    if (!real) throw Error(RangeMessage(p, decimalSeparator));
    // The value its saved text will mean (see the header).
    const auto normal = ParseRealNumber(FormatParameterValue(p, *real, '.'), '.');
    VANDREL_ASSERT(normal);
    // Negative zero compares equal to 0, so an input such as "-0" for IPSPd is replaced by plain
    // 0.0.
    value = *normal == 0 ? 0.0 : *normal;  // no negative zero
  }
  // Written as a negated "inside" test so that NaN, which fails every comparison, is rejected too.
  // It comes after the rounding through text: 1.000000000000001 for LSW becomes 1 at 15 digits and
  // passes.
  if (!(value >= p.Low && value <= p.High)) throw Error(RangeMessage(p, decimalSeparator));
  return value;
}

std::optional<ParameterFault> FindParameterFault(const ParameterValues& values,
                                                 char decimalSeparator) {
  const char sep = decimalSeparator;
  for (std::size_t i = 0; i < kEditableParameterCount; ++i) {
    const ParameterInfo& p = kEditableInfo[i];
    const double v = values[i];
    // Real parameters pass automatically; an integer one must equal its truncation, so 12.5 for
    // CRefrak is a fault although it lies between 1 and 255.
    const bool whole = p.Kind != Kind::Integer || v == std::trunc(v);
    if (!(v >= p.Low && v <= p.High) || !whole) return ParameterFault{i, RangeMessage(p, sep)};
  }
  // Reached only when each value is within its own range, so the comparisons below work on whole,
  // finite numbers.
  const std::size_t kep = Index("KEP"), rep = Index("ReP"), treshold = Index("Treshold");
  // The static ranges leave both ranges below non-empty: ReP lies in -140..40.
  if (!(values[kep] < values[rep])) {
    const ParameterInfo& p = kEditableInfo[kep];
    // The fault is laid on KEP even if ReP was the value changed. The upper bound is ReP - 1
    // because both are whole: ReP -80 gives "from -150 to -81", and the lowest ReP, -140, still
    // leaves -150 to -141.
    return ParameterFault{kep, std::string(p.Name) + " must be below ReP (" +
                                   FormatParameterValue(p, values[rep], sep) + "): " +
                                   RangeText(p, p.Low, values[rep] - 1, sep)};
  }
  // Tested after KEP, so if both orderings are broken only KEP is reported. At the highest ReP,
  // 40, the range offered is 41 to 50.
  if (!(values[rep] < values[treshold])) {
    const ParameterInfo& p = kEditableInfo[treshold];
    return ParameterFault{treshold, std::string(p.Name) + " must be above ReP (" +
                                        FormatParameterValue(p, values[rep], sep) + "): " +
                                        RangeText(p, values[rep] + 1, p.High, sep)};
  }
  return std::nullopt;
}

void CheckParameterValues(const ParameterValues& values, char decimalSeparator) {
  // Only the message survives in the Error; a caller that needs the index of the faulty parameter
  // calls FindParameterFault itself.
  if (const auto fault = FindParameterFault(values, decimalSeparator)) throw Error(fault->Message);
}

void ApplyParameterValues(TNeuron& n, const ParameterValues& values) {
  VANDREL_ASSERT(n.ExTab.size() == static_cast<std::size_t>(n.NE + 1) && "a set-up cell");
  // Has to precede the first set: a throw here leaves n untouched, whereas a check inside the loop
  // could leave it half changed.
  CheckParameterValues(values, '.');
  for (std::size_t i = 0; i < kEditableParameterCount; ++i) kEditable[i].set(n, values[i]);
  // The weights follow LSW by themselves (StepNeuron rebuilds them when it
  // changes); the time courses are rebuilt here with the state put to rest.
  ResetState(n);
}

}  // namespace vandrel
