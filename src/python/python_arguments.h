// Python's arguments turned into the values a run takes, checked by the run's
// own checks (app/run_arguments.h), which vandrel-batch shares: the same
// fault gets the same message, put after the Python argument's name instead
// of the option's ("steps: -5 is out of range (0 to 2147483647)" where
// vandrel-batch says "--steps: ..."). A value of the wrong kind raises
// TypeError; a value the run cannot take, ValueError. Every function here is
// called with the GIL held.
#pragma once

// Python's headers come first, as they must.
#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/run_arguments.h"
#include "model/cell_parameters.h"
#include "model/stimulus.h"
#include "views/view_kind.h"

namespace vandrel::python {

namespace py = pybind11;

// The user's decimal separator, read from the environment as vandrel-batch
// reads it: for parameter values given as text and for those saved.
char UserDecimalSeparator();

// Raises ValueError "<argument>: " + the check's message.
[[noreturn]] void RaiseRefused(const char* argument, const ArgumentError& e);

// What `check` returns; an ArgumentError it throws is raised as ValueError
// after the argument's name (RaiseRefused).
template <class Check>
auto RefusedAs(const char* argument, Check&& check) -> decltype(check()) {
  try {
    return check();
  } catch (const ArgumentError& e) {
    RaiseRefused(argument, e);
  }
}

// A number of steps: an int or a numpy integer, or a float with a whole
// value (a count written as 2e5). TypeError for anything else, ValueError
// "steps: '2.5' is not a whole number" or CheckedSteps' message.
std::int32_t StepsArgument(const py::handle& steps);

// A seed: None, an int or a numpy integer (CheckedSeed).
std::optional<std::uint64_t> SeedArgument(const py::handle& seed);

// A path: a str or an os.PathLike, in the file system's encoding, checked by
// CheckPath (what: "file name" or "directory") or, for a save's base,
// CheckSaveBase. `argument` names it in messages.
std::string PathArgument(const py::handle& path, const char* argument, const char* what);
std::string SaveBaseArgument(const py::handle& base);

// The views: a str of comma-separated names or an iterable of names
// (CheckedViews).
std::vector<ViewKind> ViewsArgument(const py::handle& views);

// The parameters: None, or a dict of editable parameter names and values,
// numbers or texts, each checked by CheckedSetting and all together by
// SettledParameters over `base`.
std::optional<ParameterValues> ParamsArgument(const py::handle& params,
                                              const ParameterValues& base = DefaultParameterValues());

// The schedule: None, the path of a saved frequencies.txt, or one row per
// input, {"mode": "ext" | "random", "entries": [(step or low, frequency or
// high), ...]}, checked by the schedule editor's rules.
std::optional<TFreqTab> ScheduleArgument(const py::handle& schedule, std::int32_t inputs);

// A schedule as rows of the form ScheduleArgument takes.
py::list ScheduleRows(const TFreqTab& schedule);

}  // namespace vandrel::python
