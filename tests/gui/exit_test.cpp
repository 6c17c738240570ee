// Ending the program during a run: Exit and closing the main window stop the
// run after the step in progress and close every other window, instead of
// leaving the program running invisibly until the run's end step.
#include <QTimer>
#include <QtTest>

#include "gui/about_window.h"
#include "gui/help_window.h"
#include "gui_fixture.h"
#include "modal_driver.h"

using vandrel::test::AnswerSaveChanges;
using vandrel::test::GuiFixture;
using vandrel::test::ModalDriver;

class ExitTest : public GuiFixture {
  Q_OBJECT

 private slots:
  void endDuringRun_data() {
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<bool>("duringAStep");
    QTest::newRow("Exit") << true << false;
    QTest::newRow("close") << false << false;
    QTest::newRow("Exit inside a Step during the run") << true << true;
  }
  void endDuringRun() {
    QFETCH(bool, byMenu);
    QFETCH(bool, duringAStep);
    for (const vandrel::ViewKindInfo& info : vandrel::kViewKinds) form->ShowView(info.Kind);
    form->ShowHelp();
    const std::int32_t endAt = duringAStep ? 101 : 100;
    auto end = [&] {
      if (byMenu)
        PostTrigger(Action("Exit1"));
      else
        QMetaObject::invokeMethod(form.get(), &QWidget::close, Qt::QueuedConnection);
    };
    if (duringAStep) {
      // Exit during a Step taken in the run: the run must stop all the same.
      At(100, [&] { PostClick(StepButton()); });
      At(101, end);
    } else {
      At(100, end);
    }
    ModalDriver d;
    AnswerSaveChanges(d, QMessageBox::Discard);
    Start(QStringLiteral("1000000"));
    QVERIFY(d.Done());
    QVERIFY(form->Ending());
    QVERIFY2(Run().CurrentStep() <= endAt + 1, qPrintable(QString::number(Run().CurrentStep())));
    QVERIFY(!form->isVisible());
    QVERIFY(!form->helpWindow().isVisible());
    for (const vandrel::ViewKindInfo& info : vandrel::kViewKinds) {
      QVERIFY(!Window(info.Kind));
      QVERIFY(!form->simulation().IsViewOpen(info.Kind));
    }
    // Clicks still queued by then do nothing.
    const std::int32_t at = Run().CurrentStep();
    StartStop()->click();
    StepButton()->click();
    QCOMPARE(Run().CurrentStep(), at);
  }

  // The whole way out: Exit during a run started from the event loop ends
  // the loop and the program. Runs last: the application has quit after it.
  void programEndsDuringRun() {
    bool gaveUp = false;
    ModalDriver d;
    AnswerSaveChanges(d, QMessageBox::Discard);
    QTimer::singleShot(0, [&] { Start(QStringLiteral("100000000")); });
    At(100, [&] { PostTrigger(Action("Exit1")); });
    // Only a guard against hanging for ever; the run would take minutes.
    QTimer::singleShot(20000, [&] {
      gaveUp = true;
      QCoreApplication::exit(2);
    });
    const int code = QCoreApplication::exec();
    QVERIFY(!gaveUp);
    QVERIFY(d.Done());
    QCOMPARE(code, 0);
    QVERIFY(Run().CurrentStep() <= 101);
  }
};

int main(int argc, char** argv) {
  vandrel::Application app(argc, argv);
  ExitTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "exit_test.moc"
