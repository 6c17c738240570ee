// "Open simulation..." through the main window's menu, and the folder
// chooser beside the save dialog's path.
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <filesystem>

#include "app/save_commands.h"
#include "archive/database_dir.h"
#include "gui_fixture.h"
#include "model/cell_parameters.h"
#include "modal_driver.h"
#include "test_support.h"

using vandrel::test::AnswerSaveChanges;
using vandrel::test::Child;
using vandrel::test::GuiFixture;
using vandrel::test::ModalDriver;

namespace {

// Answers the folder chooser with dir, or cancels it when dir is empty; the
// folder it started in is kept in *start.
void ChooseFolder(ModalDriver& d, const QString& dir, QString* start = nullptr) {
  d.Then("QFileDialog", [dir, start](QWidget* w) {
    auto* dlg = static_cast<QFileDialog*>(w);
    if (start) *start = dlg->directory().absolutePath();
    if (dir.isEmpty()) {
      dlg->reject();
      return;
    }
    dlg->setDirectory(dir);
    static_cast<QDialog*>(dlg)->accept();
  });
}

}  // namespace

class OpenSimulationTest : public GuiFixture {
  Q_OBJECT

  // A simulation saved by the program's own commands, with a custom
  // schedule, custom parameters and a description of two lines.
  std::string SavedSimulation() {
    vandrel::Simulation saved;
    saved.Stim.SetRow(6, {{0, 0, 0}});  // input 7 silent
    vandrel::ParameterValues v = vandrel::DefaultParameterValues();
    v[4] = 0.45;  // LSW
    v[0] = -52;   // Treshold
    vandrel::ApplyParameterValues(saved.TheNeuron, v);
    vandrel::RunControl(saved).Start(300);
    return vandrel::SaveAsNewDatabase(saved, tmp->path().toStdString() + "/db",
                                      "Input 7 silent\nfor comparison", false);
  }

 private slots:
  void openStartsANewSimulationFromTheSavedOne() {
    const std::string dir = SavedSimulation();
    Start("250");
    Action("Savetodatabase1")->setEnabled(true);
    form->simulation().Save.SaveEnabled = true;
    ModalDriver d;
    QString start, caption;
    AnswerSaveChanges(d, QMessageBox::Discard);
    ChooseFolder(d, QString::fromStdString(dir), &start);
    Action("Opensimulation1")->trigger();
    QVERIFY(d.Done());
    QVERIFY(messages.isEmpty());

    // As New leaves it, with the saved schedule and parameters.
    QVERIFY(Run().Fresh());
    QCOMPARE(Run().CurrentStep(), 0);
    QCOMPARE(CurrStep()->text(), QStringLiteral("0"));
    QCOMPARE(Steps()->text(), QStringLiteral("250"));  // the user's, kept
    QVERIFY(!Action("Save1")->isEnabled());
    vandrel::Simulation& sim = form->simulation();
    QVERIFY(sim.TheNeuron.SpikeTimes.empty());
    QCOMPARE(sim.TheNeuron.LSW, 0.45);
    QCOMPARE(sim.TheNeuron.Treshold, -52);
    QCOMPARE(sim.Stim.FreqTab()[6].size(), std::size_t{1});
    QCOMPARE(sim.Stim.FreqTab()[6][0].Freq, 0);
    // The description is shown under the group boxes.
    auto* opened = Find<QLabel>("OpenedSimulation");
    QCOMPARE(opened->text(), QStringLiteral("Input 7 silent"));
    QVERIFY(opened->toolTip().contains("for comparison"));
    // The chooser started in the database's base directory, or the nearest
    // folder above it that exists.
    QString base = QString::fromStdString(vandrel::DefaultBaseDir());
    while (!QDir(base).exists()) base = QFileInfo(base).absolutePath();
    QCOMPARE(start, QDir(base).absolutePath());
    // The run goes as the saved one would.
    Start("300");
    QCOMPARE(Run().CurrentStep(), 300);
  }

  void aFaultyOrCancelledOpenChangesNothing() {
    const std::string dir = SavedSimulation();
    std::filesystem::remove(dir + "initial.txt");
    Start("250");
    ModalDriver d;
    // The run is unsaved each time: asked before each chooser.
    AnswerSaveChanges(d, QMessageBox::Discard);
    ChooseFolder(d, QString::fromStdString(dir));
    AnswerSaveChanges(d, QMessageBox::Discard);
    ChooseFolder(d, {});
    Action("Opensimulation1")->trigger();
    Action("Opensimulation1")->trigger();
    QVERIFY(d.Done());
    QCOMPARE(messages, QStringList{QString::fromStdString(dir) + "initial.txt: the file cannot be read"});
    QCOMPARE(Run().CurrentStep(), 250);
    QCOMPARE(form->simulation().TheNeuron.LSW, 0.2);
    QCOMPARE(form->simulation().Stim.FreqTab()[6].size(), std::size_t{3});
    QVERIFY(Find<QLabel>("OpenedSimulation")->text().isEmpty());
  }

  // A saved file that is a FIFO froze the program in its read; it is refused
  // by name, in one message, and the program goes on as before.
  void aSavedFileThatIsAFifoIsRefusedByName() {
    const std::string dir = SavedSimulation();
    std::filesystem::remove(dir + "frequencies.txt");
    QVERIFY(vandrel::test::MakeSpecialFile(vandrel::test::SpecialFile::Fifo, dir + "frequencies.txt"));
    Start("250");
    ModalDriver d;
    AnswerSaveChanges(d, QMessageBox::Discard);
    ChooseFolder(d, QString::fromStdString(dir));
    Action("Opensimulation1")->trigger();
    QVERIFY(d.Done());
    QCOMPARE(messages,
             QStringList{QString::fromStdString(dir) + "frequencies.txt is not a regular file"});
    QCOMPARE(Run().CurrentStep(), 250);
    QCOMPARE(form->simulation().Stim.FreqTab()[6].size(), std::size_t{3});
  }

  // The "..." button beside the path chooses the base directory.
  void theSaveDialogsFolderButtonFillsThePath() {
    const QString chosen = tmp->path() + "/chosen";
    QDir().mkpath(chosen);
    ModalDriver d;
    QString start, path;
    QRect button, pathBox;
    d.Then("vandrel::SaveDialog", [&](QWidget* dlg) {
      auto* browse = Child<QPushButton>(dlg, "BrowseBtn");
      button = browse->geometry();
      pathBox = Child<QLineEdit>(dlg, "path")->geometry();
      Child<QLineEdit>(dlg, "path")->setText(tmp->path());
      browse->click();
    });
    ChooseFolder(d, chosen, &start);
    d.Then("vandrel::SaveDialog", [&](QWidget* dlg) {
      path = Child<QLineEdit>(dlg, "path")->text();
      Child<QPushButton>(dlg, "BitBtn2")->click();
    });
    d.Message();
    Action("Savetodatabase1")->trigger();
    QVERIFY(d.Done());
    QCOMPARE(start, QDir(tmp->path()).absolutePath());
    QCOMPARE(path, chosen);
    // Beside the path, at its right, on the same line.
    QVERIFY(pathBox.right() < button.left());
    QVERIFY(button.top() <= pathBox.bottom() && pathBox.top() <= button.bottom());
    QCOMPARE(QDir(chosen).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
  }
};

QTEST_MAIN(OpenSimulationTest)
#include "open_simulation_test.moc"
