// The page's simulation: the program's Simulation with its run control, pace
// and trace recording, stepped through the same calls as the desktop program
// and vandrel-batch. A browser cannot be held inside a loop, so a run goes in
// the run control's slices, as the desktop program's does: Advance takes the
// steps that are due now and returns, and the page calls it again when the
// pace allows. Nothing here knows the browser; bindings.cpp hands the values
// to JavaScript.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/run_control.h"
#include "app/run_pacing.h"
#include "app/schedule_editing.h"
#include "app/simulation.h"
#include "app/trace_recording.h"
#include "archive/experiment.h"
#include "platform/picture.h"
#include "platform/system_resources.h"
#include "views/view_kind.h"

namespace vandrel::web {

// How the page's run stands after a slice.
enum class RunState : std::int32_t {
  Idle = 0,     // no run goes on (ended, stopped, or never started)
  Going = 1,    // the run goes on: the page calls Advance again after WaitMs()
  Paused = 2,   // the run paused itself (at a schedule change, or short of memory); Start resumes it
};

// Why the last run paused itself; empty when it did not.
struct PauseReason {
  std::string Message;
  bool ShortOfMemory = false;  // else a schedule change
};

class WebSession {
 public:
  // A new simulation at step 0 with the default schedule; with a seed, the
  // random inputs' numbers are fixed as vandrel-batch --seed fixes them.
  // memoryLeft tells what the page's memory can still grow by (the run's
  // memory guard asks it, as RunControl does).
  WebSession(std::optional<std::uint64_t> seed, MemoryGauge memoryLeft);
  WebSession(const WebSession&) = delete;
  WebSession& operator=(const WebSession&) = delete;

  // ---- Run ----
  // Start: a paused run resumes toward its end step, otherwise a run of
  // `steps` more steps begins (from step 0 on a fresh simulation).
  void Start(std::int32_t steps);
  // Stop: the run pauses after the step in progress (Start resumes it).
  void Stop();
  // Runs the steps due now, for at most `budgetMs` of wall time; returns
  // the state the run is left in.
  RunState Advance(double budgetMs);
  // Milliseconds until the next step is due (0 when due or not paced).
  double WaitMs() const;
  // One step, as the desktop program's Step.
  void Step();
  // New: the cell at rest with its parameters, step 0; schedule and views stay.
  void New();
  // A run goes on (the button offers Stop).
  bool Going() const { return run_.Looping(); }
  // Why the last run paused itself: the status line's words for a schedule
  // change, the message for want of memory; nothing when it did not.
  std::optional<PauseReason> Paused() const;

  void SetSpeed(RunSpeed speed) { pacer_.SetSpeed(speed); }
  RunSpeed Speed() const { return pacer_.Speed(); }
  void SetPauseAtScheduleChanges(bool on) { run_.SetPauseAtScheduleChanges(on); }

  // ---- The sound of firing ----
  // On: the steps at which the cell fires during a run that keeps to the
  // clock are kept for the page to click, as the desktop program clicks
  // them; never at full speed, where clicks would be a buzz, nor for Step.
  void SetSoundOfFiring(bool on);
  // The steps kept since the last call, in order; the list starts empty again.
  std::vector<std::int32_t> TakeFiringsHeard();
  // Steps per second of wall time at the speed in force; 0 when not paced.
  std::int32_t StepsPerSecond() const { return vandrel::StepsPerSecond(pacer_.Speed()); }

  // ---- What the page shows ----
  std::int32_t CurrentStep() const { return run_.CurrentStep(); }
  // Firings of the cell since New or program start.
  std::int32_t Firings() const;
  std::int32_t FiringRateHz() const { return sim_.Rate().Hz(); }
  Simulation& Sim() { return sim_; }
  const Simulation& Sim() const { return sim_; }

  // ---- Views ----
  void OpenView(ViewKind kind) { sim_.OpenView(kind); }
  void CloseView(ViewKind kind) { sim_.CloseView(kind); }
  // The picture of an open picture view (linear: the page shown), as
  // R, G, B, A bytes row by row; empty for the numerical view or a closed
  // one. The bytes stay valid until the next call.
  const std::vector<std::uint8_t>& PictureRgba(ViewKind kind);
  // The size of that picture; 0 x 0 when there is none.
  const Picture* PictureOf(ViewKind kind) const;
  // The soma potential view's page as the SVG document a save writes; empty
  // while it is closed.
  std::string SomaSvg() const;
  // A number that changes whenever the kind's view changes, for repainting.
  std::uint64_t ViewRevision(ViewKind kind) const;

  // ---- Files (in the page's in-memory file system) ----
  // "Save as a new database" under base with the open views' files, as
  // vandrel-batch --save does; returns the simulation directory (ending
  // with '/'). Throws Error naming what could not be written.
  std::string Save(const std::string& base, const std::string& description);
  // "Open simulation..." of the saved simulation in dir; returns its
  // description. Throws Error (nothing changed) when dir holds none.
  std::string Open(const std::string& dir);
  // The library of experiments the page carries (embedded at `root`): the
  // experiment called name becomes the simulation, as "Open simulation..."
  // does with a saved one. Throws Error (nothing changed) for a name the
  // library does not hold.
  Experiment OpenExperiment(const std::string& root, const std::string& name);

  // "Record trace": from the next step into path; Stop ends it with
  // everything written. Throws Error when the file cannot be made.
  void StartTrace(const std::string& path);
  std::optional<std::string> StopTrace();
  bool Tracing() const { return trace_.Active(); }

  // ---- Schedule ----
  // The row of input `index` (from 0) as texts for editing.
  ScheduleRowEditor EditRow(std::size_t index) const;
  // The row stored into the schedule after its Validate passed, the
  // generators programmed anew from the first entry of every row (the
  // schedule dialog's OK) unless the simulation is fresh, whose first step
  // programs them.
  void StoreRow(const ScheduleRowEditor& row);
  // A whole schedule (a remembered one) becomes the program's.
  void SetSchedule(const TFreqTab& tab);

 private:
  // After each step of a run (or Step) that traces or keeps to the clock.
  void AfterStep(std::int32_t shown);
  // Gives the run control the hook when a step has something to do after it.
  void HookSteps();

  Simulation sim_;
  RunControl run_;
  RunPacer pacer_;
  TraceRecording trace_;
  // The steps of an unpaced run's slice: as many as take about kChunkMs.
  static constexpr double kChunkMs = 0.25;
  static constexpr std::int32_t kMaxChunk = 1 << 20;
  std::int32_t chunk_ = 64;
  std::vector<std::uint8_t> rgba_;
  bool soundOfFiring_ = false;
  std::vector<std::int32_t> firingsHeard_;
};

}  // namespace vandrel::web
