// "Vandrel demo": the main window. It owns the simulation and its run
// control, starts, stops, steps and resets runs, opens the four views and
// shows the help and About windows.
//
// A run is RunControl's loop inside the Start click; after every step the
// window pumps Qt's events (so Stop, menus, views and dialogs work during a
// run, between two whole steps) and, at display pace, brings the step label
// and the open views up to date. Everything shown is current whenever a run
// ends, pauses or fails.
#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>

#include "app/run_control.h"
#include "app/simulation.h"
#include "gui/views/linear_viewer.h"
#include "gui/views/model_viewer.h"
#include "gui/views/numerical_viewer.h"
#include "gui/views/phase_viewer.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace vandrel {

class TForm4;
class TForm5;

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

  // The open view windows, null while closed.
  TnumericalViewer* numericalViewer() const { return numerical_; }
  TlinearViewer* linearViewer() const { return linear_; }
  TphaseViewer* phaseViewer() const { return phase_; }
  TmodelViewer* modelViewer() const { return model_; }

  // Menu actions by their names, for the dialogs that hook into them.
  QAction* Save1() const { return save1_; }
  QAction* Savetodatabase1() const { return savetodatabase1_; }
  QAction* Setfrequency1() const { return setfrequency1_; }
  QAction* Setinitialvalues1() const { return setinitialvalues1_; }

  // Shows the current state now: step label, open views, Save's state.
  void ShowState();
  // Exit was chosen or the main window closed.
  bool Ending() const { return ending_; }

 public slots:
  void StartStopClick();
  void stepClick();
  void New1Click();
  void Exit1Click();
  void Numericalvalues1Click();
  void Linearchart1Click();
  void Phasechart1Click();
  void Neuronmodel1Click();
  void Howto1Click();
  void About1Click();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void BuildMenu();
  QAction* AddItem(QMenu* menu, const char* name, const char* caption, bool enabled);
  void AfterStep(std::int32_t shown);
  void EndProgram();
  template <class View>
  void OpenView(QPointer<View>& slot);
  void CloseViews();

  Simulation sim_;
  RunControl run_{sim_};

  QGroupBox* groupBox2_ = nullptr;
  QLabel* stepsLabel_ = nullptr;
  QLineEdit* labeledEdit1_ = nullptr;
  QPushButton* startStop_ = nullptr;
  QPushButton* step_ = nullptr;
  QGroupBox* groupBox1_ = nullptr;
  QLabel* ein_ = nullptr;
  QLabel* inin_ = nullptr;
  QLabel* currStep_ = nullptr;

  QAction* save1_ = nullptr;
  QAction* savetodatabase1_ = nullptr;
  QAction* setfrequency1_ = nullptr;
  QAction* setinitialvalues1_ = nullptr;

  std::unique_ptr<TForm4> help_;
  std::unique_ptr<TForm5> about_;
  QPointer<TnumericalViewer> numerical_;
  QPointer<TlinearViewer> linear_;
  QPointer<TphaseViewer> phase_;
  QPointer<TmodelViewer> model_;

  // Display pacing: the label and the views are brought up to date at most
  // once per frame during a run, and always when it ends.
  static constexpr qint64 kFrameMs = 16;
  QElapsedTimer clock_;
  qint64 nextFrameMs_ = 0;
  std::int32_t shownStep_ = 0;
  bool ending_ = false;
};

}  // namespace vandrel
