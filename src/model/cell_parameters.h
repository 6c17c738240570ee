// The cell's parameters as a user may change them: the eleven that shape the
// model (not its input counts or drawing geometry), each with an explanation,
// a unit and the range in which the model stays defined, plus the six that
// are shown but fixed.
//
// Ranges, all bounds included:
//   Treshold, KEP    -150 to 50 mV, ReP -140 to 40 mV, and KEP < ReP < Treshold
//                    (a cell resting at or above its threshold fires at every
//                    computed step; the floor KEP must lie below rest)
//   CaMT, RSP        -150 to 50 mV
//   CRefrak, SleepC  1 to 255 steps: both count in 8-bit counters, and a
//                    slow-down of 0 steps would never let a held line advance
//   LSW              0 to 1: a weight between none and the full one
//   Clog             0.01 to 100: the divisor of the LTP value's logarithm
//   EPSPd            0.1 to 10 mV: positive, so that the memory time course
//                    is never negative; at most 10 so that exp(10 * x) of
//                    UpdateMemVol stays finite for every pile-up of memory
//                    time courses (at most 6 * EPSPd) and MemVol finite
//   IPSPd            -10 to 0 mV: an inhibitory time course does not excite
//
// Real values are kept as their 15-digit text (the form "initial.txt" holds
// them in) means, so that a saved simulation, opened again, computes with the
// very same bits.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/neuron.h"

namespace vandrel {

enum class ParameterKind : std::uint8_t { Integer, Real };

struct ParameterInfo {
  const char* Name;         // the key of the initial values table and "initial.txt"
  const char* Explanation;  // one line for the user
  const char* Unit;         // "mV", "steps", "px", or "" for a pure number
  ParameterKind Kind;
  double Low;   // allowed range of an editable parameter, both bounds included
  double High;
};

inline constexpr std::size_t kEditableParameterCount = 11;

// Treshold, KEP, ReP, CRefrak, LSW, CaMT, Clog, SleepC, RSP, EPSPd, IPSPd.
std::span<const ParameterInfo> EditableParameters();
// NE, NI, Blh, Alh, PulsH, RYS: shown, never changed here.
std::span<const ParameterInfo> FixedParameters();

// The index into EditableParameters() of a name (exact spelling); -1 if none.
int EditableParameterIndex(std::string_view name);
// The fixed parameter of that name; null if none.
const ParameterInfo* FindFixedParameter(std::string_view name);

// Values of the editable parameters, in the order of EditableParameters();
// integers are held exactly.
using ParameterValues = std::array<double, kEditableParameterCount>;

// The editable parameters' values in n.
ParameterValues ParameterValuesOf(const TNeuron& n);
// The values SetDefaults gives.
ParameterValues DefaultParameterValues();

// The numbers below are written and read with the user's decimal separator
// (reals are read with a full stop as well).

// A value as the dialog and "initial.txt" show it: integers in decimal, reals
// in the shortest general form.
std::string FormatParameterValue(const ParameterInfo& p, double value, char decimalSeparator);

// The text of a field read as parameter p: a whole number for an integer
// parameter, a real number for a real one, within p's range. Throws Error
// with RangeMessage(p, decimalSeparator) otherwise.
double ParseParameterValue(const ParameterInfo& p, const std::string& text, char decimalSeparator);

// "<Name> must be a whole number from <Low> to <High> <Unit>" (or "a number"
// for a real parameter, no unit when it has none).
std::string RangeMessage(const ParameterInfo& p, char decimalSeparator);

// What is wrong with a set of values: the first faulty parameter (an index
// into EditableParameters()) and one message naming it and the range it may
// take, e.g. "Treshold must be above ReP (-80): a whole number from -79 to 50 mV".
struct ParameterFault {
  std::size_t Index;
  std::string Message;
};

// Each value within its range and KEP < ReP < Treshold; nullopt when so.
std::optional<ParameterFault> FindParameterFault(const ParameterValues& values,
                                                 char decimalSeparator);
// Throws Error with the fault's message.
void CheckParameterValues(const ParameterValues& values, char decimalSeparator);

// Sets the values in n (after CheckParameterValues, which the caller has
// passed; otherwise throws its Error, with a full stop, and changes nothing)
// and rebuilds what depends on them: the time courses from EPSPd and IPSPd,
// the weights from LSW. The dynamic state is put
// to rest as ResetState does; the spike list, SpikeClock, Refrak and SomaPot
// carry on.
void ApplyParameterValues(TNeuron& n, const ParameterValues& values);

}  // namespace vandrel
