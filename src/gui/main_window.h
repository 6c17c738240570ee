// "Vandrel demo": the main window. It owns the simulation and its run
// control, starts, stops, steps and resets runs, opens a window for each
// kind of view (its View menu lists kViewKinds), the dialogs of its menu and
// the help, manual and About windows.
//
// A run is begun by Start and taken in slices from the event loop
// (RunDriver), so Stop, menus, views and dialogs work during a run, between
// two whole steps; after a slice, at display pace, the window brings the
// step label and the open views up to date. Everything shown is current
// whenever a run ends, pauses or fails.
//
// A run goes at one of four speeds (Options, "Run speed", and the box under
// the group boxes; remembered between program starts): as fast as possible,
// or paced to real time (2000 steps a second) or a tenth or a hundredth of
// it, the event loop idle between steps. Real time is painted at
// display pace like the fast run (at half its frame rate); the two slower
// speeds paint every step.
// With Options > "Sound of firing" checked (remembered too), a run at real
// time or slower clicks once for every firing of the cell (ClickOutput); a
// run as fast as possible is silent.
// "Pause at schedule changes" stops a run just before a step at which an
// input changes frequency, and the status line says which inputs change to
// what (SchedulePauseMessage). The Steps field keeps the user's number across
// New and Open simulation. F5, F6 and the menu's keys work from whichever of
// the program's windows has the focus. "Record trace..." writes every step simulated
// into a CSV file, flushed whenever a run pauses or ends.
//
// Nothing is lost by a click: New (the run), Open simulation, an experiment,
// Exit and closing the window (the run and the setup) first ask "Save
// changes?" while the simulation holds changes no save has kept
// (Simulation::Unsaved); Save goes through "&Save" (or "Save as a new
// database" before any), and the command goes on only when that save
// succeeded. Edit > Undo and Redo take back and make again the changes of the
// parameters, the schedule and "Set initial values" (edit_commands.h); a new
// simulation begins a new history. While changes are unsaved, a copy of the
// setup is kept on disk (unsaved_copy.h, in UnsavedCopyFolder()), written as
// the setup changes, removed when the simulation is saved, begun anew or
// the user discards it; one left by a program that did not end (a crash, a
// kill) is offered at the next start. Of several programs running at once,
// the first keeps the copy.
//
// Every window the program opens is a child of this one (a top-level window
// of its own, deleted with it); a view window ends only by being closed.
#pragma once

#include <QElapsedTimer>
#include <QLockFile>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/run_control.h"
#include "app/run_pacing.h"
#include "app/simulation.h"
#include "app/trace_recording.h"
#include "archive/experiment.h"
#include "views/view_kind.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QUndoStack;

namespace vandrel {

class ClickOutput;
class ContextHelp;
class HelpWindow;
class ManualWindow;
class AboutWindow;
class LessonWindow;
class RunDriver;
class ViewDock;
struct ClassroomDocks;
class ViewWindow;

// The Steps field as an integer (ParseWholeNumber); anything else throws
// Error "'<text>' is not a valid integer value".
std::int32_t ParseSteps(const std::string& text);

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  Simulation& simulation() { return sim_; }
  RunControl& runControl() { return run_; }
  QUndoStack& undoStack() { return *undo_; }
  HelpWindow& helpWindow() { return *help_; }
  // The manual of Help > Manual (F1).
  ManualWindow& manualWindow() const;
  AboutWindow& aboutWindow() { return *about_; }
  LessonWindow& lessonWindow() { return *lesson_; }
  // The library of experiments, as Simulation > Experiments lists it (empty
  // when it cannot be found; the menu then says why).
  const std::vector<Experiment>& experiments() const { return experiments_; }
  // The experiment the simulation was last started from, until Open
  // simulation starts one from elsewhere.
  const std::optional<Experiment>& experiment() const { return experiment_; }

  // The open window of the view kind, null while closed.
  ViewWindow* viewWindow(ViewKind kind) const;
  // The dock that holds the view kind's window in the classroom layout,
  // null while it is a window of its own or closed.
  ViewDock* viewDock(ViewKind kind) const;
  // The classroom layout is in force (else separate windows).
  bool Classroom() const { return classroom_; }

  // Shows the current state now: step label, open views, the menu's items.
  void ShowState();
  // The run speed: the menu's radio items, the speed box, the pace of the
  // run and the remembered setting follow it. A run in progress takes it
  // from its next step on.
  RunSpeed runSpeed() const { return pacer_.Speed(); }
  void SetRunSpeed(RunSpeed speed);
  const TraceRecording& traceRecording() const { return trace_; }
  // Where the clicks of "Sound of firing" go in place of the loudspeaker
  // (a test's record of them); null puts the loudspeaker back.
  void SetClickOutput(std::unique_ptr<ClickOutput> output);
  // Exit was chosen or the main window closed.
  bool Ending() const { return ending_; }
  // This program keeps the copy of an unsaved simulation (no other one
  // running had it first).
  bool KeepsUnsavedCopy() const { return copyLock_ != nullptr; }

 signals:
  // A run begun by Start has ended, paused or failed; what it reached is shown.
  void RunFinished();

 public slots:
  void StartOrStop();
  void StepOnce();
  void NewSimulation();
  // Starts a new simulation, as New does, from a saved one's schedule and
  // parameters; its description is shown under the group boxes.
  void OpenSimulation();
  // An item of Simulation > Experiments: a new simulation, as Open
  // simulation starts one, from the experiment's saved simulation; the
  // Steps field takes the lesson's steps and the lesson window shows it.
  void OpenExperiment(std::size_t index);
  // "Reset to the experiment": the experiment in use again from its files.
  void ResetToExperiment();
  void Save();
  void SaveAsNew();
  // The checkable "Record trace...": on asks for the file, off closes it.
  void SetRecording(bool checked);
  void Exit();
  // An item of the View menu: opens the kind's window, or brings it to the
  // front.
  void ShowView(ViewKind kind);
  // View > "Classroom layout": every view docked and tiled with the run
  // controls to fill the screen (the default layout; see classroom_layout.h).
  void UseClassroomLayout();
  // View > "Separate windows": the main window holds the run controls only
  // and every open view is a window of its own.
  void UseSeparateWindows();
  void EditFrequencies();
  void EditInitialValues();
  void EditModelParameters();
  void ShowHelp();
  // Help > Manual, F1: the manual at the page of what has the focus.
  void ShowManual();
  void ShowAbout();
  // At the first showing: a copy of an unsaved simulation left by a program
  // that did not end is offered ("Recover"); declined, it is removed.
  void OfferRecovery();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  // Builds the menu bar with every item, connected to its slot.
  void CreateActions();
  // Enables the menu's items as the simulation's state allows.
  void UpdateActions();
  void AfterStep(std::int32_t shown);
  // After a slice of a run: the state is shown at display pace.
  void AfterSlice();
  // The run's loop ended: why it stopped early is told, the state shown.
  void RunFinishedHere();
  void RunStateChanged();
  // New and Open simulation: counters and fields of a new simulation.
  void ShowNewSimulation();
  // Ends a recording (New, Open, unchecking, the program's end).
  void StopRecording();
  // A recording that failed has ended: its item is unchecked, the message shown.
  void RecordingFailed(const std::string& message);
  // The model time of the steps shown and the firing rate of the last second.
  void ShowTimeAndRate();
  void EndProgram();
  // Before a command that drops the run (runOnly: New) or the whole
  // simulation: "Save changes?" while it is unsaved. True when the command
  // may go on: nothing unsaved, Discard, or Save and the save succeeded.
  bool MayDropWork(bool runOnly);
  // "&Save", or "Save as a new database" before any save; true when the
  // simulation is kept after it.
  bool SaveWork();
  // The copy of an unsaved simulation up to date: written when the setup
  // changed since the last copy, removed once nothing is unsaved.
  void KeepUnsavedCopy();
  // Removes the copy, if any; a failure is told in the status line.
  void RemoveCopy();
  // The description of a simulation begun from files, and its label.
  void ShowOpened(const QString& label, const QString& toolTip, const std::string& description);
  // The same for a simulation read from files and called `name`: labelled by
  // the first line of its description, or by its name when that is empty;
  // the tool tip holds the name above the description.
  void ShowOpenedFiles(const QString& name, const std::string& description);
  void StartExperiment(const Experiment& experiment);
  // The library of experiments beside the program, or why there is none.
  void LoadExperiments();
  void CloseViews();
  // The kind's window, created (and its view opened) when there is none.
  ViewWindow& OpenViewWindow(ViewKind kind);
  // The dock that holds an open view window, made when there is none.
  ViewDock* DockFor(ViewWindow& window);
  ClassroomDocks Docks() const;
  // The kinds of the docked views, as the remembered layout names them.
  QStringList DockedViews() const;
  // The layout the menu shows and the program remembers; the main window
  // resizable in the classroom layout, fixed to its controls without it.
  void SetLayoutMode(bool classroom);
  // At start in the classroom layout: the layout remembered for this screen,
  // else the classroom layout.
  void RestoreClassroom();

  Simulation sim_;
  RunControl run_{sim_};

  QLineEdit* stepsEdit_ = nullptr;
  QPushButton* startStop_ = nullptr;
  QLabel* excitationCount_ = nullptr;
  QLabel* inhibitionCount_ = nullptr;
  QLabel* stepLabel_ = nullptr;
  QLabel* simTime_ = nullptr;
  QLabel* rate_ = nullptr;
  QAction* saveItem_ = nullptr;
  QAction* undoItem_ = nullptr;
  QAction* redoItem_ = nullptr;
  // Ctrl+S while "&Save" is not offered: "Save as a new database".
  QAction* firstSaveKey_ = nullptr;
  QAction* recordItem_ = nullptr;
  QAction* pauseAtChanges_ = nullptr;
  QAction* soundItem_ = nullptr;
  std::array<QAction*, 4> speedItems_{};  // by RunSpeed
  QComboBox* speedBox_ = nullptr;
  QLabel* opened_ = nullptr;
  QAction* resetExperiment_ = nullptr;

  std::vector<Experiment> experiments_;
  std::string experimentsProblem_;  // why experiments_ is empty
  std::optional<Experiment> experiment_;
  LessonWindow* lesson_ = nullptr;

  QUndoStack* undo_ = nullptr;
  // The description of the simulation as begun from files or last saved
  // (local 8-bit text, as "desc.txt" holds it), for the unsaved copy.
  std::string description_;
  // Where the copy is kept (UnsavedCopyFolder() in the file system's
  // encoding): taken once, so that the copy stays beside the lock held for it.
  std::string copyFolder_;
  // Held while this program keeps the copy (null when another one does).
  std::unique_ptr<QLockFile> copyLock_;
  // The setup revision of the copy on disk; empty while there is none.
  std::optional<std::uint64_t> copyRevision_;
  bool recoveryOffered_ = false;
  // The copy found at the start was offered (or there was none): from now
  // on the copy is this program's.
  bool copyChecked_ = false;

  HelpWindow* help_ = nullptr;
  ContextHelp* contextHelp_ = nullptr;
  AboutWindow* about_ = nullptr;
  // The latest window of each view kind, by ViewIndex. A closed window
  // stays here, unbound, until Qt deletes it.
  std::array<QPointer<ViewWindow>, kViewKinds.size()> views_;
  // The docks of the views in the classroom layout, by ViewIndex.
  std::array<QPointer<ViewDock>, kViewKinds.size()> docks_;
  bool classroom_ = true;
  QAction* classroomItem_ = nullptr;
  QAction* separateItem_ = nullptr;

  // Display pacing: the label and the views are brought up to date at most
  // once per frame during a run, and always when it ends.
  static constexpr qint64 kFrameMs = 16;
  // A run paced to real time is shown at half that rate: its steps come far
  // faster than a screen shows them either way, and the processor is left
  // mostly idle, as a run that waits on the clock should leave it.
  static constexpr qint64 kRealTimeFrameMs = 33;
  QElapsedTimer clock_;
  qint64 nextFrameMs_ = 0;
  std::int32_t shownStep_ = 0;
  bool ending_ = false;

  RunPacer pacer_;
  RunDriver* driver_ = nullptr;
  TraceRecording trace_;
  // The clicks of the sound of firing; the loudspeaker's made when first needed.
  std::unique_ptr<ClickOutput> clicks_;
  ClickOutput& Clicks();
};

}  // namespace vandrel
