// Edit > Undo and Redo: the changes of the parameters, the schedule and "Set
// initial values" made through their dialogs, named in the menu, taken back
// to exactly the values before them and made again.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>

#include "archive/simulation_files.h"
#include "gui_fixture.h"
#include "model/cell_parameters.h"
#include "modal_driver.h"

using vandrel::test::Child;
using vandrel::test::GuiFixture;
using vandrel::test::ModalDriver;

namespace {

// The cell's parameters as "initial.txt" holds them.
QByteArray InitialFile(const vandrel::TNeuron& cell, const QString& dir) {
  vandrel::WriteInitialFile(cell, QFile::encodeName(dir).toStdString() + "/", '.');
  QFile f(dir + "/initial.txt");
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  const QByteArray bytes = f.readAll();
  f.remove();
  return bytes;
}

const QKeySequence kUndo(Qt::CTRL | Qt::Key_Z);
const QKeySequence kRedo(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);

}  // namespace

class UndoTest : public GuiFixture {
  Q_OBJECT

  // Model parameters with the fields given (name, text), then OK.
  void SetParameters(const std::vector<std::pair<const char*, QString>>& fields) {
    ModalDriver d;
    d.Then("vandrel::ModelParametersDialog", [&](QWidget* dlg) {
      for (const auto& [name, text] : fields) Child<QLineEdit>(dlg, name)->setText(text);
      Child<QPushButton>(dlg, "OKBtn")->click();
    });
    Action("Modelparameters1")->trigger();
    QVERIFY(d.Done());
  }

  QString UndoText() const { return Action("Undo1")->text(); }
  QString RedoText() const { return Action("Redo1")->text(); }

 private slots:
  void nothingToUndoAtStart() {
    QVERIFY(!Action("Undo1")->isEnabled());
    QVERIFY(!Action("Redo1")->isEnabled());
    QCOMPARE(UndoText(), QStringLiteral("&Undo"));
    QCOMPARE(RedoText(), QStringLiteral("&Redo"));
    QCOMPARE(Action("Undo1")->shortcut(), kUndo);
    QCOMPARE(Action("Redo1")->shortcut(), kRedo);
  }

  // One value: named for the parameter as the model spells it. The keys
  // take it back and make it again, from any window.
  void aParameterChangeIsUndoneAndRedone() {
    const vandrel::TNeuron& cell = form->simulation().TheNeuron;
    const QByteArray before = InitialFile(cell, tmp->path());
    SetParameters({{"Treshold", "-60"}});
    QCOMPARE(cell.Treshold, -60);
    const QByteArray changed = InitialFile(cell, tmp->path());
    QVERIFY(changed.contains("Treshold=-60\r\n"));
    QVERIFY(Action("Undo1")->isEnabled());
    QCOMPARE(UndoText(), QStringLiteral("&Undo Change Treshold"));
    QVERIFY(!Action("Redo1")->isEnabled());

    form->ShowView(vandrel::ViewKind::Numerical);
    QWidget* view = Window(vandrel::ViewKind::Numerical);
    view->activateWindow();
    view->setFocus();
    QTRY_VERIFY(view->isActiveWindow());
    QTest::keySequence(QApplication::focusWidget(), kUndo);
    QCOMPARE(InitialFile(cell, tmp->path()), before);
    QVERIFY(!Action("Undo1")->isEnabled());
    QCOMPARE(RedoText(), QStringLiteral("&Redo Change Treshold"));
    QTest::keySequence(QApplication::focusWidget(), kRedo);
    QCOMPARE(InitialFile(cell, tmp->path()), changed);
    QCOMPARE(UndoText(), QStringLiteral("&Undo Change Treshold"));
  }

  // One OK that changes several values is one change, undone as a whole;
  // an OK that changes nothing is none.
  void oneDialogIsOneChange() {
    const vandrel::TNeuron& cell = form->simulation().TheNeuron;
    const QByteArray before = InitialFile(cell, tmp->path());
    SetParameters({{"Treshold", "-55"}, {"LSW", "0.35"}, {"EPSPd", "6.5"}});
    QCOMPARE(UndoText(), QStringLiteral("&Undo Change model parameters"));
    SetParameters({});
    QCOMPARE(form->undoStack().count(), 1);
    Action("Undo1")->trigger();
    QCOMPARE(InitialFile(cell, tmp->path()), before);
    QCOMPARE(cell.ExKernel, vandrel::Simulation().TheNeuron.ExKernel);  // rebuilt from EPSPd
    // Two changes are undone one by one, the latest first.
    SetParameters({{"Treshold", "-58"}});
    SetParameters({{"CRefrak", "5"}});
    QCOMPARE(UndoText(), QStringLiteral("&Undo Change CRefrak"));
    Action("Undo1")->trigger();
    QCOMPARE(cell.CRefrak, 3);
    QCOMPARE(cell.Treshold, -58);
    QCOMPARE(UndoText(), QStringLiteral("&Undo Change Treshold"));
    QCOMPARE(RedoText(), QStringLiteral("&Redo Change CRefrak"));
    // A new change drops what could have been made again.
    SetParameters({{"SleepC", "20"}});
    QVERIFY(!Action("Redo1")->isEnabled());
  }

  // "Set initial values" erased the trained memory: Undo brings it back.
  void aRestIsUndone() {
    Start("1700");
    const vandrel::TNeuron& cell = form->simulation().TheNeuron;
    const std::vector<double> trained = cell.MemVol;
    QVERIFY(trained[8] > 0);
    ModalDriver d;
    d.Click("vandrel::InitialValuesDialog", "OKBtn");
    Action("Setinitialvalues1")->trigger();
    QVERIFY(d.Done());
    QCOMPARE(cell.MemVol[8], 0.0);
    QCOMPARE(UndoText(), QStringLiteral("&Undo Set initial values"));
    Action("Undo1")->trigger();
    QCOMPARE(cell.MemVol, trained);
    Action("Redo1")->trigger();
    QCOMPARE(cell.MemVol[8], 0.0);
    // Cancel in the dialog is no change.
    ModalDriver cancel;
    cancel.Click("vandrel::InitialValuesDialog", "CancelBtn");
    Action("Setinitialvalues1")->trigger();
    QVERIFY(cancel.Done());
    QCOMPARE(form->undoStack().count(), 1);
  }

  // The schedule left by the Frequencies dialog is one change: input 7
  // muted, then undone to its three entries and its generator programmed
  // from them, as the dialog's OK programs it.
  void aScheduleChangeIsUndone() {
    vandrel::Simulation& sim = form->simulation();
    const vandrel::TFreqTab before = sim.Stim.FreqTab();
    ModalDriver d;
    d.Then("vandrel::FrequenciesDialog", [](QWidget* dlg) {
      auto* table = Child<QTreeWidget>(dlg, "ListView1");
      table->setFocus();
      table->setCurrentIndex(table->indexFromItem(table->topLevelItem(6), 1));  // its Mute
      QTest::keyClick(table, Qt::Key_Space);
      Child<QPushButton>(dlg, "Button1")->click();
    });
    Action("Setfrequency1")->trigger();
    QVERIFY(d.Done());
    QCOMPARE(sim.Stim.FreqTab()[6], (vandrel::TFreqRow{{0, 0, 0}}));
    QCOMPARE(sim.Stim.ExtGens()[6].Interval, 0);
    QCOMPARE(UndoText(), QStringLiteral("&Undo Change frequencies of input 7"));
    Action("Undo1")->trigger();
    QCOMPARE(sim.Stim.FreqTab(), before);
    QCOMPARE(sim.Stim.ExtGens()[6].Interval, 2000 / 25);
    Action("Redo1")->trigger();
    QCOMPARE(sim.Stim.FreqTab()[6], (vandrel::TFreqRow{{0, 0, 0}}));
    QCOMPARE(sim.Stim.ExtGens()[6].Interval, 0);
    // OK without a change, and Cancel, are no change to undo.
    ModalDriver again;
    again.Click("vandrel::FrequenciesDialog", "Button1");
    again.Click("vandrel::FrequenciesDialog", "Button2");
    Action("Setfrequency1")->trigger();
    Action("Setfrequency1")->trigger();
    QVERIFY(again.Done());
    QCOMPARE(form->undoStack().count(), 1);
  }

  // A new simulation begins a new history.
  void aNewSimulationForgetsTheHistory() {
    SetParameters({{"Treshold", "-60"}});
    QVERIFY(Action("Undo1")->isEnabled());
    Action("New1")->trigger();
    QVERIFY(!Action("Undo1")->isEnabled());
    QCOMPARE(form->simulation().TheNeuron.Treshold, -60);  // New keeps the parameters
  }

  // An undo is a change like any other: the work is unsaved after it.
  void anUndoAfterASaveIsUnsaved() {
    SetParameters({{"Treshold", "-60"}});
    QVERIFY(SavedAsNewDatabase(tmp->filePath("db")));
    QVERIFY(!form->simulation().Unsaved());
    Action("Undo1")->trigger();
    QVERIFY(form->simulation().SetupUnsaved());
    Action("Redo1")->trigger();
    QVERIFY(form->simulation().SetupUnsaved());
  }
};

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
