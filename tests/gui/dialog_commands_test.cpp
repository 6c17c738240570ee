// The main window's dialog commands reached through its menu, also in the
// middle of a run.
#include <QAction>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "gui/dialogs/config_dialog.h"
#include "gui/dialogs/const_dialog.h"
#include "gui_fixture.h"
#include "modal_driver.h"

using vandrel::test::GuiFixture;
using vandrel::test::ModalDriver;

class DialogCommandsTest : public GuiFixture {
  Q_OBJECT

 private slots:
  void frequenciesOkReprogramsEveryGeneratorDuringARun() {
    ModalDriver d;
    int rows = 0;
    d.Then("vandrel::TConfigDlg", [&](QWidget* w) {
      rows = static_cast<vandrel::TConfigDlg*>(w)->ListView1->rowCount();
      static_cast<vandrel::TConfigDlg*>(w)->Button1->click();
    });
    auto& stim = form->simulation().Stim;
    vandrel::TExtGen at900{};
    At(900, [&] {
      // Step 800 switched input 7 to 100 Hz anchored at 160; OK anchors every
      // input at step 0 again from entry 0 of its row.
      QCOMPARE(stim.ExtGens[6].Interval, 20);
      Action("Setfrequency1")->trigger();
      at900 = stim.ExtGens[6];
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
    d.Click("vandrel::TConstDlg", "OKBtn");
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
    QVERIFY(!vandrel::TConstDlg::Instance());
  }
};

QTEST_MAIN(DialogCommandsTest)
#include "dialog_commands_test.moc"
