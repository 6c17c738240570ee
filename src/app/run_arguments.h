// The values a run is given (its steps, seed, views, parameter settings and
// the paths it reads and writes), checked the same way by every program that
// takes them in: vandrel-batch reads them from its command line, the Python
// module from its arguments, and each hands the values here.
//
// A refused value throws ArgumentError, whose message says what is wrong but
// not which argument gave it: the caller puts its own name for the argument
// in front ("--steps: " in vandrel-batch, "steps: " in Python), so that both
// say the same about the same value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/cell_parameters.h"
#include "platform/error.h"
#include "views/view_kind.h"

namespace vandrel {

// A value given to a run that it cannot take, found before anything was
// simulated or written.
class ArgumentError : public Error {
 public:
  using Error::Error;
};

// Step numbers are 32-bit: the step counter never goes past this one.
inline constexpr std::int32_t kLastStepNumber = std::numeric_limits<std::int32_t>::max();

// A whole number as a program took it in, of any size: its sign, its
// magnitude when that fits 64 bits, and how it was written, which a message
// about it repeats.
struct WholeNumber {
  bool Negative = false;
  std::optional<std::uint64_t> Magnitude;  // empty: beyond 64 bits
  std::string Written;

  // The number `value`, written in decimal.
  static WholeNumber Of(std::int64_t value);
};

// The message for a value that should have been a whole number and is not:
// "'<text>' is not a whole number" (text quoted as QuotedForMessage does).
std::string NotWholeNumberMessage(std::string_view text);

// A whole number written as text: an optional '-' (with `signedType`) and
// decimal digits, nothing else; empty (the text is not a whole number, see
// NotWholeNumberMessage) otherwise. A number beyond 64 bits is still one,
// without a Magnitude, which the checks below find out of range.
std::optional<WholeNumber> WholeNumberWritten(const std::string& text, bool signedType);

// A number of steps: 0 to kLastStepNumber. ArgumentError "<written> is out of
// range (0 to 2147483647)" otherwise.
std::int32_t CheckedSteps(const WholeNumber& steps);

// A seed of the random inputs: 0 to 2^64 - 1. ArgumentError "<written> is out
// of range (0 to 18446744073709551615)" otherwise.
std::uint64_t CheckedSeed(const WholeNumber& seed);

// A run of `steps` steps (fewer than 1 count as none) from step `from` (the
// current step, 0 to kLastStepNumber) must not need a step number past the
// last one. ArgumentError with the figures otherwise, e.g. "10 steps from
// step 2147483642 would go past the last step number, 2147483647: 5 steps
// are left".
void CheckStepLimit(std::int32_t from, std::int64_t steps);

// The names of a comma-separated list of views ("linear,phase"), in order; an
// empty text is one empty name.
std::vector<std::string> ViewNamesIn(const std::string& list);

// The views named (the batch names "numerical", "linear", "phase", "model"
// in any order and combination, or "all" or "none" on their own; no names is
// none): in kViewKinds order, each kind once. ArgumentError naming an empty
// or unknown name, or an "all" or "none" among other names.
std::vector<ViewKind> CheckedViews(const std::vector<std::string>& names);

// One of the cell's editable parameters and a value it may take.
struct ParameterSetting {
  std::size_t index;  // into EditableParameters()
  double value;       // within the parameter's own range
  friend bool operator==(const ParameterSetting&, const ParameterSetting&) = default;
};

// NAME=value, the value given as a number: an integer parameter takes a
// whole number, a real one any number, which is taken as its saved text will
// read back (ParseParameterValue's rule). ArgumentError naming an unknown or
// fixed parameter, or the parameter's range (RangeMessage, with
// decimalSeparator) for a value outside it, not whole where it must be, or
// not finite.
ParameterSetting CheckedSetting(const std::string& name, double value, char decimalSeparator);

// NAME=text, the value written with a full stop or decimalSeparator, as the
// initial values dialog reads it; the same errors.
ParameterSetting CheckedSetting(const std::string& name, const std::string& text,
                                char decimalSeparator);

// "NAME=VALUE" as one text, split at its first '='; ArgumentError "'<text>'
// is not NAME=VALUE" without one, or the errors above.
ParameterSetting CheckedSettingText(const std::string& text, char decimalSeparator);

// The parameters a run starts from: `base` with the settings over it in the
// order given (the last one of a name counts). ArgumentError with the fault's
// message (FindParameterFault) when the cell may not take the result, such as
// KEP < ReP < Treshold broken.
ParameterValues SettledParameters(ParameterValues base, const std::vector<ParameterSetting>& settings,
                                  char decimalSeparator);

// A path a run reads or writes, checked before the disk is touched: not
// empty (ArgumentError "missing " + what, e.g. "missing file name"), and
// without a NUL byte, which the system would take as the path's end and so
// reach another file ("'<path>' holds a NUL byte, which no path can").
void CheckPath(std::string_view path, std::string_view what);

// The NUL byte part of CheckPath alone, for a path whose emptiness has a
// message of its own (the save dialog's).
void CheckNoNulByte(std::string_view path);

// A save's base directory, as CheckPath with "directory", and on one line:
// the directory saved to is printed as a line for scripts ("'<path>' holds a
// line break, which the directory line cannot").
void CheckSaveBase(std::string_view base);

// A file the run writes (a trace) must not be one of the files it reads,
// which writing would overwrite: ArgumentError "'<target>' is one of the
// files the run reads" when `target` exists and is the same file as one of
// `read`, by whatever path either is named.
void CheckNotReadByRun(const std::string& target, const std::vector<std::string>& read);

}  // namespace vandrel
