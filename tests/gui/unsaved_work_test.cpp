// Nothing lost by a click: "Save changes?" before New, Open simulation, an
// experiment, Exit and closing the window drop an unsaved run, and the copy
// of an unsaved simulation kept on disk, offered again after a kill.
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <filesystem>

#include "app/unsaved_copy.h"
#include "gui/edit_commands.h"
#include "gui/program_settings.h"
#include "gui_fixture.h"
#include "model/cell_parameters.h"
#include "modal_driver.h"

using vandrel::test::AnswerSaveChanges;
using vandrel::test::FillAndSave;
using vandrel::test::GuiFixture;
using vandrel::test::ModalDriver;

Q_DECLARE_METATYPE(QMessageBox::StandardButton)

namespace {

std::size_t Index(const char* name) {
  return static_cast<std::size_t>(vandrel::EditableParameterIndex(name));
}

std::string CopyFolder() { return QFile::encodeName(vandrel::UnsavedCopyFolder()).toStdString(); }

QStringList Saves(const QString& base) {
  return QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

}  // namespace

class UnsavedWorkTest : public GuiFixture {
  Q_OBJECT

  // Changes Treshold as a user would through Model parameters: one command.
  void ChangeTreshold(std::int32_t value) {
    vandrel::Simulation& sim = form->simulation();
    vandrel::ParameterValues v = vandrel::ParameterValuesOf(sim.TheNeuron);
    v[Index("Treshold")] = value;
    form->undoStack().push(
        new vandrel::ParametersCommand(sim, vandrel::ParameterValuesOf(sim.TheNeuron), v));
  }

  // Triggers the command of the row: "New", "Open", "Experiment", "Exit",
  // "Close".
  void Trigger(const QString& command) {
    if (command == "New") Action("New1")->trigger();
    if (command == "Open") Action("Opensimulation1")->trigger();
    if (command == "Experiment") Action("Experiment_cooperativity")->trigger();
    if (command == "Exit") Action("Exit1")->trigger();
    if (command == "Close") form->close();
  }

 private slots:
  void theQuestionOffersSaveDiscardAndCancel() {
    Start("10");
    ModalDriver d;
    QString title, text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    d.Then("QMessageBox", [&](QWidget* w) {
      auto* box = static_cast<QMessageBox*>(w);
      title = box->windowTitle();
      text = box->text();
      buttons = box->standardButtons();
      defaultButton = box->standardButton(box->defaultButton());
      box->button(QMessageBox::Cancel)->click();
    });
    Action("New1")->trigger();
    QVERIFY(d.Done());
    QCOMPARE(title, QStringLiteral("Vandrel demo"));
    QCOMPARE(text, QStringLiteral("Save changes?"));
    QCOMPARE(buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    QCOMPARE(defaultButton, QMessageBox::Save);
  }

  // Each command that drops an unsaved run × each answer: Cancel changes
  // nothing; Discard goes on; Save saves through "Save as a new database"
  // (no save was made before) and then goes on.
  void eachCommandAsksFirst_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    for (const char* command : {"New", "Open", "Experiment", "Exit", "Close"}) {
      for (const auto& [name, answer] :
           {std::pair{"Save", QMessageBox::Save}, std::pair{"Discard", QMessageBox::Discard},
            std::pair{"Cancel", QMessageBox::Cancel}})
        QTest::addRow("%s, %s", command, name) << QString::fromLatin1(command) << answer;
    }
  }
  void eachCommandAsksFirst() {
    QFETCH(QString, command);
    QFETCH(QMessageBox::StandardButton, answer);
    Start("120");
    const QString db = tmp->filePath("db");
    ModalDriver d;
    AnswerSaveChanges(d, answer);
    if (answer == QMessageBox::Save) {
      FillAndSave(d, db, "kept before leaving");
      d.Message();
    }
    bool chooserShown = false;
    if (command == "Open" && answer != QMessageBox::Cancel)
      d.Then("QFileDialog", [&](QWidget* w) {
        chooserShown = true;
        static_cast<QDialog*>(w)->reject();
      });
    Trigger(command);
    QVERIFY(d.Done());
    QVERIFY(messages.isEmpty());

    const bool goesOn = answer != QMessageBox::Cancel;
    QCOMPARE(Saves(db).size(), answer == QMessageBox::Save ? 1 : 0);
    if (command == "New") QCOMPARE(Run().CurrentStep(), goesOn ? 0 : 120);
    if (command == "Open") {
      QCOMPARE(chooserShown, goesOn);
      QCOMPARE(Run().CurrentStep(), 120);  // the chooser was cancelled
    }
    if (command == "Experiment") {
      QCOMPARE(Run().CurrentStep(), goesOn ? 0 : 120);
      QCOMPARE(Find<QLabel>("OpenedSimulation")->text(),
               goesOn ? QStringLiteral("Cooperativity") : QString());
    }
    if (command == "Exit" || command == "Close") {
      QCOMPARE(form->Ending(), goesOn);
      QCOMPARE(form->isVisible(), !goesOn);
      if (!goesOn) QVERIFY(form->simulation().Unsaved());
    }
  }

  // A save that was cancelled or failed keeps the run: the command does
  // not go on, and asks again the next time.
  void aSaveCancelledOrFailedStopsTheCommand_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("saveFails");
    for (const char* command : {"New", "Exit"}) {
      QTest::addRow("%s, save dialog cancelled", command) << QString::fromLatin1(command) << false;
      QTest::addRow("%s, save failed", command) << QString::fromLatin1(command) << true;
    }
  }
  void aSaveCancelledOrFailedStopsTheCommand() {
    QFETCH(QString, command);
    QFETCH(bool, saveFails);
    Start("80");
    vandrel::SaveState& save = form->simulation().Save;
    if (saveFails) {
      // "&Save" into a simulation directory that is gone with its database.
      save.SaveEnabled = true;
      save.DatabaseDir = tmp->filePath("gone/simulation_x/").toStdString();
    }
    ModalDriver d;
    AnswerSaveChanges(d, QMessageBox::Save);
    if (!saveFails) d.Click("vandrel::SaveDialog", "BitBtn3");
    Trigger(command);
    QVERIFY(d.Done());
    QCOMPARE(messages.size(), saveFails ? 1 : 0);
    QCOMPARE(Run().CurrentStep(), 80);
    QVERIFY(!form->Ending());
    QVERIFY(form->isVisible());
    QVERIFY(form->simulation().RunUnsaved());
    QVERIFY(TriggerDiscarding("New1"));
  }

  // Nothing unsaved, nothing asked; New asks only for a run, the others for
  // the setup as well.
  void askedOnlyWhenSomethingWouldBeLost_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("newAsks");
    QTest::addColumn<bool>("exitAsks");
    QTest::newRow("program start") << "start" << false << false;
    QTest::newRow("a run saved") << "saved" << false << false;
    QTest::newRow("a step after the save") << "step after save" << true << true;
    QTest::newRow("a run dropped by New") << "new" << false << false;
    QTest::newRow("a parameter changed, nothing run") << "parameter" << false << true;
    // The undone parameter puts the run's cell to rest as every change of
    // the parameters does: the run changed.
    QTest::newRow("a change undone after the save") << "undone" << true << true;
  }
  void askedOnlyWhenSomethingWouldBeLost() {
    QFETCH(QString, before);
    QFETCH(bool, newAsks);
    QFETCH(bool, exitAsks);
    if (before == "saved" || before == "step after save" || before == "undone") {
      if (before == "undone") ChangeTreshold(-60);
      Start("50");
      QVERIFY(SavedAsNewDatabase(tmp->filePath("db")));
      if (before == "step after save") StepButton()->click();
      if (before == "undone") Action("Undo1")->trigger();
    }
    if (before == "new") {
      Start("50");
      QVERIFY(TriggerDiscarding("New1"));
    }
    if (before == "parameter") ChangeTreshold(-60);
    // Asked by New: answered Cancel, so that Exit finds the same state.
    {
      ModalDriver d;
      AnswerSaveChanges(d, QMessageBox::Cancel);
      Action("New1")->trigger();
      QCOMPARE(d.Done(), newAsks);
    }
    ModalDriver d;
    AnswerSaveChanges(d, QMessageBox::Discard);
    Action("Exit1")->trigger();
    QCOMPARE(d.Done(), exitAsks);
    QVERIFY(form->Ending());
  }

  // Exit during a run asks with the run held; Cancel lets it go on to its
  // end, every step taken once.
  void aCancelledExitDuringARunLetsItGoOn() {
    ModalDriver d;
    AnswerSaveChanges(d, QMessageBox::Cancel);
    At(100, [&] { PostTrigger(Action("Exit1")); });
    Start("300");
    QVERIFY(d.Done());
    QVERIFY(!form->Ending());
    QCOMPARE(Run().CurrentStep(), 300);
    QCOMPARE(seen, vandrel::test::Shown(0, 300));
  }

  // A second command while the question is asked (a key pressed twice)
  // asks no second time and does not go on by itself.
  void oneQuestionAtATime() {
    Start("30");
    ModalDriver d;
    int boxes = 0;
    d.Then("QMessageBox", [&](QWidget* w) {
      ++boxes;
      Action("New1")->trigger();  // handled inside the first question
      static_cast<QMessageBox*>(w)->button(QMessageBox::Cancel)->click();
    });
    Action("Exit1")->trigger();
    QVERIFY(d.Done());
    QCOMPARE(boxes, 1);
    QCOMPARE(Run().CurrentStep(), 30);
    QVERIFY(!form->Ending());
  }

  // The copy on disk follows the setup while it is unsaved and is gone once
  // the work is saved or discarded.
  void theUnsavedCopyFollowsTheWork() {
    const std::string folder = CopyFolder();
    QVERIFY(QString::fromStdString(folder).startsWith(settings->path()));
    QVERIFY(!vandrel::HasUnsavedCopy(folder));
    ChangeTreshold(-60);
    QVERIFY(vandrel::HasUnsavedCopy(folder));
    QCOMPARE(vandrel::ReadUnsavedCopy(folder, form->simulation().TheNeuron)->Parameters[Index("Treshold")],
             -60.0);
    ChangeTreshold(-58);
    QCOMPARE(vandrel::ReadUnsavedCopy(folder, form->simulation().TheNeuron)->Parameters[Index("Treshold")],
             -58.0);
    // Saved: nothing to recover.
    QVERIFY(SavedAsNewDatabase(tmp->filePath("db"), "my lesson"));
    QVERIFY(!vandrel::HasUnsavedCopy(folder));
    // A run after the save is unsaved work again; its copy carries the
    // description of the save.
    Start("20");
    QCOMPARE(vandrel::ReadUnsavedCopy(folder, form->simulation().TheNeuron)->Description,
             std::string("my lesson"));
    // New drops the run (discarded), and the setup is saved: no copy.
    QVERIFY(TriggerDiscarding("New1"));
    QVERIFY(!vandrel::HasUnsavedCopy(folder));
    // Exit with Discard: gone.
    ChangeTreshold(-55);
    QVERIFY(vandrel::HasUnsavedCopy(folder));
    QVERIFY(TriggerDiscarding("Exit1"));
    QVERIFY(!vandrel::HasUnsavedCopy(folder));
  }

  // After a kill (the window gone without Exit), the next start offers the
  // copy: recovered, the simulation is as it was and still unsaved; declined,
  // the copy is gone and the defaults stay.
  void recoveryAfterAKill_data() {
    QTest::addColumn<bool>("recover");
    QTest::newRow("recovered") << true;
    QTest::newRow("declined") << false;
  }
  void recoveryAfterAKill() {
    QFETCH(bool, recover);
    const std::string folder = CopyFolder();
    ChangeTreshold(-61);
    vandrel::TFreqTab tab = form->simulation().Stim.FreqTab();
    tab[6] = {{0, 0, 0}};
    form->undoStack().push(
        new vandrel::ScheduleCommand(form->simulation(), form->simulation().Stim.FreqTab(), tab, false));
    Start("40");
    form.reset();  // killed: no Exit, no question
    QVERIFY(vandrel::HasUnsavedCopy(folder));

    ModalDriver d;
    QString text;
    d.Then("QMessageBox", [&](QWidget* w) {
      text = static_cast<QMessageBox*>(w)->text();
      if (w->objectName() != QLatin1String("RecoveryBox")) return;
      vandrel::test::Child<QPushButton>(w, recover ? "RecoverButton" : "DiscardButton")->click();
    });
    form = std::make_unique<vandrel::MainWindow>();
    form->show();
    QTRY_VERIFY(d.Done());
    QCOMPARE(text, QStringLiteral("The last simulation was not saved when Vandrel ended. Recover it?"));
    QVERIFY(form->KeepsUnsavedCopy());
    vandrel::Simulation& sim = form->simulation();
    QCOMPARE(sim.TheNeuron.Treshold, recover ? -61 : -50);
    QCOMPARE(sim.Stim.FreqTab()[6].size(), recover ? std::size_t{1} : std::size_t{3});
    QVERIFY(Run().Fresh());
    QCOMPARE(vandrel::HasUnsavedCopy(folder), recover);
    QCOMPARE(sim.Unsaved(), recover);
    if (recover)
      QCOMPARE(Find<QLabel>("OpenedSimulation")->text(), QStringLiteral("Recovered simulation"));
    // Recovered work is asked about before it is dropped.
    ModalDriver exit;
    AnswerSaveChanges(exit, QMessageBox::Discard);
    Action("Exit1")->trigger();
    QCOMPARE(exit.Done(), recover);
    QVERIFY(!vandrel::HasUnsavedCopy(folder));
  }

  // A copy that cannot be read is said and removed; nothing is offered.
  void anUnreadableCopyIsToldAndRemoved() {
    const std::string folder = CopyFolder();
    form.reset();
    std::filesystem::create_directories(folder + "/simulation");
    QVERIFY(vandrel::HasUnsavedCopy(folder));
    form = std::make_unique<vandrel::MainWindow>();
    form->show();
    QTRY_VERIFY(!vandrel::HasUnsavedCopy(folder));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith("The unsaved simulation left by the last start cannot be read: "),
             qPrintable(messages[0]));
    QCOMPARE(form->simulation().TheNeuron.Treshold, -50);
  }

  // A second program running beside the first neither offers nor touches
  // the first one's copy.
  void theFirstProgramKeepsTheCopy() {
    const std::string folder = CopyFolder();
    ChangeTreshold(-62);
    QVERIFY(form->KeepsUnsavedCopy());
    vandrel::MainWindow second;
    second.show();
    QTest::qWait(50);
    QVERIFY(!second.KeepsUnsavedCopy());
    second.simulation().MarkKept();
    second.close();
    QCOMPARE(vandrel::ReadUnsavedCopy(folder, form->simulation().TheNeuron)->Parameters[Index("Treshold")],
             -62.0);
  }
};

QTEST_MAIN(UnsavedWorkTest)
#include "unsaved_work_test.moc"
