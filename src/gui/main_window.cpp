#include "gui/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QCoreApplication>
#include <QFont>
#include <QFontInfo>
#include <QBoxLayout>
#include <QDockWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QUndoStack>
#include <QWhatsThis>
#include <vector>

#include "app/experiment_library.h"
#include "app/open_simulation.h"
#include "app/save_commands.h"
#include "app/schedule_pause.h"
#include "app/unsaved_copy.h"
#include "archive/database_dir.h"
#include "archive/saved_simulation.h"
#include "gui/about_window.h"
#include "gui/audio_click_output.h"
#include "gui/application.h"
#include "gui/classroom_layout.h"
#include "gui/context_help.h"
#include "gui/core_texts.h"
#include "gui/dialogs/frequencies_dialog.h"
#include "gui/dialogs/initial_values_dialog.h"
#include "gui/dialogs/error_box.h"
#include "gui/dialogs/folder_file_dialogs.h"
#include "gui/dialogs/model_parameters_dialog.h"
#include "gui/dialogs/save_dialog.h"
#include "gui/edit_commands.h"
#include "gui/help_window.h"
#include "gui/language.h"
#include "gui/lesson_window.h"
#include "gui/manual_window.h"
#include "gui/menu_items.h"
#include "gui/program_settings.h"
#include "gui/run_driver.h"
#include "gui/text_fit.h"
#include "gui/window_places.h"
#include "gui/view_windows/linear_chart_window.h"
#include "gui/view_windows/model_view_window.h"
#include "gui/view_windows/numerical_values_window.h"
#include "gui/view_windows/phase_diagram_window.h"
#include "gui/view_windows/soma_potential_window.h"
#include "gui/view_windows/view_dock.h"
#include "model/cell_parameters.h"
#include "model/schedule_changes.h"
#include "platform/assertion.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "views/simulated_time.h"

namespace vandrel {

std::int32_t ParseSteps(const std::string& text) {
  if (const auto value = ParseWholeNumber(text)) return *value;
  throw Error(QCoreApplication::translate("vandrel::MainWindow", "'%1' is not a valid integer value")
                  .arg(QString::fromStdString(text))
                  .toStdString());
}

namespace {

// The four speeds in the order of the menu and the box, with their item names.
struct SpeedItem {
  RunSpeed speed;
  const char* name;
  const char* caption;
  const char* setting;
};
constexpr SpeedItem kSpeedItems[] = {
    {RunSpeed::Fastest, "Asfastaspossible1", QT_TRANSLATE_NOOP("vandrel::MainWindow", "As fast as possible"),
     "fastest"},
    {RunSpeed::RealTime, "Realtime1", QT_TRANSLATE_NOOP("vandrel::MainWindow", "Real time"), "realtime"},
    {RunSpeed::Tenth, "Tenthofrealtime1", QT_TRANSLATE_NOOP("vandrel::MainWindow", "1/10 of real time"),
     "tenth"},
    {RunSpeed::Hundredth, "Hundredthofrealtime1",
     QT_TRANSLATE_NOOP("vandrel::MainWindow", "1/100 of real time"), "hundredth"},
};

std::size_t SpeedIndex(RunSpeed speed) { return static_cast<std::size_t>(speed); }

// The settings the program remembers between its starts.
constexpr const char* kSpeedKey = "run/speed";
constexpr const char* kPauseKey = "run/pauseAtScheduleChanges";
constexpr const char* kSoundKey = "run/soundOfFiring";
// The layout of the windows: the classroom layout (the default) or separate windows.
constexpr const char* kLayoutKey = "layout/mode";
constexpr const char* kClassroomSetting = "classroom";
constexpr const char* kSeparateSetting = "separate";

// Whether a speed shows every step it simulates: the slower ones do; real
// time is far faster than any screen and is shown at display pace.
bool PaintsEveryStep(RunSpeed speed) {
  return speed == RunSpeed::Tenth || speed == RunSpeed::Hundredth;
}

// The help and About windows live for the whole program: showing one again
// brings it to the front.
void ShowOnTop(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
}

// The View menu's item for the kind, named as the window's designer named
// menu items: its caption without blanks, numbered ("Linearchart1").
std::string ViewItemName(const ViewKindInfo& info) {
  std::string name;
  for (const char c : info.Title)
    if (c != ' ') name += c;
  return name + "1";
}

// A view kind as the remembered layout names it: vandrel-batch's name.
QString KindName(const ViewKindInfo& info) {
  return QString::fromLatin1(info.Name.data(), qsizetype(info.Name.size()));
}

// The one place that knows which window shows which kind of view.
ViewWindow* CreateViewWindow(ViewKind kind, Simulation& sim, QWidget* parent) {
  switch (kind) {
    case ViewKind::Numerical:
      return new NumericalValuesWindow(sim, parent);
    case ViewKind::Linear:
      return new LinearChartWindow(sim, parent);
    case ViewKind::Phase:
      return new PhaseDiagramWindow(sim, parent);
    case ViewKind::Model:
      return new ModelViewWindow(sim, parent);
    case ViewKind::Soma:
      return new SomaPotentialWindow(sim, parent);
  }
  throw Error("Unknown view");
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(tr("Vandrel demo"));
  undo_ = new QUndoStack(this);
  LoadExperiments();
  CreateControls();
  CreateActions();

  run_.AfterStep = [this](std::int32_t shown) { AfterStep(shown); };
  run_.StateChanged = [this] { RunStateChanged(); };
  driver_ = new RunDriver(run_, pacer_, this);
  connect(driver_, &RunDriver::SliceDone, this, &MainWindow::AfterSlice);
  connect(driver_, &RunDriver::Finished, this, &MainWindow::RunFinishedHere);
  clock_.start();

  const QSettings settings = ProgramSettings();
  const QString speed = settings.value(QString::fromLatin1(kSpeedKey)).toString();
  for (const SpeedItem& item : kSpeedItems)
    if (speed == QLatin1String(item.setting)) SetRunSpeed(item.speed);
  pauseAtChanges_->setChecked(settings.value(QString::fromLatin1(kPauseKey), false).toBool());
  soundItem_->setChecked(settings.value(QString::fromLatin1(kSoundKey), false).toBool());

  // The first program to start keeps the copy of an unsaved simulation; a
  // lock left by one that was killed is taken over (its process is gone).
  const QString copyFolder = UnsavedCopyFolder();
  copyFolder_ = QFile::encodeName(copyFolder).toStdString();
  if (QDir().mkpath(copyFolder)) {
    auto lock = std::make_unique<QLockFile>(QDir(copyFolder).filePath(QStringLiteral("lock")));
    // Only a dead owner makes the lock stale: the program may run for days.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) copyLock_ = std::move(lock);
  }
  // A copy found now is the last program's until it has been offered
  // (OfferRecovery, once the window shows).
  copyChecked_ = !copyLock_ || !HasUnsavedCopy(copyFolder_);

  help_ = new HelpWindow(this);
  contextHelp_ = new ContextHelp(experiments_, QString::fromLocal8Bit(experimentsProblem_), *this);
  connect(&manualWindow(), &ManualWindow::ExperimentChosen, this, &MainWindow::OpenExperiment);
  about_ = new AboutWindow(this);
  lesson_ = new LessonWindow(resetExperiment_, this);
  const bool separate = settings.value(QString::fromLatin1(kLayoutKey)).toString() ==
                        QLatin1String(kSeparateSetting);
  if (separate)
    UseSeparateWindows();
  else
    RestoreClassroom();
}

MainWindow::~MainWindow() {
  run_.AfterStep = nullptr;
  run_.StateChanged = nullptr;
  // The undo stack, a child, is deleted after this window's own parts and
  // clears itself then: nothing of this window may hear of it.
  disconnect(undo_, nullptr, this, nullptr);
  // What was recorded is on disk; nobody is left to hear of a failure.
  trace_.Stop();
  // The windows are deleted with this one, after sim_; closed first, the
  // views let go of their view objects while those still exist.
  CloseViews();
}

void MainWindow::CreateControls() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("RunControls"));
  setCentralWidget(client);
  // Laid out, not placed: longer texts and larger type make the boxes
  // larger instead of running into each other.
  auto* column = new QVBoxLayout(client);
  column->setContentsMargins(4, 2, 4, 2);
  auto* boxes = new QHBoxLayout;
  column->addLayout(boxes);

  auto* groupBox2 = new QGroupBox(tr("Run"), client);
  groupBox2->setObjectName(QStringLiteral("GroupBox2"));
  auto* runGrid = new QGridLayout(groupBox2);
  stepsEdit_ = new QLineEdit(QStringLiteral("100"), groupBox2);
  stepsEdit_->setObjectName(QStringLiteral("LabeledEdit1"));
  auto* stepsLabel = new QLabel(tr("Steps:"), groupBox2);
  stepsLabel->setObjectName(QStringLiteral("LabeledEdit1Label"));
  stepsLabel->setBuddy(stepsEdit_);
  startStop_ = new QPushButton(tr("Start"), groupBox2);
  startStop_->setObjectName(QStringLiteral("StartStop"));
  auto* step = new QPushButton(tr("Step"), groupBox2);
  step->setObjectName(QStringLiteral("step"));
  runGrid->addWidget(stepsLabel, 0, 0, 1, 2);
  runGrid->addWidget(stepsEdit_, 1, 0, 1, 2);
  runGrid->addWidget(startStop_, 2, 0);
  runGrid->addWidget(step, 2, 1);
  runGrid->setRowStretch(3, 1);
  connect(startStop_, &QPushButton::clicked, this, &MainWindow::StartOrStop);
  connect(step, &QPushButton::clicked, this, &MainWindow::StepOnce);
  boxes->addWidget(groupBox2);

  auto* groupBox1 = new QGroupBox(tr("Information"), client);
  groupBox1->setObjectName(QStringLiteral("GroupBox1"));
  auto* infoGrid = new QGridLayout(groupBox1);
  auto label = [&](const char* name, const QString& text, int row, int column) {
    auto* l = new QLabel(text, groupBox1);
    l->setObjectName(QString::fromLatin1(name));
    infoGrid->addWidget(l, row, column);
    return l;
  };
  label("Label1", tr("Excitation inputs:"), 0, 0);
  excitationCount_ = label("ein", QString::number(sim_.TheNeuron.NE), 0, 1);
  label("Label2", tr("Inhibition inputs:"), 1, 0);
  inhibitionCount_ = label("inin", QString::number(sim_.TheNeuron.NI), 1, 1);
  label("StaticText1", tr("Current step:"), 2, 0);
  stepLabel_ = label("currStep", QStringLiteral("0"), 2, 1);
  QFont big = stepLabel_->font();
  big.setBold(true);
  big.setPixelSize(QFontInfo(stepLabel_->font()).pixelSize() * 3 / 2);
  stepLabel_->setFont(big);
  // Room for a step number of seven digits; a longer one widens the window
  // (see ShowState).
  stepLabel_->setMinimumWidth(QFontMetrics(big).horizontalAdvance(QStringLiteral("0000000")));
  simTime_ = new QLabel(groupBox1);
  simTime_->setObjectName(QStringLiteral("simTime"));
  infoGrid->addWidget(simTime_, 3, 0, 1, 2);
  infoGrid->setColumnStretch(1, 1);
  infoGrid->setRowStretch(4, 1);
  boxes->addWidget(groupBox1);

  // The strip under the group boxes: the run speed, and what was opened.
  auto* strip = new QHBoxLayout;
  column->addLayout(strip);
  auto* speedLabel = new QLabel(tr("Speed:"), client);
  speedLabel->setObjectName(QStringLiteral("RunSpeedLabel"));
  speedBox_ = new QComboBox(client);
  speedBox_->setObjectName(QStringLiteral("RunSpeedBox"));
  for (const SpeedItem& item : kSpeedItems) speedBox_->addItem(tr(item.caption));
  speedLabel->setBuddy(speedBox_);
  connect(speedBox_, &QComboBox::activated, this,
          [this](int index) { SetRunSpeed(kSpeedItems[index].speed); });
  opened_ = new QLabel(client);
  opened_->setObjectName(QStringLiteral("OpenedSimulation"));
  opened_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  strip->addWidget(speedLabel);
  strip->addWidget(speedBox_);
  strip->addWidget(opened_, 1);
  column->addStretch(1);
  rate_ = new QLabel(statusBar());
  rate_->setObjectName(QStringLiteral("rate"));
  rate_->setToolTip(tr("Firings of the cell in the last 2000 steps (1 s of model time)"));
  statusBar()->addWidget(rate_);
  statusBar()->setSizeGripEnabled(false);
  ShowTimeAndRate();

  // The keys of the two buttons; the button texts change, so the keys live
  // on actions of the window rather than on the buttons.
  auto key = [this](const char* name, const QKeySequence& sequence, void (MainWindow::*slot)()) {
    auto* action = new QAction(this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(sequence);
    action->setShortcutContext(Qt::ApplicationShortcut);
    addAction(action);
    connect(action, &QAction::triggered, this, slot);
  };
  key("StartStopKey", Qt::Key_F5, &MainWindow::StartOrStop);
  key("stepKey", Qt::Key_F6, &MainWindow::StepOnce);
  startStop_->setToolTip(tr("Start or stop the run (F5)"));
  step->setToolTip(tr("One step (F6)"));
  // Enter in the Steps field starts a run as the Start button does; during
  // a run it does not stop it.
  connect(stepsEdit_, &QLineEdit::returnPressed, this, [this] {
    if (!run_.Running()) StartOrStop();
  });
}

void MainWindow::ShowTimeAndRate() {
  simTime_->setText(tr("Time: ") +
                    QString::fromStdString(FormatStepsAsMs(shownStep_, ScreenDecimalSeparator())));
  rate_->setText(tr("Firing rate: %1 Hz").arg(sim_.Rate().Hz()));
}

void MainWindow::CreateActions() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));
  // The program is its own one window; a global (native) menu bar would
  // leave the fixed-size window without its menu.
  bar->setNativeMenuBar(false);

  QMenu* file = AddMenu(bar, "File1", tr("&Simulation"));
  QAction* new1 = AddItem(file, "New1", tr("&New"));
  new1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  connect(new1, &QAction::triggered, this, &MainWindow::NewSimulation);
  connect(AddItem(file, "Opensimulation1", tr("&Open simulation...")), &QAction::triggered, this,
          &MainWindow::OpenSimulation);
  QMenu* experiments = file->addMenu(tr("Experiments"));
  experiments->setObjectName(QStringLiteral("Experiments1"));
  for (std::size_t i = 0; i < experiments_.size(); ++i) {
    const std::string name = "Experiment_" + experiments_[i].Name;
    QAction* item = experiments->addAction(QString::fromUtf8(experiments_[i].Title));
    item->setObjectName(QString::fromStdString(name));
    item->setToolTip(QString::fromStdString(experiments_[i].Name));
    connect(item, &QAction::triggered, this, [this, i] { OpenExperiment(i); });
  }
  if (experiments_.empty()) {
    QAction* none = experiments->addAction(QString::fromLocal8Bit(experimentsProblem_));
    none->setObjectName(QStringLiteral("NoExperiments"));
    none->setEnabled(false);
  }
  resetExperiment_ = file->addAction(tr("Reset to the experiment"));
  resetExperiment_->setObjectName(QStringLiteral("Resettoexperiment1"));
  connect(resetExperiment_, &QAction::triggered, this, &MainWindow::ResetToExperiment);
  saveItem_ = AddItem(file, "Save1", tr("&Save"));
  saveItem_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  connect(saveItem_, &QAction::triggered, this, &MainWindow::Save);
  // A run can be saved at any moment, so saving as new is always offered.
  QAction* saveNew = AddItem(file, "Savetodatabase1", tr("&Save as a new database"));
  saveNew->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  connect(saveNew, &QAction::triggered, this, &MainWindow::SaveAsNew);
  recordItem_ = AddItem(file, "Recordtrace1", tr("&Record trace..."));
  recordItem_->setCheckable(true);
  connect(recordItem_, &QAction::triggered, this, &MainWindow::SetRecording);
  QAction* exit1 = AddItem(file, "Exit1", tr("&Exit"));
  exit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(exit1, &QAction::triggered, this, &MainWindow::Exit);

  // The items name the change they take back or make again (UpdateActions).
  QMenu* edit = AddMenu(bar, "Edit1", tr("&Edit"));
  undoItem_ = AddItem(edit, "Undo1", tr("&Undo"));
  undoItem_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  connect(undoItem_, &QAction::triggered, this, [this] {
    if (!ending_) Guarded([&] { undo_->undo(); });
  });
  redoItem_ = AddItem(edit, "Redo1", tr("&Redo"));
  redoItem_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  connect(redoItem_, &QAction::triggered, this, [this] {
    if (!ending_) Guarded([&] { undo_->redo(); });
  });
  connect(undo_, &QUndoStack::indexChanged, this, [this] { ShowState(); });

  QMenu* view = AddMenu(bar, "View1", tr("&View"));
  for (const ViewKindInfo& info : kViewKinds) {
    const ViewKind kind = info.Kind;
    connect(AddItem(view, ViewItemName(info).c_str(), ViewTitle(info)), &QAction::triggered, this,
            [this, kind] { ShowView(kind); });
  }

  view->addSeparator();
  auto* layouts = new QActionGroup(this);
  classroomItem_ = AddItem(view, "Classroomlayout1", tr("Classroom layout"));
  classroomItem_->setToolTip(tr("Every view beside the run controls, filling the screen"));
  connect(classroomItem_, &QAction::triggered, this, &MainWindow::UseClassroomLayout);
  separateItem_ = AddItem(view, "Separatewindows1", tr("Separate windows"));
  connect(separateItem_, &QAction::triggered, this, &MainWindow::UseSeparateWindows);
  for (QAction* a : {classroomItem_, separateItem_}) {
    a->setCheckable(true);
    layouts->addAction(a);
  }

  QMenu* options = AddMenu(bar, "Options1", tr("&Options"));
  connect(AddItem(options, "Setfrequency1", tr("Frequencies")), &QAction::triggered, this,
          &MainWindow::EditFrequencies);
  connect(AddItem(options, "Setinitialvalues1", tr("Set initial values")), &QAction::triggered, this,
          &MainWindow::EditInitialValues);
  connect(AddItem(options, "Modelparameters1", tr("Model parameters...")), &QAction::triggered, this,
          &MainWindow::EditModelParameters);
  QMenu* speed = options->addMenu(tr("Run speed"));
  speed->setObjectName(QStringLiteral("Runspeed1"));
  auto* speeds = new QActionGroup(this);
  speeds->setExclusive(true);
  for (const SpeedItem& item : kSpeedItems) {
    QAction* a = AddItem(speed, item.name, tr(item.caption));
    a->setCheckable(true);
    speeds->addAction(a);
    const RunSpeed s = item.speed;
    connect(a, &QAction::triggered, this, [this, s] { SetRunSpeed(s); });
    speedItems_[SpeedIndex(item.speed)] = a;
  }
  speedItems_[SpeedIndex(pacer_.Speed())]->setChecked(true);
  pauseAtChanges_ = AddItem(options, "Pauseatschedulechanges1", tr("Pause at schedule changes"));
  pauseAtChanges_->setCheckable(true);
  connect(pauseAtChanges_, &QAction::toggled, this, [this](bool on) {
    run_.SetPauseAtScheduleChanges(on);
    ProgramSettings().setValue(QString::fromLatin1(kPauseKey), on);
  });
  soundItem_ = AddItem(options, "Soundoffiring1", tr("Sound of firing"));
  soundItem_->setCheckable(true);
  soundItem_->setToolTip(tr("A click for every firing of the cell while a run goes at real time or slower"));
  connect(soundItem_, &QAction::toggled, this,
          [](bool on) { ProgramSettings().setValue(QString::fromLatin1(kSoundKey), on); });

  // The language of the windows: the system's, or one chosen here, which
  // the next start makes the windows in.
  QMenu* language = options->addMenu(tr("Language"));
  language->setObjectName(QStringLiteral("Language1"));
  auto* languages = new QActionGroup(this);
  const QString chosen = ChosenLanguage();
  QStringList codes = AvailableLanguages();
  codes.prepend(QString());
  for (const QString& code : codes) {
    QAction* a = language->addAction(code.isEmpty() ? tr("System language") : LanguageName(code));
    a->setObjectName(QStringLiteral("language_") + (code.isEmpty() ? QStringLiteral("system") : code));
    a->setCheckable(true);
    a->setChecked(code == chosen);
    languages->addAction(a);
    connect(a, &QAction::triggered, this, [this, code] {
      ChooseLanguage(code);
      statusBar()->showMessage(tr("The language changes when Vandrel is started again."));
    });
  }

  QMenu* help = AddMenu(bar, "Help1", tr("&Help"));
  QAction* manual = AddItem(help, "Manual1", tr("Manual"));
  manual->setShortcut(QKeySequence(Qt::Key_F1));
  connect(manual, &QAction::triggered, this, &MainWindow::ShowManual);
  connect(AddItem(help, "Howto1", tr("How to ...")), &QAction::triggered, this, &MainWindow::ShowHelp);
  // Shift+F1, then a click on a view: what the view shows.
  QAction* whatsThis = QWhatsThis::createAction(this);
  whatsThis->setObjectName(QStringLiteral("Whatsthis1"));
  help->addAction(whatsThis);
  connect(AddItem(help, "About1", tr("About")), &QAction::triggered, this, &MainWindow::ShowAbout);

  // The run's and the program's keys work from whichever window or dock has
  // the focus: a class watching a view should not have to click the main
  // window first.
  for (QAction* a : {new1, saveItem_, saveNew, exit1, undoItem_, redoItem_, manual, whatsThis})
    a->setShortcutContext(Qt::ApplicationShortcut);
  // Ctrl+S before any save would do nothing, "&Save" having nothing to save
  // into yet: it asks for the new database instead. Enabled only while
  // "&Save" is not, so that the two never claim the key at once.
  firstSaveKey_ = new QAction(this);
  firstSaveKey_->setObjectName(QStringLiteral("FirstSaveKey"));
  firstSaveKey_->setShortcut(saveItem_->shortcut());
  firstSaveKey_->setShortcutContext(Qt::ApplicationShortcut);
  addAction(firstSaveKey_);
  connect(firstSaveKey_, &QAction::triggered, this, &MainWindow::SaveAsNew);
  firstSaveKey_->setEnabled(!saveItem_->isEnabled());
  connect(saveItem_, &QAction::changed, firstSaveKey_,
          [this] { firstSaveKey_->setEnabled(!saveItem_->isEnabled()); });

  AddAccessKeys(bar);
  UpdateActions();
}

void MainWindow::UpdateActions() {
  // "&Save" follows the save state: a confirmed save enables it, New not.
  saveItem_->setEnabled(sim_.Save.SaveEnabled);
  resetExperiment_->setEnabled(experiment_.has_value());
  undoItem_->setEnabled(undo_->canUndo());
  undoItem_->setText(undo_->canUndo() ? tr("&Undo %1").arg(undo_->undoText()) : tr("&Undo"));
  redoItem_->setEnabled(undo_->canRedo());
  redoItem_->setText(undo_->canRedo() ? tr("&Redo %1").arg(undo_->redoText()) : tr("&Redo"));
}

void MainWindow::AfterStep(std::int32_t shown) {
  shownStep_ = shown;
  // The state just reached, before any event can change it.
  if (const auto failure = trace_.Step(shown - 1, sim_.TheNeuron)) RecordingFailed(*failure);
  pacer_.StepDone();
  // Heard as it is simulated, so only where the steps keep to the clock: a
  // run as fast as possible would give a buzz, not clicks.
  if (pacer_.Paced() && soundItem_->isChecked() && run_.Running() && sim_.Rate().LastStepFired()) {
    Clicks().Click(sim_.Rate().LastStep());
  }
  if (PaintsEveryStep(pacer_.Speed())) ShowState();
}

void MainWindow::AfterSlice() {
  if (clock_.elapsed() >= nextFrameMs_) ShowState();
}

void MainWindow::RunFinishedHere() {
  // The run stopped itself before memory ran out: paused with every step
  // kept and shown, Save and Start as after Stop. An ending program has
  // nobody left to tell.
  if (const auto& shortage = run_.ShortOfMemory(); shortage && !ending_)
    Application::ShowError(QString::fromStdString(MemoryShortageMessage(*shortage)));
  if (const auto& before = run_.PausedBeforeChange())
    statusBar()->showMessage(QString::fromStdString(SchedulePauseMessage(sim_.Stim, *before)));
  ShowState();
  emit RunFinished();
}

void MainWindow::RunStateChanged() {
  startStop_->setText(run_.Running() ? tr("Stop") : tr("Start"));
  if (run_.Running()) {
    statusBar()->clearMessage();
    pacer_.Begin();
    if (pacer_.Paced() && soundItem_->isChecked()) Clicks().Prepare();
  } else {
    // Paused or ended: the recording is complete on disk while the program
    // waits.
    if (const auto failure = trace_.Flush()) RecordingFailed(*failure);
  }
  ShowState();
}

void MainWindow::SetRunSpeed(RunSpeed speed) {
  pacer_.SetSpeed(speed);
  speedItems_[SpeedIndex(speed)]->setChecked(true);
  speedBox_->setCurrentIndex(static_cast<int>(SpeedIndex(speed)));
  ProgramSettings().setValue(QString::fromLatin1(kSpeedKey),
                             QString::fromLatin1(kSpeedItems[SpeedIndex(speed)].setting));
  // A wait under the old pace asks again.
  driver_->SpeedChanged();
}

void MainWindow::SetClickOutput(std::unique_ptr<ClickOutput> output) { clicks_ = std::move(output); }

ClickOutput& MainWindow::Clicks() {
  if (!clicks_) clicks_ = std::make_unique<AudioClickOutput>();
  return *clicks_;
}

void MainWindow::ShowState() {
  nextFrameMs_ =
      clock_.elapsed() + (pacer_.Speed() == RunSpeed::RealTime ? kRealTimeFrameMs : kFrameMs);
  stepLabel_->setText(QString::number(shownStep_));
  ShowTimeAndRate();
  // The window fixed to its controls grows with a longer number or time.
  if (!classroom_ && sizeHint().width() > width()) setFixedSize(sizeHint());
  UpdateActions();
  for (const QPointer<ViewWindow>& window : views_)
    if (window && window->Bound()) window->ShowState();
  KeepUnsavedCopy();
}

void MainWindow::StartOrStop() {
  if (ending_) return;
  Guarded([&] {
    // The button reads "Stop" while a run goes on.
    if (run_.Running()) {
      run_.Stop();
      return;
    }
    const std::int32_t steps = ParseSteps(stepsEdit_->text().toStdString());
    run_.Begin(steps);
    driver_->Go();
  });
  ShowState();
}

void MainWindow::StepOnce() {
  if (ending_) return;
  Guarded([&] { run_.Step(); });
  // A single step leaves the run where it was: paused or idle, or still
  // running when clicked during a run (that run flushes when it stops).
  if (!run_.Running())
    if (const auto failure = trace_.Flush()) RecordingFailed(*failure);
  ShowState();
}

void MainWindow::NewSimulation() {
  if (ending_ || !MayDropWork(true)) return;
  Guarded([&] {
    StopRecording();
    run_.New();
    ShowNewSimulation();
  });
  ShowState();
}

void MainWindow::ShowNewSimulation() {
  shownStep_ = 0;
  // A new simulation, a new history: an undo would carry the old one's
  // state into it.
  undo_->clear();
  excitationCount_->setText(QString::number(sim_.TheNeuron.NE));
  inhibitionCount_->setText(QString::number(sim_.TheNeuron.NI));
}

void MainWindow::OpenSimulation() {
  // One folder chooser at a time (see SaveAsNew).
  if (ending_ || findChild<QFileDialog*>(QStringLiteral("FolderDialog"))) return;
  if (!MayDropWork(false)) return;
  Guarded([&] {
    const QString dir = AskFolder(this, tr("Open simulation"),
                                  QFile::decodeName(QByteArray::fromStdString(DefaultBaseDir())));
    if (dir.isEmpty()) return;
    // Read and checked whole before anything changes.
    const SavedSimulation saved =
        ReadSavedSimulation(QFile::encodeName(dir).toStdString(), sim_.TheNeuron);
    StopRecording();
    StartFromSaved(sim_, run_, saved);
    ShowNewSimulation();
    experiment_.reset();
    ShowOpenedFiles(QFileInfo(QDir::cleanPath(dir)).fileName(), saved.Description);
  });
  ShowState();
}

void MainWindow::ShowOpened(const QString& label, const QString& toolTip,
                            const std::string& description) {
  opened_->setText(opened_->fontMetrics().elidedText(label, Qt::ElideRight, opened_->width()));
  opened_->setToolTip(toolTip);
  description_ = description;
}

void MainWindow::ShowOpenedFiles(const QString& name, const std::string& description) {
  const QString text = QString::fromLocal8Bit(description);
  const QString first = text.section(QLatin1Char('\n'), 0, 0);
  ShowOpened(first.isEmpty() ? name : first, name + (text.isEmpty() ? QString() : "\n\n" + text),
             description);
}

void MainWindow::LoadExperiments() {
  try {
    const std::string self = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    experiments_ = ListExperiments(FindExperimentsDirectory(self));
  } catch (const Error& e) {
    experiments_.clear();
    experimentsProblem_ = e.what();
  }
}

void MainWindow::OpenExperiment(std::size_t index) {
  VANDREL_ASSERT(index < experiments_.size());
  StartExperiment(experiments_[index]);
}

void MainWindow::ResetToExperiment() {
  if (experiment_) StartExperiment(Experiment(*experiment_));
}

void MainWindow::StartExperiment(const Experiment& experiment) {
  if (ending_) return;
  Guarded([&] {
    // Read and checked whole before anything changes.
    const SavedSimulation saved = ReadExperimentSimulation(experiment, sim_.TheNeuron);
    if (!MayDropWork(false)) return;
    StopRecording();
    StartFromSaved(sim_, run_, saved);
    ShowNewSimulation();
    experiment_ = experiment;
    stepsEdit_->setText(QString::number(experiment.Steps));
    const QString title = QString::fromUtf8(experiment.Title);
    ShowOpened(title, title + "\n\n" + QString::fromLocal8Bit(saved.Description), saved.Description);
    lesson_->ShowLesson(experiment);
    ShowOnTop(*lesson_);
  });
  UpdateActions();
  ShowState();
}

void MainWindow::SetRecording(bool checked) {
  if (!checked) {
    Guarded([&] { StopRecording(); });
    return;
  }
  // Unchecked until a file is recording.
  recordItem_->setChecked(false);
  if (ending_ || findChild<QFileDialog*>(QStringLiteral("TraceFileDialog"))) return;
  Guarded([&] {
    const QString file = AskTraceFile(this);
    if (file.isEmpty()) return;
    const auto previous = trace_.Start(QFile::encodeName(file).toStdString(), sim_.TheNeuron);
    recordItem_->setChecked(true);
    if (previous) Application::ShowError(QString::fromLocal8Bit(*previous));
  });
}

void MainWindow::StopRecording() {
  recordItem_->setChecked(false);
  if (const auto failure = trace_.Stop()) RecordingFailed(*failure);
}

void MainWindow::RecordingFailed(const std::string& message) {
  recordItem_->setChecked(false);
  Application::ShowError(QString::fromLocal8Bit(message));
}

void MainWindow::Save() {
  Guarded([&] {
    const std::string message = SaveAgain(sim_);
    ShowMessageBox(this, CoreMessage(kSavedCaption), CoreMessage(message));
  });
  ShowState();
}

void MainWindow::SaveAsNew() {
  // A click queued before the save dialog opened arrives through the
  // dialog's own event loop; the dialog shown stays the only one.
  if (findChild<SaveDialog*>()) return;
  Guarded([&] {
    BeginSaveAsNew(sim_);
    const SaveDialogResult r = SaveDialog::Ask(sim_.Save.SimulationName, this);
    if (!r.confirmed) return;
    description_ = r.description;
    const std::string message = FinishSaveAsNew(sim_, r.targetDir, r.saveLinearCharts);
    ShowMessageBox(this, CoreMessage(kSavedCaption), CoreMessage(message));
  });
  ShowState();
}

void MainWindow::Exit() { close(); }

bool MainWindow::SaveWork() {
  if (sim_.Save.SaveEnabled)
    Save();
  else
    SaveAsNew();
  return !sim_.Unsaved();
}

bool MainWindow::MayDropWork(bool runOnly) {
  if (!(runOnly ? sim_.RunUnsaved() : sim_.Unsaved())) return true;
  // One question at a time (see SaveAsNew): a command that comes while it
  // is asked does not go on.
  if (findChild<QMessageBox*>(QStringLiteral("SaveChangesBox"))) return false;
  QMessageBox box(QMessageBox::Question, windowTitle(), tr("Save changes?"),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  box.setObjectName(QStringLiteral("SaveChangesBox"));
  box.setInformativeText(runOnly ? tr("The run has changed since it was last saved.")
                                 : tr("The simulation has changed since it was last saved."));
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  const int answer = box.exec();
  if (answer == QMessageBox::Discard) return true;
  return answer == QMessageBox::Save && SaveWork();
}

void MainWindow::KeepUnsavedCopy() {
  // Not before the copy found at the start was offered: it is still the
  // last program's.
  if (!copyLock_ || !copyChecked_ || ending_) return;
  if (!sim_.Unsaved()) {
    if (copyRevision_) RemoveCopy();
    return;
  }
  if (copyRevision_ == sim_.SetupRevision()) return;
  // Tried once per setup: a disk that refuses it is told once, not at every
  // frame of a run.
  copyRevision_ = sim_.SetupRevision();
  try {
    WriteUnsavedCopy(copyFolder_, sim_, description_);
  } catch (const Error& e) {
    statusBar()->showMessage(tr("The unsaved simulation cannot be kept on disk: %1")
                                 .arg(QString::fromLocal8Bit(e.what())));
  }
}

void MainWindow::RemoveCopy() {
  if (!copyLock_) return;
  copyRevision_.reset();
  try {
    RemoveUnsavedCopy(copyFolder_);
  } catch (const Error& e) {
    statusBar()->showMessage(QString::fromLocal8Bit(e.what()));
  }
}

void MainWindow::OfferRecovery() {
  if (copyChecked_) return;
  std::optional<SavedSimulation> saved;
  if (copyLock_) {
    try {
      saved = ReadUnsavedCopy(copyFolder_, sim_.TheNeuron);
    } catch (const Error& e) {
      // Nothing of it can be recovered: said, and removed below.
      Application::ShowError(tr("The unsaved simulation left by the last start cannot be read: %1")
                                 .arg(QString::fromLocal8Bit(e.what())));
    }
  }
  bool recover = false;
  if (saved) {
    QMessageBox box(QMessageBox::Question, windowTitle(),
                    tr("The last simulation was not saved when Vandrel ended. Recover it?"),
                    QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("RecoveryBox"));
    const QString description = QString::fromLocal8Bit(saved->Description);
    box.setInformativeText(tr("Its schedule and parameters were kept, not the steps of its run.") +
                           (description.isEmpty() ? QString() : "\n\n" + description));
    QPushButton* yes = box.addButton(tr("Recover"), QMessageBox::AcceptRole);
    yes->setObjectName(QStringLiteral("RecoverButton"));
    QPushButton* no = box.addButton(tr("Discard"), QMessageBox::DestructiveRole);
    no->setObjectName(QStringLiteral("DiscardButton"));
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    recover = box.clickedButton() == yes;
  }
  copyChecked_ = true;
  if (!recover) {
    RemoveCopy();
    return;
  }
  Guarded([&] {
    StartFromSaved(sim_, run_, *saved);
    ShowNewSimulation();
    experiment_.reset();
    // Kept nowhere but in the copy, which is written again from it.
    sim_.MarkSetupUnsaved();
    ShowOpenedFiles(tr("Recovered simulation"), saved->Description);
  });
  ShowState();
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Asked once the window is there to ask from.
  if (!recoveryOffered_) {
    recoveryOffered_ = true;
    QTimer::singleShot(0, this, &MainWindow::OfferRecovery);
  }
  // The window's frame is known now: a layout restored before it stays on
  // the screen, or gives way to the classroom layout.
  if (classroom_ && !MoveOntoScreen(*this)) UseClassroomLayout();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!ending_ && !MayDropWork(false)) {
    event->ignore();
    return;
  }
  if (classroom_)
    RememberLayout(*this, DockedViews());
  else
    RememberPlace(*this);
  EndProgram();
  event->accept();
}

void MainWindow::EndProgram() {
  // A run in progress ends after its current step (AfterStep keeps the stop
  // request up); the program then leaves its event loop instead of going on
  // invisibly until the run's end step.
  ending_ = true;
  run_.Stop();
  driver_->Halt();
  StopRecording();
  CloseViews();
  help_->close();
  manualWindow().close();
  about_->close();
  // Saved, discarded or never changed: nothing is left to recover.
  RemoveCopy();
  QCoreApplication::quit();
}

void MainWindow::CloseViews() {
  for (const QPointer<ViewWindow>& window : views_)
    if (window) window->close();
}

ViewDock* MainWindow::viewDock(ViewKind kind) const {
  return viewWindow(kind) ? docks_[ViewIndex(kind)].data() : nullptr;
}

ViewWindow* MainWindow::viewWindow(ViewKind kind) const {
  ViewWindow* window = views_[ViewIndex(kind)];
  return window && window->Bound() ? window : nullptr;
}

void MainWindow::ShowView(ViewKind kind) {
  if (ending_) return;
  Guarded([&] {
    ViewWindow& window = OpenViewWindow(kind);
    if (!classroom_) {
      window.Present();
      return;
    }
    ViewDock* dock = docks_[ViewIndex(kind)];
    if (!dock) {
      dock = DockFor(window);
      DockInItsPlace(*this, Docks(), *dock);
    }
    dock->show();
    dock->raise();
    window.setFocus();
  });
}

ViewWindow& MainWindow::OpenViewWindow(ViewKind kind) {
  // A window closed during a run may wait for deletion; its kind gets a new one.
  QPointer<ViewWindow>& window = views_[ViewIndex(kind)];
  if (!window || !window->Bound()) window = CreateViewWindow(kind, sim_, this);
  return *window;
}

ViewDock* MainWindow::DockFor(ViewWindow& window) {
  for (std::size_t k = 0; k < views_.size(); ++k) {
    if (views_[k] != &window) continue;
    // A dock whose view closed goes with it, perhaps not yet deleted.
    if (!docks_[k] || docks_[k]->widget() != &window) docks_[k] = new ViewDock(window, this);
    return docks_[k];
  }
  throw Error("Unknown view");
}

ClassroomDocks MainWindow::Docks() const {
  auto dock = [this](ViewKind kind) -> QDockWidget* { return docks_[ViewIndex(kind)]; };
  return {dock(ViewKind::Numerical), dock(ViewKind::Linear), dock(ViewKind::Phase),
          dock(ViewKind::Model), dock(ViewKind::Soma)};
}

QStringList MainWindow::DockedViews() const {
  QStringList names;
  for (const ViewKindInfo& info : kViewKinds) {
    const std::size_t k = ViewIndex(info.Kind);
    if (docks_[k] && views_[k] && views_[k]->Bound()) names << KindName(info);
  }
  return names;
}

void MainWindow::SetLayoutMode(bool classroom) {
  classroom_ = classroom;
  (classroom ? classroomItem_ : separateItem_)->setChecked(true);
  ProgramSettings().setValue(QString::fromLatin1(kLayoutKey),
                             QString::fromLatin1(classroom ? kClassroomSetting : kSeparateSetting));
  if (classroom) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  } else {
    // The run controls alone, as large as their texts need.
    setFixedSize(sizeHint());
  }
}

void MainWindow::UseClassroomLayout() {
  if (ending_) return;
  Guarded([&] {
    SetLayoutMode(true);
    for (const ViewKindInfo& info : kViewKinds) DockFor(OpenViewWindow(info.Kind));
    TileClassroom(*this, Docks(), centralWidget()->sizeHint());
  });
}

void MainWindow::RestoreClassroom() {
  SetLayoutMode(true);
  const auto saved = RememberedLayout(*this);
  if (!saved) {
    UseClassroomLayout();
    return;
  }
  // The views that were docked, docked again, then put where they were.
  Guarded([&] {
    for (const ViewKindInfo& info : kViewKinds)
      if (saved->views.contains(KindName(info)))
        DockInItsPlace(*this, Docks(), *DockFor(OpenViewWindow(info.Kind)));
  });
  if (!RestoreLayout(*this, *saved) || !LayoutFitsScreen(*this)) UseClassroomLayout();
}

void MainWindow::UseSeparateWindows() {
  if (ending_) return;
  // The views out of their docks first, so that the main window shrinks to
  // its controls before the views are placed beside it.
  std::vector<ViewWindow*> released;
  for (QPointer<ViewDock>& dock : docks_) {
    if (!dock) continue;
    if (ViewWindow* window = dock->Release()) released.push_back(window);
    dock = nullptr;
  }
  layout()->invalidate();
  SetLayoutMode(false);
  RestorePlace(*this);
  for (ViewWindow* window : released) {
    window->PlaceAsWindow(*this);
    window->Present();
  }
}

void MainWindow::EditFrequencies() {
  // One Frequencies dialog at a time (see SaveAsNew).
  if (findChild<FrequenciesDialog*>()) return;
  Guarded([&] {
    // The dialog edits a copy (no step runs while it is open). Its OK puts
    // the schedule in place and reprograms every generator from entry 0 of
    // its row, edited or not; Cancel leaves everything as it was. What the
    // dialog leaves is one change, undone as a whole; an OK that changed
    // nothing only reprograms.
    std::optional<TFreqTab> tab = FrequenciesDialog::Edit(sim_.Stim.FreqTab(), this);
    if (!tab) return;
    if (*tab != sim_.Stim.FreqTab())
      undo_->push(new ScheduleCommand(sim_, sim_.Stim.FreqTab(), std::move(*tab), true));
    else
      sim_.ChangeSchedule(std::move(*tab), true);
  });
  ShowState();
}

void MainWindow::EditInitialValues() {
  if (findChild<InitialValuesDialog*>()) return;
  Guarded([&] {
    // The parameters appear with the decimal separator the save writes.
    if (InitialValuesDialog::Ask(sim_.TheNeuron, sim_.DecimalSeparator, this))
      undo_->push(new RestCommand(sim_));
  });
  ShowState();
}

void MainWindow::EditModelParameters() {
  if (findChild<ModelParametersDialog*>()) return;
  Guarded([&] {
    // Numbers on screen in the windows' language; the values themselves go
    // to the cell, and the files write them in their own form.
    if (const auto values = ModelParametersDialog::Ask(sim_.TheNeuron, ScreenDecimalSeparator(), this)) {
      const ParameterValues before = ParameterValuesOf(sim_.TheNeuron);
      // OK without a change still puts the cell to rest, as every OK does.
      if (*values != before)
        undo_->push(new ParametersCommand(sim_, before, *values));
      else
        sim_.ChangeParameters(*values);
    }
  });
  ShowState();
}

void MainWindow::ShowHelp() { ShowOnTop(*help_); }
void MainWindow::ShowManual() {
  QWidget* focus = QApplication::focusWidget();
  contextHelp_->ShowFor(focus ? focus : QApplication::activeWindow());
}
ManualWindow& MainWindow::manualWindow() const { return contextHelp_->Manual(); }
void MainWindow::ShowAbout() { ShowOnTop(*about_); }

}  // namespace vandrel
