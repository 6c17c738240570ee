// The changes Edit > Undo takes back, one command per change the user made:
// a change of the cell's parameters (Model parameters), of the stimulus
// schedule (Frequencies) and "Set initial values". A command makes its change
// when it is pushed onto the undo stack and each redo, and puts back exactly
// what was there before it on undo, through the simulation's own changes, so
// that every undo and redo counts as a change no save has kept yet.
#pragma once

#include <QUndoCommand>

#include "app/cell_rest.h"
#include "app/simulation.h"
#include "model/cell_parameters.h"
#include "model/stimulus.h"

namespace vandrel {

// The parameters from `before` to `after`. Named for the parameter when one
// value changes ("Change Treshold", the key as the model spells it), else
// "Change model parameters". Like every change of the parameters, undo and
// redo put the cell to rest.
class ParametersCommand : public QUndoCommand {
 public:
  ParametersCommand(Simulation& sim, const ParameterValues& before, const ParameterValues& after);
  void redo() override;
  void undo() override;

 private:
  Simulation& sim_;
  ParameterValues before_;
  ParameterValues after_;
};

// The schedule from `before` to `after`; with reprogram (as the Frequencies
// dialog's OK does) undo and redo program the generators from the schedule
// they leave. Named "Change frequencies of input
// N" when one row changes (N as the Frequencies list numbers it), else
// "Change frequencies".
class ScheduleCommand : public QUndoCommand {
 public:
  ScheduleCommand(Simulation& sim, TFreqTab before, TFreqTab after, bool reprogram);
  void redo() override;
  void undo() override;

 private:
  Simulation& sim_;
  TFreqTab before_;
  TFreqTab after_;
  bool reprogram_;
};

// "Set initial values": the cell put to rest; undo brings back the delay
// lines, the memory and the slow-down as they were before the rest.
class RestCommand : public QUndoCommand {
 public:
  explicit RestCommand(Simulation& sim);
  void redo() override;
  void undo() override;

 private:
  Simulation& sim_;
  CellRest before_;
};

}  // namespace vandrel
