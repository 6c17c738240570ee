// The desktop run as the event loop drives it: Start returns at once and the
// steps follow in slices from the event loop, between which a timer, a Stop
// or a dialog of the user is handled; a modal dialog holds the run.
#include <QTimer>
#include <QtTest>

#include "gui_fixture.h"
#include "modal_driver.h"

using vandrel::RunSpeed;
using vandrel::test::GuiFixture;
using vandrel::test::ModalDriver;

class RunLoopTest : public GuiFixture {
  Q_OBJECT

 private slots:
  // Start only begins the run: no step is taken inside the click.
  void startReturnsBeforeTheFirstStep() {
    Steps()->setText("500");
    StartStop()->click();
    QVERIFY(seen.empty());
    QVERIFY(Run().Looping());
    QCOMPARE(StartStop()->text(), QStringLiteral("Stop"));
    WaitForRun();
    QCOMPARE(seen, vandrel::test::Shown(0, 500));
    QCOMPARE(StartStop()->text(), QStringLiteral("Start"));
  }

  // A long run leaves the event loop its turns: a repeating timer keeps
  // firing, and a Stop it clicks ends the run after the step in progress,
  // everything shown.
  void theEventLoopTurnsDuringARunAndStopEndsIt() {
    int turns = 0;
    QTimer ticker;
    // The ticker stops with its Stop click: the wait for the run's end turns
    // the event loop too, and a turn after the Stop is not one of the run's.
    connect(&ticker, &QTimer::timeout, this, [&] {
      if (++turns == 20) {
        ticker.stop();
        StartStop()->click();
      }
    });
    ticker.start(1);
    Start("2000000000");
    QCOMPARE(turns, 20);
    QVERIFY(!Run().Looping());
    QVERIFY(Run().RunActive());
    QVERIFY(Run().CurrentStep() > 0);
    QCOMPARE(CurrStep()->text(), QString::number(Run().CurrentStep()));
    QCOMPARE(seen.back(), Run().CurrentStep());
    QCOMPARE(StartStop()->text(), QStringLiteral("Start"));
  }

  // A modal dialog opened during a run (fast or paced) holds it until it
  // closes; the run then goes on.
  void aModalDialogHoldsTheRun_data() {
    QTest::addColumn<RunSpeed>("speed");
    QTest::newRow("as fast as possible") << RunSpeed::Fastest;
    QTest::newRow("real time") << RunSpeed::RealTime;
  }
  void aModalDialogHoldsTheRun() {
    QFETCH(RunSpeed, speed);
    form->SetRunSpeed(speed);
    std::int32_t atOpen = -1, atClose = -1, atEnd = -1;
    ModalDriver d;
    d.Then("vandrel::FrequenciesDialog", [&](QWidget* dialog) {
      atOpen = Run().CurrentStep();
      QTimer::singleShot(150, dialog, [&, dialog] {
        atClose = Run().CurrentStep();
        static_cast<QDialog*>(dialog)->reject();
      });
    });
    QTimer::singleShot(30, this, [this] { Action("Setfrequency1")->trigger(); });
    QTimer::singleShot(400, this, [&] {
      atEnd = Run().CurrentStep();
      StartStop()->click();
    });
    Start("2000000000");
    QVERIFY(d.Done());
    QVERIFY(atOpen > 0);
    QCOMPARE(atClose, atOpen);
    QVERIFY2(atEnd > atClose, qPrintable(QString::number(atEnd)));
    QVERIFY(messages.isEmpty());
  }
};

QTEST_MAIN(RunLoopTest)
#include "run_loop_test.moc"
