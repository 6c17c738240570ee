#include "python/python_arguments.h"

#include <cmath>
#include <limits>
#include <utility>

#include "archive/schedule_file.h"
#include "platform/error.h"
#include "platform/locale.h"
#include "python/schedule_rows.h"

namespace vandrel::python {

namespace {

std::string TypeName(const py::handle& value) {
  return py::str(py::type::of(value).attr("__name__"));
}

// bool is an int in Python, and numpy's bool has none of int's use here:
// neither is taken where a number is asked.
bool IsBool(const py::handle& value) {
  return py::isinstance<py::bool_>(value) ||
         py::isinstance(value, py::module_::import("numpy").attr("bool_"));
}

// An int or anything that is one to Python (numpy's integers: __index__).
bool IsInteger(const py::handle& value) {
  return !IsBool(value) && (py::isinstance<py::int_>(value) || py::hasattr(value, "__index__"));
}

bool IsReal(const py::handle& value) {
  return !IsBool(value) && !py::isinstance<py::str>(value) &&
         (py::isinstance<py::float_>(value) || py::hasattr(value, "__float__"));
}

// The Python int an integer is (operator.index).
py::object IntOf(const py::handle& value) {
  auto integer = py::reinterpret_steal<py::object>(PyNumber_Index(value.ptr()));
  if (!integer) throw py::error_already_set();
  return integer;
}

// A Python int as a WholeNumber: its sign, its magnitude when that fits 64
// bits, and its decimal text.
WholeNumber WholeNumberOf(const py::handle& value) {
  const py::object integer = IntOf(value);
  WholeNumber number;
  number.Written = py::str(integer);
  number.Negative = integer < py::int_(0);
  const auto magnitude = py::reinterpret_steal<py::object>(PyNumber_Absolute(integer.ptr()));
  if (!magnitude) throw py::error_already_set();
  const unsigned long long m = PyLong_AsUnsignedLongLong(magnitude.ptr());
  if (m == static_cast<unsigned long long>(-1) && PyErr_Occurred()) {
    PyErr_Clear();  // beyond 64 bits
  } else {
    number.Magnitude = m;
  }
  return number;
}

[[noreturn]] void RaiseWrongKind(const char* argument, const char* kind, const py::handle& value) {
  throw py::type_error(std::string(argument) + " must be " + kind + ", not " + TypeName(value));
}

std::vector<ScheduleRow> RowsFromPython(const py::handle& rows);

}  // namespace

char UserDecimalSeparator() {
  static const char separator = EnvironmentDecimalSeparator();
  return separator;
}

void RaiseRefused(const char* argument, const ArgumentError& e) {
  throw py::value_error(std::string(argument) + ": " + e.what());
}

std::int32_t StepsArgument(const py::handle& steps) {
  WholeNumber number;
  if (IsInteger(steps)) {
    number = WholeNumberOf(steps);
  } else if (IsReal(steps)) {
    const double value = py::float_(py::reinterpret_borrow<py::object>(steps));
    if (!std::isfinite(value) || value != std::trunc(value))
      throw py::value_error("steps: " + NotWholeNumberMessage(std::string(py::repr(steps))));
    number = WholeNumberOf(py::reinterpret_steal<py::object>(PyLong_FromDouble(value)));
  } else {
    RaiseWrongKind("steps", "an int", steps);
  }
  return RefusedAs("steps", [&] { return CheckedSteps(number); });
}

std::optional<std::uint64_t> SeedArgument(const py::handle& seed) {
  if (seed.is_none()) return std::nullopt;
  if (!IsInteger(seed)) RaiseWrongKind("seed", "an int or None", seed);
  const WholeNumber number = WholeNumberOf(seed);
  return RefusedAs("seed", [&] { return CheckedSeed(number); });
}

std::string PathArgument(const py::handle& path, const char* argument, const char* what) {
  if (!py::isinstance<py::str>(path) && !py::isinstance<py::bytes>(path) &&
      !py::hasattr(path, "__fspath__"))
    RaiseWrongKind(argument, "a path", path);
  // The bytes the system takes: a str in the file system's encoding, with
  // the bytes of names that are not valid text kept as they were.
  const py::object os = py::module_::import("os");
  const auto text = std::string(py::bytes(os.attr("fsencode")(path)));
  RefusedAs(argument, [&] { CheckPath(text, what); });
  return text;
}

std::string SaveBaseArgument(const py::handle& base) {
  const std::string text = PathArgument(base, "base", "directory");
  RefusedAs("base", [&] { CheckSaveBase(text); });
  return text;
}

std::vector<ViewKind> ViewsArgument(const py::handle& views) {
  std::vector<std::string> names;
  if (py::isinstance<py::str>(views)) {
    names = ViewNamesIn(views.cast<std::string>());
  } else if (py::isinstance<py::iterable>(views)) {
    for (const py::handle name : views) {
      if (!py::isinstance<py::str>(name)) RaiseWrongKind("views", "names (str)", name);
      names.push_back(name.cast<std::string>());
    }
  } else {
    RaiseWrongKind("views", "a str or an iterable of names", views);
  }
  return RefusedAs("views", [&] { return CheckedViews(names); });
}

std::optional<ParameterValues> ParamsArgument(const py::handle& params, const ParameterValues& base) {
  if (params.is_none()) return std::nullopt;
  if (!py::isinstance<py::dict>(params)) RaiseWrongKind("params", "a dict of names and values", params);
  const char sep = UserDecimalSeparator();
  std::vector<ParameterSetting> settings;
  try {
    for (const auto& [key, value] : py::reinterpret_borrow<py::dict>(params)) {
      if (!py::isinstance<py::str>(key)) RaiseWrongKind("params: a name", "a str", key);
      const auto name = key.cast<std::string>();
      const std::string what = "params: the value of " + name;
      if (py::isinstance<py::str>(value)) {
        settings.push_back(CheckedSetting(name, value.cast<std::string>(), sep));
      } else if (IsInteger(value)) {
        // An int too large for a double is out of every range.
        double d = PyLong_AsDouble(IntOf(value).ptr());
        if (d == -1.0 && PyErr_Occurred()) {
          PyErr_Clear();
          d = std::numeric_limits<double>::infinity();
        }
        settings.push_back(CheckedSetting(name, d, sep));
      } else if (IsReal(value)) {
        settings.push_back(CheckedSetting(name, py::float_(py::reinterpret_borrow<py::object>(value)), sep));
      } else {
        RaiseWrongKind(what.c_str(), "a number", value);
      }
    }
    return SettledParameters(base, settings, sep);
  } catch (const ArgumentError& e) {
    RaiseRefused("params", e);
  }
}

namespace {

// "schedule, input <r + 1>: <problem>", the form of every row's message.
std::string RowProblem(std::size_t r, const std::string& problem) {
  return "schedule, input " + std::to_string(r + 1) + ": " + problem;
}

constexpr const char* kNotARow = "a row is a dict with \"mode\" and \"entries\"";
constexpr const char* kNotPairs = "entries must be pairs of ints";

std::int32_t EntryValue(const py::handle& value, std::size_t r) {
  // A plain int in range, by far the most common entry, is read at once: a
  // sweep checks thousands of rows before it starts. (Never a bool: that is
  // a subclass, not an int exactly.)
  if (PyLong_CheckExact(value.ptr())) {
    int overflow = 0;
    const long long v = PyLong_AsLongLongAndOverflow(value.ptr(), &overflow);
    if (overflow == 0 && v >= std::numeric_limits<std::int32_t>::min() &&
        v <= std::numeric_limits<std::int32_t>::max())
      return static_cast<std::int32_t>(v);
  }
  if (!IsInteger(value)) throw py::type_error(RowProblem(r, kNotPairs));
  const WholeNumber number = WholeNumberOf(value);
  const std::uint64_t limit = number.Negative ? 1ull << 31 : (1ull << 31) - 1;
  if (!number.Magnitude || *number.Magnitude > limit)
    throw py::value_error(RowProblem(r, number.Written + " is not a 32-bit integer"));
  const auto m = static_cast<std::int64_t>(*number.Magnitude);
  return static_cast<std::int32_t>(number.Negative ? -m : m);
}

// The keys of a row, made once: looking them up is most of reading a row.
// (Never released: the module lives as long as the interpreter.)
const py::handle& ModeKey() {
  static const py::handle key = py::str("mode").release();
  return key;
}

const py::handle& EntriesKey() {
  static const py::handle key = py::str("entries").release();
  return key;
}

std::vector<ScheduleRow> RowsFromPython(const py::handle& rows) {
  if (!py::isinstance<py::sequence>(rows) || py::isinstance<py::str>(rows))
    throw py::type_error("schedule must be None, a path or a list of rows");
  std::vector<ScheduleRow> result;
  const auto sequence = py::reinterpret_borrow<py::sequence>(rows);
  for (std::size_t r = 0; r < sequence.size(); ++r) {
    const py::object item = sequence[r];
    if (!py::isinstance<py::dict>(item)) throw py::type_error(RowProblem(r, kNotARow));
    // Borrowed from the dict, which the row holds.
    PyObject* const mode = PyDict_GetItemWithError(item.ptr(), ModeKey().ptr());
    if (mode == nullptr && PyErr_Occurred()) throw py::error_already_set();
    PyObject* const entriesItem = PyDict_GetItemWithError(item.ptr(), EntriesKey().ptr());
    if (entriesItem == nullptr && PyErr_Occurred()) throw py::error_already_set();
    if (mode == nullptr || entriesItem == nullptr) throw py::value_error(RowProblem(r, kNotARow));
    if (!PyUnicode_Check(mode)) throw py::type_error(RowProblem(r, "mode must be a str"));
    ScheduleRow row;
    row.mode = py::handle(mode).cast<std::string>();
    const auto entries = py::reinterpret_borrow<py::object>(entriesItem);
    if (!py::isinstance<py::sequence>(entries) || py::isinstance<py::str>(entries))
      throw py::type_error(RowProblem(r, kNotPairs));
    for (const py::handle entry : py::reinterpret_borrow<py::sequence>(entries)) {
      if (!py::isinstance<py::sequence>(entry) || py::isinstance<py::str>(entry) ||
          py::len(entry) != 2)
        throw py::type_error(RowProblem(r, kNotPairs));
      const auto pair = py::reinterpret_borrow<py::sequence>(entry);
      row.entries.emplace_back(EntryValue(pair[0], r), EntryValue(pair[1], r));
    }
    result.push_back(std::move(row));
  }
  return result;
}

}  // namespace

std::optional<TFreqTab> ScheduleArgument(const py::handle& schedule, std::int32_t inputs) {
  if (schedule.is_none()) return std::nullopt;
  try {
    if (py::isinstance<py::str>(schedule) || py::isinstance<py::bytes>(schedule) ||
        py::hasattr(schedule, "__fspath__"))
      return ReadFrequenciesFile(PathArgument(schedule, "schedule", "file name"), inputs);
    return ScheduleFromRows(RowsFromPython(schedule), inputs);
  } catch (const py::error_already_set&) {
    throw;
  } catch (const Error& e) {
    // The file's or the row's own line, which names it.
    throw py::value_error(e.what());
  }
}

py::list ScheduleRows(const TFreqTab& schedule) {
  py::list list;
  for (const ScheduleRow& row : RowsFromSchedule(schedule)) {
    py::list entries;
    for (const auto& [first, second] : row.entries) entries.append(py::make_tuple(first, second));
    py::dict dict;
    dict["mode"] = row.mode;
    dict["entries"] = entries;
    list.append(dict);
  }
  return list;
}

}  // namespace vandrel::python
