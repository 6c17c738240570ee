#include "batch/batch_run.h"

#include <fstream>
#include <memory>
#include <string>

#include "app/run_control.h"
#include "app/save_commands.h"
#include "archive/schedule_file.h"
#include "app/simulation.h"
#include "batch/progress_bar.h"
#include "batch/trace_writer.h"
#include "model/random.h"
#include "platform/error.h"

namespace vandrel::batch {

namespace {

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

void RunBatch(const Options& options, std::ostream& out, std::ostream& err, bool progress) {
  rng::FixSeed(options.seed);
  Simulation sim;
  if (options.schedulePath) {
    try {
      sim.Stim.FreqTab =
          ReadFrequenciesFile(*options.schedulePath, sim.TheNeuron.NE + sim.TheNeuron.NI);
    } catch (const Error& e) {
      throw InputError(e.what());
    }
  }
  RunControl run(sim);
  if (options.views.numerical) sim.GetNumericalViewer();
  if (options.views.linear) sim.GetLinearViewer();
  if (options.views.phase) sim.GetPhaseViewer();
  if (options.views.model) sim.GetModelViewer();

  std::unique_ptr<std::ofstream> traceFile;
  std::ostream* trace = nullptr;
  if (options.tracePath) {
    if (*options.tracePath == "-") {
      trace = &out;
    } else {
      traceFile = std::make_unique<std::ofstream>(*options.tracePath, std::ios::binary | std::ios::trunc);
      if (!*traceFile) throw Error("cannot create the trace file " + *options.tracePath);
      trace = traceFile.get();
    }
  }
  std::ostream& summary = trace == &out ? err : out;

  std::unique_ptr<TraceWriter> writer;
  if (trace) {
    writer = std::make_unique<TraceWriter>(*trace);
    writer->Header(sim.TheNeuron);
  }
  ProgressBar bar(err, options.steps, progress);
  run.AfterStep = [&](std::int32_t shown) {
    if (writer) writer->Step(shown - 1, sim.TheNeuron);
    bar.Update(shown);
  };
  run.Start(options.steps);
  bar.Finish();

  if (traceFile) {
    traceFile->close();
    if (!*traceFile) throw Error("cannot write the trace file " + *options.tracePath);
  } else if (trace) {
    trace->flush();
    if (!*trace) throw Error("cannot write the trace to standard output");
  }
  PrintSummary(summary, sim, run.CurrentStep());
  if (options.saveBase) {
    const std::string dir =
        SaveAsNewDatabase(sim, *options.saveBase, options.description, options.views.linear);
    summary << dir << '\n';
    summary.flush();
  }
}

}  // namespace vandrel::batch
