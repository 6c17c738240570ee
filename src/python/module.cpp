// vandrel._vandrel: the Vandrel cell for Python. This file only turns Python
// arguments into the core's, and the core's results into numpy arrays and
// Python values; every check of an argument is made by the same function that
// checks it for vandrel-batch, so the messages are the same.
// Python's headers come first, as they must.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <unistd.h>

#include <cstdint>
#include <iostream>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/experiment_library.h"
#include "archive/experiment.h"
#include "archive/schedule_file.h"
#include "batch/batch_options.h"
#include "batch/batch_program.h"
#include "batch/batch_run.h"
#include "model/cell_parameters.h"
#include "platform/error.h"
#include "platform/locale.h"
#include "python/python_simulation.h"
#include "python/schedule_rows.h"

namespace py = pybind11;

namespace vandrel::python {

namespace {

// The user's decimal separator, read once from the environment as
// vandrel-batch reads it: for parameter values given as text and for those saved.
char UserDecimalSeparator() {
  static const char separator = EnvironmentDecimalSeparator();
  return separator;
}

// Arguments are checked by the batch runner's own option parser, given the
// options and the texts that the same values would have on its command line.
batch::Options ParseAsOptions(const std::vector<std::string>& args) {
  try {
    return batch::ParseOptions(args, UserDecimalSeparator());
  } catch (const Error& e) {
    throw py::value_error(e.what());
  }
}

batch::Options ParseAsOption(const std::string& option, const std::string& text) {
  return ParseAsOptions({option, text});
}

// The decimal text of a Python int; TypeError for anything else.
std::string IntegerText(const py::handle& value, const char* what) {
  if (!py::isinstance<py::int_>(value) || py::isinstance<py::bool_>(value))
    throw py::type_error(std::string(what) + " must be an int, not " +
                         std::string(py::str(py::type::of(value).attr("__name__"))));
  return py::str(value);
}

std::string PathText(const py::handle& path, const char* what) {
  const py::object os = py::module_::import("os");
  if (!py::isinstance<py::str>(path) && !py::hasattr(path, "__fspath__"))
    throw py::type_error(std::string(what) + " must be a path, not " +
                         std::string(py::str(py::type::of(path).attr("__name__"))));
  return py::str(os.attr("fspath")(path));
}

// "schedule, input <r + 1>: <problem>", the form of every row's message.
std::string RowProblem(std::size_t r, const std::string& problem) {
  return "schedule, input " + std::to_string(r + 1) + ": " + problem;
}

constexpr const char* kNotARow = "a row is a dict with \"mode\" and \"entries\"";
constexpr const char* kNotPairs = "entries must be pairs of ints";

std::int32_t EntryValue(const py::handle& value, std::size_t r) {
  if (!py::isinstance<py::int_>(value) || py::isinstance<py::bool_>(value))
    throw py::type_error(RowProblem(r, kNotPairs));
  int overflow = 0;
  const long long v = PyLong_AsLongLongAndOverflow(value.ptr(), &overflow);
  if (overflow != 0 || v < std::numeric_limits<std::int32_t>::min() ||
      v > std::numeric_limits<std::int32_t>::max())
    throw py::value_error(RowProblem(r, std::string(py::str(value)) + " is not a 32-bit integer"));
  return static_cast<std::int32_t>(v);
}

std::vector<ScheduleRow> RowsFromPython(const py::handle& rows) {
  if (!py::isinstance<py::sequence>(rows) || py::isinstance<py::str>(rows))
    throw py::type_error("schedule must be None, a path or a list of rows");
  std::vector<ScheduleRow> result;
  const auto sequence = py::reinterpret_borrow<py::sequence>(rows);
  for (std::size_t r = 0; r < sequence.size(); ++r) {
    const py::object item = sequence[r];
    if (!py::isinstance<py::dict>(item)) throw py::type_error(RowProblem(r, kNotARow));
    const auto dict = py::reinterpret_borrow<py::dict>(item);
    if (!dict.contains("mode") || !dict.contains("entries"))
      throw py::value_error(RowProblem(r, kNotARow));
    if (!py::isinstance<py::str>(dict["mode"])) throw py::type_error(RowProblem(r, "mode must be a str"));
    ScheduleRow row;
    row.mode = dict["mode"].cast<std::string>();
    const py::object entries = dict["entries"];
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

py::list RowsToPython(const std::vector<ScheduleRow>& rows) {
  py::list list;
  for (const ScheduleRow& row : rows) {
    py::list entries;
    for (const auto& [first, second] : row.entries) entries.append(py::make_tuple(first, second));
    py::dict dict;
    dict["mode"] = row.mode;
    dict["entries"] = entries;
    list.append(dict);
  }
  return list;
}

// The schedule argument: None, the path of a saved frequencies.txt, or rows.
std::optional<TFreqTab> ScheduleArgument(const py::object& schedule, std::int32_t inputs) {
  if (schedule.is_none()) return std::nullopt;
  if (py::isinstance<py::str>(schedule) || py::hasattr(schedule, "__fspath__")) {
    try {
      return ReadFrequenciesFile(PathText(schedule, "schedule"), inputs);
    } catch (const Error& e) {
      throw py::value_error(e.what());
    }
  }
  try {
    return ScheduleFromRows(RowsFromPython(schedule), inputs);
  } catch (const Error& e) {
    throw py::value_error(e.what());
  }
}

std::vector<ViewKind> ViewsArgument(const py::object& views) {
  std::string list;
  if (py::isinstance<py::str>(views)) {
    list = views.cast<std::string>();
  } else if (py::isinstance<py::iterable>(views)) {
    for (const py::handle name : views) {
      if (!py::isinstance<py::str>(name)) throw py::type_error("views must be names (str)");
      if (!list.empty()) list += ',';
      list += name.cast<std::string>();
    }
    if (list.empty()) list = "none";
  } else {
    throw py::type_error("views must be a str or an iterable of names");
  }
  return ParseAsOption("--views", list).views;
}

// The text a parameter's value would have after --set NAME=: a str as it is,
// an int in decimal, a real in the shortest form that reads back the same.
std::string ParameterText(const py::handle& value, const std::string& name) {
  if (py::isinstance<py::str>(value)) return value.cast<std::string>();
  if (py::isinstance<py::bool_>(value))
    throw py::type_error("params: the value of " + name + " must be a number, not bool");
  if (py::isinstance<py::int_>(value) || py::hasattr(value, "__index__"))
    return py::str(py::module_::import("operator").attr("index")(value));
  if (py::isinstance<py::float_>(value) || py::hasattr(value, "__float__"))
    return py::repr(py::float_(py::reinterpret_borrow<py::object>(value)));
  throw py::type_error("params: the value of " + name + " must be a number, not " +
                       std::string(py::str(py::type::of(value).attr("__name__"))));
}

// The params argument: parameter names and values over `base`, checked as
// the same --set options are, one by one and then together.
std::optional<ParameterValues> ParamsArgument(const py::object& params,
                                              const ParameterValues& base = DefaultParameterValues()) {
  if (params.is_none()) return std::nullopt;
  if (!py::isinstance<py::dict>(params))
    throw py::type_error("params must be a dict of parameter names and values");
  std::vector<std::string> args;
  for (const auto& [key, value] : py::reinterpret_borrow<py::dict>(params)) {
    if (!py::isinstance<py::str>(key)) throw py::type_error("params: names must be str");
    const auto name = key.cast<std::string>();
    args.push_back("--set");
    args.push_back(name + "=" + ParameterText(value, name));
  }
  const batch::Options options = ParseAsOptions(args);
  try {
    return batch::SettledParameters(base, options.settings, UserDecimalSeparator());
  } catch (const Error& e) {
    throw py::value_error(e.what());
  }
}

// The library of experiments installed (or built) beside this module.
std::string ExperimentLibrary() {
  const auto self = py::module_::import("vandrel._vandrel").attr("__file__").cast<std::string>();
  try {
    return FindExperimentsDirectory(self);
  } catch (const Error& e) {
    throw py::value_error(e.what());
  }
}

// experiments(): one dict per experiment of the library, in teaching order.
py::list Experiments() {
  const std::string library = ExperimentLibrary();
  py::list list;
  try {
    for (const Experiment& e : ListExperiments(library)) {
      py::dict d;
      d["name"] = e.Name;
      d["title"] = e.Title;
      d["steps"] = e.Steps;
      d["lesson"] = e.Lesson;
      list.append(d);
    }
  } catch (const Error& e) {
    throw py::value_error(e.what());
  }
  return list;
}

// The experiment argument: the saved simulation of the library's experiment
// of that name, as --experiment takes it.
std::optional<SavedSimulation> ExperimentArgument(const py::object& experiment) {
  if (experiment.is_none()) return std::nullopt;
  if (!py::isinstance<py::str>(experiment)) throw py::type_error("experiment must be a name (str)");
  const std::string library = ExperimentLibrary();
  try {
    TNeuron model;
    SetDefaults(model);
    return ReadExperimentSimulation(FindExperiment(library, experiment.cast<std::string>()), model);
  } catch (const Error& e) {
    throw py::value_error(e.what());
  }
}

std::int32_t InputCount() {
  // The schedule has one row per input of a cell with the default parameters.
  TNeuron n;
  SetDefaults(n);
  return n.NE + n.NI;
}

// Between parts of a run: Ctrl-C (or any signal handler that raises) ends the
// run after the step in progress; the error is raised when the run returns.
bool CheckSignals() {
  py::gil_scoped_acquire acquire;
  return PyErr_CheckSignals() == 0;
}

// A simulation held by Python. One call at a time: the run releases the GIL,
// so a second thread could otherwise reach the same cell in the middle of it.
class BoundSimulation {
 public:
  BoundSimulation(const py::object& schedule, const py::object& params, const py::object& seed,
                  const py::object& views, const py::object& experiment) {
    SimulationSetup setup;
    // An experiment first, then schedule and params over it, as --experiment,
    // --schedule and --set.
    const std::optional<SavedSimulation> from = ExperimentArgument(experiment);
    setup.schedule = ScheduleArgument(schedule, InputCount());
    if (!setup.schedule && from) setup.schedule = from->FreqTab;
    setup.parameters = from ? ParamsArgument(params, from->Parameters) : ParamsArgument(params);
    if (!setup.parameters && from) setup.parameters = from->Parameters;
    if (!seed.is_none()) setup.seed = ParseAsOption("--seed", IntegerText(seed, "seed")).seed;
    setup.views = ViewsArgument(views);
    setup.decimalSeparator = UserDecimalSeparator();
    sim_ = std::make_unique<PythonSimulation>(setup);
  }

  py::dict Run(const py::object& stepsArgument, bool record) {
    const std::int32_t steps = ParseAsOption("--steps", IntegerText(stepsArgument, "steps")).steps;
    Guard guard(*this);
    const auto rows = static_cast<py::ssize_t>(steps);
    py::dict result;
    if (!record) {
      const std::size_t firingsBefore = sim_->Neuron().SpikeTimes.size();
      std::int32_t done = 0;
      {
        py::gil_scoped_release release;
        done = sim_->Run(steps, nullptr, CheckSignals);
      }
      if (PyErr_Occurred()) throw py::error_already_set();
      result["steps"] = done;
      result["firings"] = sim_->Neuron().SpikeTimes.size() - firingsBefore;
      result["current_step"] = sim_->CurrentStep();
      return result;
    }
    const py::ssize_t spines = sim_->SpineColumns(), inputs = sim_->InputColumns();
    py::array_t<std::int32_t> step(rows);
    py::array_t<std::uint8_t> fired(rows);
    py::array_t<float> somaPot(rows);
    py::array_t<float> spine({rows, spines});
    py::array_t<double> memVol({rows, inputs});
    py::array_t<float> ltp({rows, inputs});
    const TraceArrays trace{step.mutable_data(),  fired.mutable_data(),  somaPot.mutable_data(),
                            spine.mutable_data(), memVol.mutable_data(), ltp.mutable_data()};
    std::int32_t done = 0;
    {
      py::gil_scoped_release release;
      done = sim_->Run(steps, &trace, CheckSignals);
    }
    if (PyErr_Occurred()) throw py::error_already_set();
    auto keep = [&](const py::object& array) -> py::object {
      if (done == steps) return array;
      return array[py::slice(0, done, 1)];
    };
    result["step"] = keep(step);
    result["fired"] = keep(fired);
    result["soma_pot"] = keep(somaPot);
    result["spine"] = keep(spine);
    result["memvol"] = keep(memVol);
    result["ltp"] = keep(ltp);
    return result;
  }

  std::int32_t CurrentStep() {
    Guard guard(*this);
    return sim_->CurrentStep();
  }

  py::array_t<std::uint16_t> SpikeTimes() {
    Guard guard(*this);
    const auto& times = sim_->Neuron().SpikeTimes;
    py::array_t<std::uint16_t> array(static_cast<py::ssize_t>(times.size()));
    std::copy(times.begin(), times.end(), array.mutable_data());
    return array;
  }

  py::array_t<float> Ltp() {
    Guard guard(*this);
    const TNeuron& n = sim_->Neuron();
    py::array_t<float> array(n.NE);
    for (std::int32_t i = 1; i <= n.NE; ++i) array.mutable_data()[i - 1] = LTPValue(n, i);
    return array;
  }

  void Reset() {
    Guard guard(*this);
    sim_->Reset();
  }

  std::string Save(const py::object& base, const std::string& description, bool linearCharts) {
    const std::string baseText = PathText(base, "base");
    ParseAsOption("--save", baseText);
    Guard guard(*this);
    try {
      return sim_->Save(baseText, description, linearCharts);
    } catch (const Error& e) {
      PyErr_SetString(PyExc_OSError, e.what());
      throw py::error_already_set();
    }
  }

 private:
  class Guard {
   public:
    explicit Guard(BoundSimulation& s) : lock_(s.busy_, std::try_to_lock) {
      if (!lock_.owns_lock())
        throw std::runtime_error("this simulation is in use by another thread");
    }

   private:
    std::unique_lock<std::mutex> lock_;
  };

  std::unique_ptr<PythonSimulation> sim_;
  std::mutex busy_;
};

// vandrel-batch itself, on this process's standard output and error.
int BatchMain(const std::vector<std::string>& args) {
  py::gil_scoped_release release;
  const int status = batch::RunBatchProgram(args, UserDecimalSeparator(), std::cout, std::cerr,
                                            isatty(STDERR_FILENO) == 1);
  std::cout.flush();
  std::cerr.flush();
  return status;
}

py::list DefaultSchedule() {
  Simulation sim;
  return RowsToPython(RowsFromSchedule(sim.Stim.FreqTab()));
}

}  // namespace

}  // namespace vandrel::python

PYBIND11_MODULE(_vandrel, m) {
  using namespace vandrel;
  using namespace vandrel::python;
  m.doc() = "The Vandrel cell: one model neuron in steps of 0.5 ms.";
  m.attr("__version__") = VANDREL_VERSION;

  m.def(
      "_check_steps",
      [](const py::object& steps) {
        return ParseAsOption("--steps", IntegerText(steps, "steps")).steps;
      },
      "A number of steps as run() takes it; ValueError otherwise.");
  m.def("batch_main", &BatchMain, py::arg("args"),
        "Runs vandrel-batch with these arguments (argv[1..]); returns its exit status.");
  m.def("experiments", &Experiments,
        "The library of experiments: one dict {\"name\", \"title\", \"steps\", \"lesson\"}\n"
        "per experiment, in teaching order; Simulation(experiment=name) starts from one.");
  m.def("default_schedule", &DefaultSchedule,
        "The default stimulus schedule: one dict {\"mode\", \"entries\"} per input.");

  py::class_<BoundSimulation>(m, "Simulation")
      .def(py::init<const py::object&, const py::object&, const py::object&, const py::object&,
                    const py::object&>(),
           py::arg("schedule") = py::none(), py::arg("params") = py::none(),
           py::arg("seed") = py::none(), py::arg("views") = py::tuple(),
           py::arg("experiment") = py::none(),
           "A new simulation at step 0. schedule: None (the default), the path of a saved\n"
           "frequencies.txt, or rows as default_schedule() returns them; params: the names\n"
           "and values of vandrel-batch --set; seed: as --seed; views: names of --views or\n"
           "\"all\"; experiment: a name of experiments(), whose schedule and parameters\n"
           "the run starts from (schedule and params override them). ValueError with\n"
           "vandrel-batch's message for a bad value.")
      .def("run", &BoundSimulation::Run, py::arg("steps"), py::arg("record") = true,
           "Simulates `steps` steps on from the current step, without the GIL. record=True:\n"
           "a dict of arrays, one row per step, the values of vandrel-batch --trace:\n"
           "step (int32), fired (uint8), soma_pot (float32), spine (float32, 16),\n"
           "memvol (float64, 13), ltp (float32, 13). record=False: {steps, firings,\n"
           "current_step} only. Ctrl-C ends the run after a whole step.")
      .def_property_readonly("current_step", &BoundSimulation::CurrentStep,
                             "Steps simulated since the start or reset().")
      .def_property_readonly("spike_times", &BoundSimulation::SpikeTimes,
                             "The model's list of firing times (uint16: the low 16 bits\n"
                             "of its spike clock).")
      .def_property_readonly("ltp", &BoundSimulation::Ltp,
                             "The LTP values of inputs 1..13 now (float32).")
      .def("reset", &BoundSimulation::Reset,
           "New: the cell at rest with its parameters, step 0; schedule and views stay.")
      .def("__repr__",
           [](BoundSimulation& sim) {
             return "<vandrel.Simulation at step " + std::to_string(sim.CurrentStep()) + ">";
           })
      .def("save", &BoundSimulation::Save, py::arg("base"), py::arg("description") = "",
           py::arg("linear_charts") = true,
           "Saves as a new simulation directory under base, as vandrel-batch --save does\n"
           "(the files of the views, the linear chart pages unless linear_charts=False);\n"
           "returns its path. OSError naming a file that cannot be written.");
}
