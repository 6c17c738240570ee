// One simulation as the program holds it: the cell, its stimulus, the views
// that follow it and the state of the save commands. The desktop program and
// vandrel-batch both own exactly one and step it through SimulateStep.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cell_rest.h"
#include "app/firing_rate.h"
#include "model/cell_parameters.h"
#include "model/cell_stepper.h"
#include "model/neuron.h"
#include "model/stimulus.h"
#include "views/view_kind.h"
#include "views/view_set.h"

namespace vandrel {

struct SaveState {
  std::string SimulationName;     // date and time of the last "Save as a new database"
  std::string DatabaseDir;        // simulation directory of the last confirmed save, ends with '/'
  bool SaveLinearCharts = false;  // the "save linear charts" box of that save
  bool SaveEnabled = false;       // "&Save" is offered
};

class Simulation {
 public:
  // Program start: default parameters, resting cell, picture seeds, default
  // schedule. With a seed, the random inputs' numbers are fixed by it (see
  // RandomGenerator::FixSeed) from the default schedule's programming on;
  // without, they come from the clock.
  explicit Simulation(std::optional<std::uint64_t> seed = std::nullopt);
  ~Simulation();
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  TNeuron TheNeuron;
  Stimulus Stim;
  const std::int32_t TopMargin = 10;
  SaveState Save;
  // The user's decimal separator, for the parameter values a save writes
  // into "initial.txt" and a reopened simulation reads back.
  char DecimalSeparator = '.';

  // One step n: stimulus, model, then every open view in the fixed order.
  void SimulateStep(std::int32_t n);
  // The `count` steps n, n + 1, ... (count >= 0, none past the last step
  // number) with no view open, as as many SimulateStep calls would take
  // them: the stretches in which no input spikes and the stimulus changes
  // nothing are stepped in one go (Stimulus's QuietSteps, CellStepper's
  // StepQuietly).
  void SimulateSteps(std::int32_t n, std::int32_t count);
  // Whether any view is open.
  bool AnyViewOpen() const;
  // Steps up to `last` were simulated elsewhere and not shown, the cell
  // firing at the steps of `firings` (in order): the firing rate as
  // SimulateStep would have left it. Only without open views.
  void RateOfStepsTakenElsewhere(const std::vector<std::int32_t>& firings, std::int32_t last);

  // The model part of New: the cell is rebuilt with its parameters, the firing
  // rate and the open views start again (ViewSet::Restart), "&Save" is
  // withdrawn; the schedule stays.
  void ResetModel();

  // Changes of the setup made by the user. Each that changes something counts
  // as a change no save has kept yet (see Unsaved).
  // The parameters (CheckParameterValues' Error, with a full stop, changes
  // nothing), applied as ApplyParameterValues does: the cell is put to rest.
  void ChangeParameters(const ParameterValues& values);
  // The schedule; with reprogram, every generator is programmed from entry 0
  // of its row (ApplyInitialSchedule), as OK in the Frequencies dialog does.
  void ChangeSchedule(TFreqTab tab, bool reprogram);
  // "Set initial values": the cell's dynamic state put to rest (ResetState);
  // returns what was there before, for RestoreCellRest.
  CellRest PutCellToRest();
  // What PutCellToRest took, back in the cell.
  void RestoreCellRest(const CellRest& rest);

  // What a save has not kept yet. The run is unsaved when it holds a step
  // and its cell changed since the last save (a step, a change of the
  // parameters, a rest); the setup when the parameters or the schedule were
  // changed through the functions above since the simulation was saved or
  // begun. Changes made to TheNeuron or Stim directly are not counted.
  bool RunUnsaved() const { return hasSteps_ && runRevision_ != savedRun_; }
  bool SetupUnsaved() const { return setupRevision_ != savedSetup_; }
  bool Unsaved() const { return RunUnsaved() || SetupUnsaved(); }
  // Moves with every counted change of the setup.
  std::uint64_t SetupRevision() const { return setupRevision_; }
  // Everything is kept: a save wrote it, or the simulation was just begun
  // from files (program start, Open, an experiment).
  void MarkKept();
  // The setup is kept nowhere (a simulation recovered after a crash) until
  // the next save.
  void MarkSetupUnsaved();

  // The firings of the last second of model time, over the steps simulated
  // since program start or New.
  const FiringRate& Rate() const { return rate_; }

  // The views: at most one view object of each kind, owned here from
  // OpenView to CloseView. An open view records every step from the next on.
  // Opens the kind's view unless it is open; the views, for its getter.
  const ViewSet& OpenView(ViewKind kind) {
    views_.Open(kind);
    return views_;
  }
  // Destroys the kind's view object; pointers to it are then dangling.
  void CloseView(ViewKind kind) { views_.Close(kind); }
  bool IsViewOpen(ViewKind kind) const { return views_.IsOpen(kind); }
  // The view objects, each null while its kind is closed.
  const ViewSet& Views() const { return views_; }

 private:
  // Steps TheNeuron: its weight tables and kernel, beside the cell.
  CellStepper stepper_;
  FiringRate rate_;
  std::uint64_t runRevision_ = 0;
  std::uint64_t savedRun_ = 0;
  std::uint64_t setupRevision_ = 0;
  std::uint64_t savedSetup_ = 0;
  bool hasSteps_ = false;  // a step was taken since program start or New
  ViewSet views_{TheNeuron, TopMargin};
};

}  // namespace vandrel
