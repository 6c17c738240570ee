#include "batch/batch_run.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/experiment_library.h"
#include "app/memory_guard.h"
#include "app/run_arguments.h"
#include "app/run_control.h"
#include "app/run_fit.h"
#include "app/save_commands.h"
#include "archive/database_dir.h"
#include "archive/experiment.h"
#include "archive/saved_simulation.h"
#include "archive/schedule_file.h"
#include "archive/trace_writer.h"
#include "app/simulation.h"
#include "batch/progress_bar.h"
#include "model/cell_parameters.h"
#include "platform/error.h"
#include "platform/directory.h"
#include "platform/executable_path.h"
#include "views/view_pictures.h"

namespace vandrel::batch {

namespace {

constexpr const char* kTraceOutFailure = "cannot write the trace to standard output";

void PrintSummary(std::ostream& s, const Simulation& sim, std::int32_t steps) {
  const TNeuron& n = sim.TheNeuron;
  s << "steps: " << steps << '\n';
  s << "firings: " << n.SpikeTimes.size() << '\n';
  s << "last intervals: ";
  if (n.SpikeTimes.size() >= 3)
    s << n.LastISI << " (previous " << n.PrevISI << ") steps\n";
  else
    s << "none (fewer than three firings)\n";
  s << "LTP values:";
  for (std::int32_t i = 1; i <= n.NE; ++i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " %d:%.4f", i, static_cast<double>(LTPValue(n, i)));
    s << buf;
  }
  s << '\n';
}

}  // namespace

void ReportLine(std::ostream& err, const std::string& message) {
  err << "vandrel-batch: " << message << '\n';
}

void ListExperimentsTo(std::ostream& out, const std::string& library) {
  for (const Experiment& e : ListExperiments(library)) {
    std::string line = e.Name;
    line.resize(std::max<std::size_t>(line.size() + 2, 28), ' ');
    std::string steps = std::to_string(e.Steps) + " steps";
    steps.resize(std::max<std::size_t>(steps.size() + 2, 13), ' ');
    out << line << steps << e.Title << '\n';
  }
}

int RunBatch(const Options& options, char decimalSeparator, std::ostream& out, std::ostream& err,
             bool progress, const MemoryGauge& memoryLeft) {
  std::optional<Experiment> experiment;
  if (options.listExperiments || options.experiment) {
    try {
      const std::string library = FindExperimentsDirectory(ExecutablePath());
      if (options.listExperiments) {
        ListExperimentsTo(out, library);
        return 0;
      }
      experiment = FindExperiment(library, *options.experiment);
    } catch (const Error& e) {
      throw InputError(e.what());
    }
  }
  Options settled = options;
  if (experiment) {
    settled.fromDir = experiment->Directory;
    if (!options.stepsGiven) settled.steps = experiment->Steps;
  }
  return RunFrom(settled, decimalSeparator, out, err, progress, memoryLeft);
}

int RunFrom(const Options& options, char decimalSeparator, std::ostream& out, std::ostream& err,
            bool progress, const MemoryGauge& memoryLeft) {
  Simulation sim(options.seed);
  sim.DecimalSeparator = decimalSeparator;
  RunControl run(sim, memoryLeft);
  // Everything the run starts from is read and checked before anything is
  // simulated or written: --from first, then --schedule and --set over it.
  std::optional<SavedSimulation> from;
  try {
    if (options.fromDir) from = ReadSavedSimulation(*options.fromDir, sim.TheNeuron);
    if (options.schedulePath)
      sim.Stim.SetFreqTab(
          ReadFrequenciesFile(*options.schedulePath, sim.TheNeuron.NE + sim.TheNeuron.NI));
    else if (from)
      sim.Stim.SetFreqTab(from->FreqTab);
  } catch (const Error& e) {
    throw InputError(e.what());
  }
  try {
    ApplyParameterValues(sim.TheNeuron,
                         SettledParameters(from ? from->Parameters : ParameterValuesOf(sim.TheNeuron),
                                           options.settings, decimalSeparator));
  } catch (const ArgumentError& e) {
    throw InputError(std::string("--set: ") + e.what());
  }
  // The trace is written while the run goes on: it must not overwrite what
  // the run was read from.
  if (options.tracePath && *options.tracePath != "-") {
    std::vector<std::string> read = options.fromDir ? SavedSimulationFiles(*options.fromDir)
                                                    : std::vector<std::string>();
    if (options.schedulePath) read.push_back(*options.schedulePath);
    try {
      CheckNotReadByRun(*options.tracePath, read);
    } catch (const ArgumentError& e) {
      throw InputError(std::string("--trace: ") + e.what());
    }
  }
  const std::string description =
      options.description ? *options.description : from ? from->Description : std::string();

  for (const ViewKind kind : options.views) sim.OpenView(kind);

  // What can be known to fail is refused before the first step: a save base
  // that can be neither found nor made, a run the memory or the disk cannot
  // hold.
  const bool saveLinearCharts = sim.IsViewOpen(ViewKind::Linear);
  try {
    CheckStepLimit(run.CurrentStep(), options.steps);
    if (options.saveBase) CheckBaseDirectory(*options.saveBase);
    if (options.exportDir) CheckBaseDirectory(*options.exportDir);
    // The figure of memory comes from where the run's own checks get it.
    CheckRunFits(sim, options.steps, options.saveBase, saveLinearCharts,
                 RoomFor(sim, memoryLeft, options.saveBase));
  } catch (const Error& e) {
    throw InputError(e.what());
  }

  // A trace file of its own, or the trace on standard output.
  std::unique_ptr<TraceFile> traceFile;
  std::unique_ptr<TraceWriter> traceOut;
  if (options.tracePath) {
    if (*options.tracePath == "-") {
      traceOut = std::make_unique<TraceWriter>(out);
      traceOut->Header(sim.TheNeuron);
    } else {
      traceFile = std::make_unique<TraceFile>(*options.tracePath, sim.TheNeuron);
    }
  }
  std::ostream& summary = traceOut ? err : out;

  ProgressBar bar(err, options.steps, progress);
  // A run with nothing to do between steps has no hook to call at each one.
  if (traceFile || traceOut || bar.Enabled()) {
    run.AfterStep = [&](std::int32_t shown) {
      if (traceFile) traceFile->Step(shown - 1, sim.TheNeuron);
      if (traceOut) {
        traceOut->Step(shown - 1, sim.TheNeuron);
        // A reader that has gone (a closed pipe) ends the run at once.
        if (!out) throw Error(kTraceOutFailure);
      }
      bar.Update(shown);
    };
  }
  run.Start(options.steps);
  bar.Finish();
  // Said before anything else can fail: what was simulated is still written
  // and saved below, for the steps done.
  if (run.ShortOfMemory()) ReportLine(err, MemoryShortageMessage(*run.ShortOfMemory()));

  if (traceFile) {
    traceFile->Close();
  } else if (traceOut) {
    out.flush();
    if (!out) throw Error(kTraceOutFailure);
  }
  PrintSummary(summary, sim, run.CurrentStep());
  if (options.exportDir) {
    const std::string dir =
        options.exportDir->back() == '/' ? *options.exportDir : *options.exportDir + '/';
    // Checked before the run: it exists or its parent takes it.
    if (!DirectoryExists(dir) && !CreateDirectoryLevel(dir)) throw Error("Cannot create " + dir);
    for (const std::string& file : ExportViewPictures(sim.Views(), sim.TheNeuron, decimalSeparator, dir))
      summary << "exported " << file << '\n';
  }
  if (options.saveBase) {
    const std::string dir =
        SaveAsNewDatabase(sim, *options.saveBase, description, saveLinearCharts);
    summary << dir << '\n';
    summary.flush();
  }
  return run.ShortOfMemory() ? 1 : 0;
}

}  // namespace vandrel::batch
