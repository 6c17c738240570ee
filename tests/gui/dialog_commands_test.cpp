// The main window's dialog commands reached through its menu, also in the
// middle of a run.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "gui/dialogs/frequencies_dialog.h"
#include "gui/dialogs/initial_values_dialog.h"
#include "gui/dialogs/save_dialog.h"
#include "gui_fixture.h"
#include "modal_driver.h"

using vandrel::test::Child;
using vandrel::test::GuiFixture;
using vandrel::test::ModalDriver;

class DialogCommandsTest : public GuiFixture {
  Q_OBJECT

 private slots:
  void frequenciesOkReprogramsEveryGeneratorDuringARun() {
    ModalDriver d;
    int rows = 0;
    d.Then("vandrel::FrequenciesDialog", [&](QWidget* w) {
      rows = Child<QTreeWidget>(w, "ListView1")->topLevelItemCount();
      Child<QPushButton>(w, "Button1")->click();
    });
    auto& stim = form->simulation().Stim;
    vandrel::TExtGen at900{};
    At(900, [&] {
      // Step 800 switched input 7 to 100 Hz anchored at 160; OK anchors every
      // input at step 0 again from entry 0 of its row.
      QCOMPARE(stim.ExtGens()[6].Interval, 20);
      Action("Setfrequency1")->trigger();
      at900 = stim.ExtGens()[6];
    });
    Start("1000");
    QVERIFY(d.Done());
    QCOMPARE(rows, 16);
    QCOMPARE(at900.Interval, 80);
    QCOMPARE(at900.Anchor, 0);
    QCOMPARE(Run().CurrentStep(), 1000);
    QVERIFY(messages.isEmpty());
  }

  void initialValuesOkRestsTheCellBetweenTwoSteps() {
    ModalDriver d;
    d.Click("vandrel::InitialValuesDialog", "OKBtn");
    auto& cell = form->simulation().TheNeuron;
    double memAtOk = -1;
    std::size_t spikesBefore = 0, spikesAfter = 0;
    At(1200, [&] {
      QVERIFY(cell.MemVol[7] > 0);
      spikesBefore = cell.SpikeTimes.size();
      Action("Setinitialvalues1")->trigger();
      memAtOk = cell.MemVol[7];
      spikesAfter = cell.SpikeTimes.size();
    });
    Start("1300");
    QVERIFY(d.Done());
    QCOMPARE(memAtOk, 0.0);
    QCOMPARE(spikesAfter, spikesBefore);
    QCOMPARE(Run().CurrentStep(), 1300);
    QVERIFY(!form->findChild<vandrel::InitialValuesDialog*>());
  }

  // A command arriving while its dialog is open (a click queued before the
  // dialog opened, delivered by the dialog's own event loop) does nothing:
  // the open dialog stays the only one, and the command works again after.
  void oneDialogOfAKindAtATime_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("dialogClass");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("Frequencies") << "Setfrequency1" << "vandrel::FrequenciesDialog" << "Button2";
    QTest::newRow("Set initial values") << "Setinitialvalues1" << "vandrel::InitialValuesDialog"
                                        << "CancelBtn";
    QTest::newRow("Save as a new database") << "Savetodatabase1" << "vandrel::SaveDialog"
                                            << "BitBtn3";
  }
  void oneDialogOfAKindAtATime() {
    QFETCH(QString, item);
    QFETCH(QString, dialogClass);
    QFETCH(QString, cancel);
    const QByteArray cls = dialogClass.toLatin1(), cancelName = cancel.toLatin1();
    QAction* action = Action(item.toLatin1().constData());
    DialogsShown shown(cls.constData());
    ModalDriver d(3000);
    d.Then(cls.constData(), [&](QWidget* w) {
      action->trigger();
      Child<QPushButton>(w, cancelName.constData())->click();
    });
    action->trigger();
    QVERIFY(d.Done());
    QCOMPARE(shown.count, 1);

    ModalDriver again(3000);
    again.Click(cls.constData(), cancelName.constData());
    action->trigger();
    QVERIFY(again.Done());
    QCOMPARE(shown.count, 2);
    QVERIFY(!form->findChild<QDialog*>());
    QVERIFY(messages.isEmpty());
  }

 private:
  // Counts the dialogs of a class shown while it exists.
  struct DialogsShown : QObject {
    explicit DialogsShown(const char* className) : className(className) {
      qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Show && o->inherits(className)) ++count;
      return false;
    }
    const char* className;
    int count = 0;
  };
};

QTEST_MAIN(DialogCommandsTest)
#include "dialog_commands_test.moc"
