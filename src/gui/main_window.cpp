#include "gui/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "gui/about_window.h"
#include "gui/application.h"
#include "gui/dialogs/dialog_commands.h"
#include "gui/help_window.h"
#include "platform/error.h"
#include "platform/number_format.h"

namespace vandrel {

std::int32_t ParseSteps(const std::string& text) {
  if (const auto value = ParseWholeNumber(text)) return *value;
  throw Error("'" + text + "' is not a valid integer value");
}

namespace {

// The help and About windows live for the whole program: showing one again
// brings it to the front.
void ShowOnTop(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Vandrel demo"));
  BuildControls();
  BuildMenu();
  setFixedSize(370, 175);

  run_.AfterStep = [this](std::int32_t shown) { AfterStep(shown); };
  run_.StateChanged = [this] {
    startStop_->setText(run_.Running() ? QStringLiteral("Stop") : QStringLiteral("Start"));
    ShowState();
  };
  clock_.start();

  help_ = std::make_unique<TForm4>();
  about_ = std::make_unique<TForm5>();
  InstallDialogCommands(*this);
}

TForm1::~TForm1() {
  // The views release their view objects, which live in sim_.
  run_.AfterStep = nullptr;
  run_.StateChanged = nullptr;
  delete numerical_.data();
  delete linear_.data();
  delete phase_.data();
  delete model_.data();
}

void TForm1::BuildControls() {
  auto* client = new QWidget(this);
  setCentralWidget(client);

  groupBox2_ = new QGroupBox(QStringLiteral("Run"), client);
  groupBox2_->setObjectName(QStringLiteral("GroupBox2"));
  groupBox2_->setGeometry(2, 0, 181, 121);
  labeledEdit1_ = new QLineEdit(QStringLiteral("100"), groupBox2_);
  labeledEdit1_->setObjectName(QStringLiteral("LabeledEdit1"));
  labeledEdit1_->setGeometry(16, 40, 121, 21);
  stepsLabel_ = new QLabel(QStringLiteral("Steps:"), groupBox2_);
  stepsLabel_->setObjectName(QStringLiteral("LabeledEdit1Label"));
  stepsLabel_->setGeometry(16, 22, 121, 16);
  stepsLabel_->setBuddy(labeledEdit1_);
  startStop_ = new QPushButton(QStringLiteral("Start"), groupBox2_);
  startStop_->setObjectName(QStringLiteral("StartStop"));
  startStop_->setGeometry(16, 80, 70, 25);
  step_ = new QPushButton(QStringLiteral("Step"), groupBox2_);
  step_->setObjectName(QStringLiteral("step"));
  step_->setGeometry(88, 80, 70, 25);
  connect(startStop_, &QPushButton::clicked, this, &TForm1::StartStopClick);
  connect(step_, &QPushButton::clicked, this, &TForm1::stepClick);

  groupBox1_ = new QGroupBox(QStringLiteral("Information"), client);
  groupBox1_->setObjectName(QStringLiteral("GroupBox1"));
  groupBox1_->setGeometry(184, 0, 177, 121);
  auto label = [&](const char* name, const QString& text, int x, int y, int w, int h) {
    auto* l = new QLabel(text, groupBox1_);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(x, y, w, h);
    return l;
  };
  label("Label1", QStringLiteral("Excitation inputs:"), 9, 24, 94, 16);
  ein_ = label("ein", QString::number(sim_.TheNeuron.NE), 104, 24, 60, 16);
  label("Label2", QStringLiteral("Inhibition inputs:"), 9, 48, 94, 16);
  inin_ = label("inin", QString::number(sim_.TheNeuron.NI), 104, 48, 60, 16);
  // The numbers stand at a fixed place right after their labels; a small
  // indent keeps a wide desktop font from running label and number together.
  ein_->setIndent(4);
  inin_->setIndent(4);
  label("StaticText1", QStringLiteral("Current step:"), 8, 72, 72, 17);
  currStep_ = label("currStep", QStringLiteral("0"), 80, 72, 94, 22);
  currStep_->setIndent(4);
  QFont big = currStep_->font();
  big.setBold(true);
  big.setPixelSize(QFontInfo(currStep_->font()).pixelSize() * 3 / 2);
  currStep_->setFont(big);
}

QAction* TForm1::AddItem(QMenu* menu, const char* name, const char* caption, bool enabled) {
  QAction* a = menu->addAction(QString::fromLatin1(caption));
  a->setObjectName(QString::fromLatin1(name));
  a->setEnabled(enabled);
  return a;
}

void TForm1::BuildMenu() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));
  // The program is its own one window; a global (native) menu bar would
  // leave the fixed-size window without its menu.
  bar->setNativeMenuBar(false);

  QMenu* file = bar->addMenu(QStringLiteral("&Simulation"));
  file->setObjectName(QStringLiteral("File1"));
  connect(AddItem(file, "New1", "&New", true), &QAction::triggered, this, &TForm1::New1Click);
  save1_ = AddItem(file, "Save1", "&Save", false);
  savetodatabase1_ = AddItem(file, "Savetodatabase1", "&Save as a new database", false);
  connect(AddItem(file, "Exit1", "&Exit", true), &QAction::triggered, this, &TForm1::Exit1Click);

  QMenu* view = bar->addMenu(QStringLiteral("&View"));
  view->setObjectName(QStringLiteral("View1"));
  connect(AddItem(view, "Numericalvalues1", "Numerical values", true), &QAction::triggered,
          this, &TForm1::Numericalvalues1Click);
  connect(AddItem(view, "Linearchart1", "Linear chart", true), &QAction::triggered, this,
          &TForm1::Linearchart1Click);
  connect(AddItem(view, "Phasechart1", "Phase chart", true), &QAction::triggered, this,
          &TForm1::Phasechart1Click);
  connect(AddItem(view, "Neuronmodel1", "Neuron model", true), &QAction::triggered, this,
          &TForm1::Neuronmodel1Click);

  QMenu* options = bar->addMenu(QStringLiteral("&Options"));
  options->setObjectName(QStringLiteral("Options1"));
  setfrequency1_ = AddItem(options, "Setfrequency1", "Frequencies", true);
  setinitialvalues1_ = AddItem(options, "Setinitialvalues1", "Set initial values", true);

  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("Help1"));
  connect(AddItem(help, "Howto1", "How to ...", true), &QAction::triggered, this,
          &TForm1::Howto1Click);
  connect(AddItem(help, "About1", "About", true), &QAction::triggered, this,
          &TForm1::About1Click);
}

void TForm1::AfterStep(std::int32_t shown) {
  shownStep_ = shown;
  if (clock_.elapsed() >= nextFrameMs_) ShowState();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // A nested Step restores the stop request it found; an ending program
  // must stop every loop on the stack.
  if (ending_ && !run_.StopRequested()) run_.Stop();
}

void TForm1::ShowState() {
  nextFrameMs_ = clock_.elapsed() + kFrameMs;
  currStep_->setText(QString::number(shownStep_));
  save1_->setEnabled(sim_.Save.SaveEnabled);
  if (numerical_) numerical_->ShowState();
  if (linear_) linear_->ShowState();
  if (phase_) phase_->ShowState();
  if (model_) model_->ShowState();
}

void TForm1::StartStopClick() {
  if (ending_) return;
  Guarded([&] {
    // The button reads "Stop" while a run goes on.
    if (run_.Running())
      run_.Stop();
    else
      run_.Start(ParseSteps(labeledEdit1_->text().toStdString()));
  });
  ShowState();
}

void TForm1::stepClick() {
  if (ending_) return;
  Guarded([&] { run_.Step(); });
  ShowState();
}

void TForm1::New1Click() {
  if (ending_) return;
  Guarded([&] {
    run_.New();
    shownStep_ = 0;
    ein_->setText(QString::number(sim_.TheNeuron.NE));
    inin_->setText(QString::number(sim_.TheNeuron.NI));
    labeledEdit1_->setText(QStringLiteral("100"));
  });
  ShowState();
}

void TForm1::Exit1Click() { close(); }

void TForm1::closeEvent(QCloseEvent* event) {
  EndProgram();
  event->accept();
}

void TForm1::EndProgram() {
  // A run in progress ends after its current step (AfterStep keeps the stop
  // request up); the program then leaves its event loop instead of going on
  // invisibly until the run's end step.
  ending_ = true;
  run_.Stop();
  CloseViews();
  help_->close();
  about_->close();
  QCoreApplication::quit();
}

void TForm1::CloseViews() {
  if (numerical_) numerical_->close();
  if (linear_) linear_->close();
  if (phase_) phase_->close();
  if (model_) model_->close();
}

template <class View>
void TForm1::OpenView(QPointer<View>& slot) {
  if (ending_) return;
  Guarded([&] {
    if (!slot) {
      auto* view = new View(sim_);
      slot = view;
      // Reopening before Qt deletes a closed window must create a new one.
      connect(view, &ViewWindow::Released, this, [&slot, view] {
        if (slot.data() == view) slot = nullptr;
      });
    }
    slot->Present();
  });
}

void TForm1::Numericalvalues1Click() { OpenView(numerical_); }
void TForm1::Linearchart1Click() { OpenView(linear_); }
void TForm1::Phasechart1Click() { OpenView(phase_); }
void TForm1::Neuronmodel1Click() { OpenView(model_); }

void TForm1::Howto1Click() { ShowOnTop(*help_); }
void TForm1::About1Click() { ShowOnTop(*about_); }

}  // namespace vandrel
