// "Vandrel demo": the main window. It owns the simulation and its run
// control, starts, stops, steps and resets runs, opens a window for each
// kind of view (its View menu lists kViewKinds), the dialogs of its menu and
// the help and About windows.
//
// A run is RunControl's loop inside the Start click; after every step the
// window pumps Qt's events (so Stop, menus, views and dialogs work during a
// run, between two whole steps) and, at display pace, brings the step label
// and the open views up to date. Everything shown is current whenever a run
// ends, pauses or fails.
//
// Every window the program opens is a child of this one (a top-level window
// of its own, deleted with it); a view window ends only by being closed.
#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <string>

#include "app/run_control.h"
#include "app/simulation.h"
#include "views/view_kind.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vandrel {

class TForm4;
class TForm5;
class ViewWindow;

// The Steps field as an integer (ParseWholeNumber); anything else throws
// Error "'<text>' is not a valid integer value".
std::int32_t ParseSteps(const std::string& text);

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  Simulation& simulation() { return sim_; }
  RunControl& runControl() { return run_; }
  TForm4& helpWindow() { return *help_; }
  TForm5& aboutWindow() { return *about_; }

  // The open window of the view kind, null while closed.
  ViewWindow* viewWindow(ViewKind kind) const;

  // Shows the current state now: step label, open views, the menu's items.
  void ShowState();
  // Exit was chosen or the main window closed.
  bool Ending() const { return ending_; }

 public slots:
  void StartStopClick();
  void stepClick();
  void New1Click();
  void Save1Click();
  void Savetodatabase1Click();
  void Exit1Click();
  // An item of the View menu: opens the kind's window, or brings it to the
  // front.
  void ShowView(ViewKind kind);
  void Setfrequency1Click();
  void Setinitialvalues1Click();
  void Howto1Click();
  void About1Click();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  // Builds the menu bar with every item, connected to its slot.
  void CreateActions();
  // Enables the menu's items as the simulation's state allows.
  void UpdateActions();
  void AfterStep(std::int32_t shown);
  // The model time of the steps shown and the firing rate of the last second.
  void ShowTimeAndRate();
  void EndProgram();
  void CloseViews();

  Simulation sim_;
  RunControl run_{sim_};

  QLineEdit* labeledEdit1_ = nullptr;
  QPushButton* startStop_ = nullptr;
  QLabel* ein_ = nullptr;
  QLabel* inin_ = nullptr;
  QLabel* currStep_ = nullptr;
  QLabel* simTime_ = nullptr;
  QLabel* rate_ = nullptr;
  QAction* save1_ = nullptr;

  TForm4* help_ = nullptr;
  TForm5* about_ = nullptr;
  // The latest window of each view kind, by ViewIndex. A closed window
  // stays here, unbound, until Qt deletes it.
  std::array<QPointer<ViewWindow>, kViewKinds.size()> views_;

  // Display pacing: the label and the views are brought up to date at most
  // once per frame during a run, and always when it ends.
  static constexpr qint64 kFrameMs = 16;
  QElapsedTimer clock_;
  qint64 nextFrameMs_ = 0;
  std::int32_t shownStep_ = 0;
  bool ending_ = false;
};

}  // namespace vandrel
