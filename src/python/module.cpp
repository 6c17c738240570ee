// vandrel._vandrel: the Vandrel cell for Python, under the package's own
// Simulation class (vandrel/simulation.py), which gives it its signature,
// its documentation and its Trace. This file turns the checked arguments
// (python_arguments.h) into the core's calls and the core's results into
// numpy arrays and Python values; it computes nothing of the model.
// Python's headers come first, as they must.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/experiment_library.h"
#include "app/run_arguments.h"
#include "archive/experiment.h"
#include "archive/saved_simulation.h"
#include "model/cell_batch.h"
#include "model/cell_parameters.h"
#include "platform/error.h"
#include "python/python_arguments.h"
#include "python/python_simulation.h"
#include "python/schedule_rows.h"
#include "views/simulated_time.h"

namespace vandrel::python {

namespace {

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

// The arguments of a simulation, checked: TypeError or ValueError for any
// that a simulation cannot take, before anything is made of them.
SimulationSetup SetupArgument(const py::object& schedule, const py::object& params,
                              const py::object& seed, const py::object& views,
                              const py::object& experiment) {
  SimulationSetup setup;
  // An experiment first, then schedule and params over it, as --experiment,
  // --schedule and --set.
  const std::optional<SavedSimulation> from = ExperimentArgument(experiment);
  setup.schedule = ScheduleArgument(schedule, InputCount());
  if (!setup.schedule && from) setup.schedule = from->FreqTab;
  setup.parameters = from ? ParamsArgument(params, from->Parameters) : ParamsArgument(params);
  if (!setup.parameters && from) setup.parameters = from->Parameters;
  setup.seed = SeedArgument(seed);
  setup.views = ViewsArgument(views);
  setup.decimalSeparator = UserDecimalSeparator();
  return setup;
}

// Between parts of a run: Ctrl-C (or any signal handler that raises) ends the
// run after the step in progress; the error is raised when the run returns.
bool CheckSignals() {
  py::gil_scoped_acquire acquire;
  return PyErr_CheckSignals() == 0;
}

template <typename T>
py::array_t<T> ArrayOf(const std::vector<T>& values) {
  py::array_t<T> array(static_cast<py::ssize_t>(values.size()));
  std::copy(values.begin(), values.end(), array.mutable_data());
  return array;
}

// The arrays of a recorded run of `steps` steps, and the dict a run returns
// of them (of its first `done` steps).
struct TraceBuffers {
  TraceBuffers(std::int32_t steps, const PythonSimulation& sim)
      : rows(steps),
        step(rows),
        fired(rows),
        somaPot(rows),
        spine({rows, static_cast<py::ssize_t>(sim.SpineColumns())}),
        memVol({rows, static_cast<py::ssize_t>(sim.InputColumns())}),
        ltp({rows, static_cast<py::ssize_t>(sim.InputColumns())}) {}
  TraceArrays Arrays() {
    return {step.mutable_data(),  fired.mutable_data(),  somaPot.mutable_data(),
            spine.mutable_data(), memVol.mutable_data(), ltp.mutable_data()};
  }
  py::dict Result(std::int32_t done) const {
    auto keep = [&](const py::object& array) -> py::object {
      if (done == rows) return array;
      return array[py::slice(0, done, 1)];
    };
    py::dict result;
    result["step"] = keep(step);
    result["fired"] = keep(fired);
    result["soma_pot"] = keep(somaPot);
    result["spine"] = keep(spine);
    result["memvol"] = keep(memVol);
    result["ltp"] = keep(ltp);
    return result;
  }
  py::ssize_t rows;
  py::array_t<std::int32_t> step;
  py::array_t<std::uint8_t> fired;
  py::array_t<float> somaPot;
  py::array_t<float> spine;
  py::array_t<double> memVol;
  py::array_t<float> ltp;
};

// One simulation held by Python. One call at a time: a run releases the GIL,
// so a second thread could otherwise reach the same cell in the middle of it.
class SimulationCore {
 public:
  SimulationCore(const py::object& schedule, const py::object& params, const py::object& seed,
                 const py::object& views, const py::object& experiment)
      : sim_(std::make_unique<PythonSimulation>(
            SetupArgument(schedule, params, seed, views, experiment))) {}

  py::dict Run(const py::object& stepsArgument, bool record) {
    const std::int32_t steps = StepsArgument(stepsArgument);
    Guard guard(*this);
    // Refused before the arrays are made: a run does all its steps or none.
    RefusedAs("steps", [&] { CheckStepLimit(sim_->CurrentStep(), steps); });
    py::dict result;
    if (!record) {
      const std::size_t firingsBefore = sim_->FiringSteps().size();
      std::int32_t done = 0;
      {
        py::gil_scoped_release release;
        done = sim_->Run(steps, nullptr, CheckSignals);
      }
      if (PyErr_Occurred()) throw py::error_already_set();
      result["steps"] = done;
      result["firings"] = sim_->FiringSteps().size() - firingsBefore;
      result["current_step"] = sim_->CurrentStep();
      return result;
    }
    TraceBuffers buffers(steps, *sim_);
    const TraceArrays trace = buffers.Arrays();
    std::int32_t done = 0;
    {
      py::gil_scoped_release release;
      done = sim_->Run(steps, &trace, CheckSignals);
    }
    if (PyErr_Occurred()) throw py::error_already_set();
    return buffers.Result(done);
  }

  // Runs the simulations `steps` steps each, their cells stepped together
  // where they fit (PythonSimulation::RunTogether): the list of what Run
  // returns for each, in order; Ctrl-C is seen when they are done.
  static py::list RunTogether(const std::vector<SimulationCore*>& cores, const py::object& stepsArgument,
                              bool record) {
    const std::int32_t steps = StepsArgument(stepsArgument);
    std::vector<std::unique_ptr<Guard>> guards;
    std::vector<PythonSimulation*> sims;
    for (SimulationCore* core : cores) {
      if (core == nullptr || !core->sim_) throw py::type_error("run_together takes simulations");
      if (std::find(sims.begin(), sims.end(), core->sim_.get()) != sims.end())
        throw py::value_error("run_together: a simulation is given twice");
      guards.push_back(std::make_unique<Guard>(*core));
      sims.push_back(core->sim_.get());
    }
    for (PythonSimulation* sim : sims)
      RefusedAs("steps", [&] { CheckStepLimit(sim->CurrentStep(), steps); });
    std::vector<std::size_t> firingsBefore;
    std::vector<std::unique_ptr<TraceBuffers>> buffers;
    std::vector<TraceArrays> arrays;
    arrays.reserve(sims.size());
    std::vector<const TraceArrays*> traces;
    for (PythonSimulation* sim : sims) {
      firingsBefore.push_back(sim->FiringSteps().size());
      if (record) {
        buffers.push_back(std::make_unique<TraceBuffers>(steps, *sim));
        arrays.push_back(buffers.back()->Arrays());
        traces.push_back(&arrays.back());
      } else {
        traces.push_back(nullptr);
      }
    }
    {
      py::gil_scoped_release release;
      PythonSimulation::RunTogether(sims, steps, traces);
    }
    py::list results;
    for (std::size_t k = 0; k < sims.size(); ++k) {
      if (record) {
        results.append(buffers[k]->Result(steps));
        continue;
      }
      py::dict result;
      result["steps"] = steps;
      result["firings"] = sims[k]->FiringSteps().size() - firingsBefore[k];
      result["current_step"] = sims[k]->CurrentStep();
      results.append(result);
    }
    return results;
  }

  std::int32_t CurrentStep() {
    Guard guard(*this);
    return sim_->CurrentStep();
  }

  py::array_t<std::uint16_t> SpikeClock() {
    Guard guard(*this);
    return ArrayOf(sim_->Neuron().SpikeTimes);
  }

  py::array_t<std::int64_t> SpikeSteps() {
    Guard guard(*this);
    return ArrayOf(sim_->FiringSteps());
  }

  py::array_t<float> Ltp() {
    Guard guard(*this);
    const TNeuron& n = sim_->Neuron();
    py::array_t<float> array(n.NE);
    for (std::int32_t i = 1; i <= n.NE; ++i) array.mutable_data()[i - 1] = LTPValue(n, i);
    return array;
  }

  py::dict Params() {
    Guard guard(*this);
    const ParameterValues values = ParameterValuesOf(sim_->Neuron());
    py::dict dict;
    for (std::size_t i = 0; i < kEditableParameterCount; ++i) {
      const ParameterInfo& p = EditableParameters()[i];
      if (p.Kind == ParameterKind::Integer)
        dict[p.Name] = static_cast<std::int64_t>(values[i]);
      else
        dict[p.Name] = values[i];
    }
    return dict;
  }

  py::list Schedule() {
    Guard guard(*this);
    return ScheduleRows(sim_->Schedule());
  }

  py::object Seed() {
    Guard guard(*this);
    if (!sim_->Seed()) return py::none();
    return py::int_(*sim_->Seed());
  }

  py::tuple Views() {
    Guard guard(*this);
    py::list names;
    for (const ViewKind kind : sim_->Views()) names.append(std::string(ViewKindInfoOf(kind).Name));
    return py::tuple(names);
  }

  void Reset() {
    Guard guard(*this);
    sim_->Reset();
  }

  py::object Save(const py::object& base, const std::string& description, bool linearCharts) {
    const std::string baseText = SaveBaseArgument(base);
    Guard guard(*this);
    try {
      // The directory's name in the file system's encoding, as the base was.
      const std::string dir = sim_->Save(baseText, description, linearCharts);
      return py::module_::import("os").attr("fsdecode")(py::bytes(dir));
    } catch (const Error& e) {
      PyErr_SetString(PyExc_OSError, e.what());
      throw py::error_already_set();
    }
  }

 private:
  class Guard {
   public:
    explicit Guard(SimulationCore& s) : lock_(s.busy_, std::try_to_lock) {
      if (!lock_.owns_lock())
        throw std::runtime_error("this simulation is in use by another thread");
    }

   private:
    std::unique_lock<std::mutex> lock_;
  };

  std::unique_ptr<PythonSimulation> sim_;
  std::mutex busy_;
};

constexpr const char* kNotInitialised =
    "this Simulation is not initialised: make one with vandrel.Simulation(...), which runs __init__";

// A method bound so that it first checks that __init__ made the object:
// pybind11 lets __new__ alone make one, whose methods would otherwise be
// called on no object at all.
template <typename R, typename... A>
auto OnInitialised(R (SimulationCore::*method)(A...)) {
  return [method](const py::object& self, A... args) -> R {
    if (!py::isinstance<SimulationCore>(self)) throw py::type_error("not a SimulationCore");
    // The one way pybind11 tells whether __init__ ran: the holder it makes.
    auto* instance = reinterpret_cast<py::detail::instance*>(self.ptr());
    if (!instance->get_value_and_holder().holder_constructed())
      throw std::runtime_error(kNotInitialised);
    return (self.cast<SimulationCore&>().*method)(std::forward<A>(args)...);
  };
}

py::list DefaultSchedule() {
  Simulation sim;
  return ScheduleRows(sim.Stim.FreqTab());
}

// What is made on first use and would be made with the GIL held by one
// thread while another waits for it (numpy's API, the decimal separator) is
// made now, while the module loads: a thread that made numpy's API on its
// first array would import numpy, which lets other threads run, and one of
// them, holding the GIL, would wait for the API forever.
void MakeReadyForThreads() {
  py::module_::import("numpy");
  py::array_t<std::int32_t>(0);
  py::array_t<std::uint8_t>(0);
  py::array_t<std::uint16_t>(0);
  py::array_t<std::int64_t>(0);
  py::array_t<float>(0);
  py::array_t<double>(0);
  UserDecimalSeparator();
}

}  // namespace

}  // namespace vandrel::python

PYBIND11_MODULE(_vandrel, m) {
  using namespace vandrel;
  using namespace vandrel::python;
  MakeReadyForThreads();
  m.doc() =
      "The compiled core of the vandrel package: one Vandrel cell per SimulationCore.\n"
      "Use vandrel.Simulation, which documents every argument and result.";
  m.attr("__version__") = VANDREL_VERSION;
  m.attr("DT_MS") = StepsToMs(1);
  m.attr("LAST_STEP_NUMBER") = kLastStepNumber;
  // The cells of the batch engine's narrow block, by which a sweep rounds its
  // chunks up: the block steps its empty lanes all the same.
  m.attr("_NARROW_BLOCK_LANES") = kNarrowLanes;

  m.def("_run_together", &SimulationCore::RunTogether, py::arg("simulations"), py::arg("steps"),
        py::arg("record"),
        "Runs the simulations (SimulationCore objects, each once) `steps` steps each, their cells\n"
        "stepped together where they fit: the list of what run(steps, record) returns for each.");
  m.def("_check_steps", [](const py::object& steps) { return StepsArgument(steps); },
        py::arg("steps"),
        "A number of steps as run() takes it, as an int; TypeError or ValueError otherwise.");
  m.def("_check_setup",
        [](const py::object& schedule, const py::object& params, const py::object& seed,
           const py::object& views, const py::object& experiment) {
          SetupArgument(schedule, params, seed, views, experiment);
        },
        py::arg("schedule"), py::arg("params"), py::arg("seed"), py::arg("views"),
        py::arg("experiment"),
        "Checks the arguments of SimulationCore as it checks them, with the same errors,\n"
        "without making a simulation of them (a sweep's check of its configurations).");
  m.def("experiments", &Experiments,
        "The library of experiments: one dict {\"name\", \"title\", \"steps\", \"lesson\"}\n"
        "per experiment, in teaching order.");
  m.def("default_schedule", &DefaultSchedule,
        "The default stimulus schedule: one dict {\"mode\", \"entries\"} per input.");

  py::class_<SimulationCore>(m, "SimulationCore")
      .def(py::init<const py::object&, const py::object&, const py::object&, const py::object&,
                    const py::object&>(),
           py::arg("schedule"), py::arg("params"), py::arg("seed"), py::arg("views"),
           py::arg("experiment"))
      .def("run", OnInitialised(&SimulationCore::Run), py::arg("steps"), py::arg("record"))
      .def_property_readonly("current_step", OnInitialised(&SimulationCore::CurrentStep))
      .def_property_readonly("spike_clock", OnInitialised(&SimulationCore::SpikeClock))
      .def_property_readonly("spike_steps", OnInitialised(&SimulationCore::SpikeSteps))
      .def_property_readonly("ltp", OnInitialised(&SimulationCore::Ltp))
      .def_property_readonly("params", OnInitialised(&SimulationCore::Params))
      .def_property_readonly("schedule", OnInitialised(&SimulationCore::Schedule))
      .def_property_readonly("seed", OnInitialised(&SimulationCore::Seed))
      .def_property_readonly("views", OnInitialised(&SimulationCore::Views))
      .def("reset", OnInitialised(&SimulationCore::Reset))
      .def("save", OnInitialised(&SimulationCore::Save), py::arg("base"), py::arg("description"),
           py::arg("linear_charts"));
}
