// Run speed and "Pause at schedule changes" through the main window: the
// menu's radio items and the speed box, the remembered choice, paced runs that
// sleep in the event loop with every window responsive, and pauses before the
// schedule's frequency changes.
#include <QActionGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QStatusBar>
#include <QtTest>

#include "gui/dialogs/frequencies_dialog.h"
#include "gui/menu_items.h"
#include "gui/program_settings.h"
#include "gui_fixture.h"
#include "modal_driver.h"

using vandrel::RunSpeed;
using vandrel::ViewKind;
using vandrel::test::GuiFixture;
using vandrel::test::ModalDriver;
using vandrel::test::Shown;

namespace {

constexpr const char* kSpeedItems[] = {"Asfastaspossible1", "Realtime1", "Tenthofrealtime1",
                                       "Hundredthofrealtime1"};

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++count;
    return false;
  }
};

}  // namespace

class RunSpeedTest : public GuiFixture {
  Q_OBJECT

  QComboBox* Box() const { return Find<QComboBox>("RunSpeedBox"); }
  // The speed the menu, the box and the window agree on.
  void ExpectSpeed(RunSpeed speed) {
    const int index = static_cast<int>(speed);
    QCOMPARE(form->runSpeed(), speed);
    QCOMPARE(Box()->currentIndex(), index);
    for (int i = 0; i < 4; ++i) QCOMPARE(Action(kSpeedItems[i])->isChecked(), i == index);
  }

 private slots:
  void theMenuAndTheBoxOfferTheFourSpeeds() {
    auto* menu = Find<QMenu>("Runspeed1");
    QVERIFY(menu);
    QCOMPARE(vandrel::ShownCaption(*menu->menuAction()), QStringLiteral("Run speed"));
    const QStringList captions = {"As fast as possible", "Real time", "1/10 of real time",
                                  "1/100 of real time"};
    QCOMPARE(menu->actions().size(), 4);
    for (int i = 0; i < 4; ++i) {
      QAction* a = menu->actions()[i];
      QCOMPARE(a->objectName(), QString::fromLatin1(kSpeedItems[i]));
      QCOMPARE(vandrel::ShownCaption(*a), captions[i]);
      QVERIFY(a->isCheckable());
      QVERIFY(a->actionGroup() && a->actionGroup()->isExclusive());
      QCOMPARE(Box()->itemText(i), captions[i]);
    }
    ExpectSpeed(RunSpeed::Fastest);
    QVERIFY(Action("Pauseatschedulechanges1")->isCheckable());
    QVERIFY(!Action("Pauseatschedulechanges1")->isChecked());

    // In the strip under the group boxes, wholly inside the window.
    QWidget* client = form->centralWidget();
    for (QWidget* w : {static_cast<QWidget*>(Box()), static_cast<QWidget*>(Find<QLabel>("RunSpeedLabel"))}) {
      QVERIFY(w->isVisible());
      QVERIFY(w->geometry().top() > Find<QGroupBox>("GroupBox2")->geometry().bottom());
      QVERIFY(client->rect().contains(w->geometry()));
    }
    QCOMPARE(Find<QLabel>("RunSpeedLabel")->text(), QStringLiteral("Speed:"));
    QCOMPARE(Find<QLabel>("RunSpeedLabel")->buddy(), Box());
  }

  void aChoiceIsSharedAndRemembered() {
    Action("Tenthofrealtime1")->trigger();
    ExpectSpeed(RunSpeed::Tenth);
    Box()->setCurrentIndex(1);
    emit Box()->activated(1);  // as the user's choice arrives
    ExpectSpeed(RunSpeed::RealTime);
    Action("Pauseatschedulechanges1")->trigger();
    // Written where this test keeps its settings, never into the user's file.
    const QString file = vandrel::ProgramSettings().fileName();
    QVERIFY2(file.startsWith(settings->path() + QLatin1Char('/')), qPrintable(file));
    QVERIFY(QFileInfo::exists(file));

    // The next program start finds them again.
    form = std::make_unique<vandrel::MainWindow>();
    ExpectSpeed(RunSpeed::RealTime);
    QVERIFY(Action("Pauseatschedulechanges1")->isChecked());
    Action("Asfastaspossible1")->trigger();
    form = std::make_unique<vandrel::MainWindow>();
    ExpectSpeed(RunSpeed::Fastest);
  }

  // The fast speed is today's run: no sleeping, every step taken in order.
  void asFastAsPossibleRunsAsBefore() {
    Start("2000");
    QCOMPARE(seen, Shown(0, 2000));
    QCOMPARE(CurrStep()->text(), QStringLiteral("2000"));
  }

  // A click during the sleep of a paced run is handled at once, and Stop
  // takes effect after the step in progress.
  void stopDuringAPacedRunEndsAfterTheStepInProgress() {
    form->SetRunSpeed(RunSpeed::Hundredth);
    At(3, [this] { PostClick(StartStop()); });
    Start("1000");
    QCOMPARE(seen, Shown(0, 3));
    QCOMPARE(Run().CurrentStep(), 3);
    QVERIFY(Run().RunActive());
    QCOMPARE(StartStop()->text(), QStringLiteral("Start"));
    QCOMPARE(CurrStep()->text(), QStringLiteral("3"));
  }

  // Menus, views and modal dialogs work while a paced run sleeps, as during
  // a fast run; the run goes on afterwards.
  void windowsRespondWhileAPacedRunSleeps() {
    form->SetRunSpeed(RunSpeed::Hundredth);
    ModalDriver d;
    d.Click("vandrel::FrequenciesDialog", "Button2");  // the Frequencies dialog, cancelled
    bool viewOpened = false;
    At(2, [this] {
      PostTrigger(Action("Numericalvalues1"));
      PostTrigger(Action("Setfrequency1"));
    });
    At(4, [&] {
      viewOpened = Window(ViewKind::Numerical) != nullptr;
      PostClick(StartStop());
    });
    Start("1000");
    QVERIFY(d.Done());
    QVERIFY(viewOpened);
    QCOMPARE(seen, Shown(0, 4));
    QVERIFY(messages.isEmpty());
  }

  // A new speed takes effect at the next step: from 1/100 (50 s for these
  // steps) to as fast as possible, the run is over at once.
  void aSpeedChosenDuringARunTakesEffectAtTheNextStep() {
    form->SetRunSpeed(RunSpeed::Hundredth);
    At(2, [this] {
      QTimer::singleShot(0, form.get(), [this] {
        Box()->setCurrentIndex(0);
        emit Box()->activated(0);
      });
    });
    Start("2500");
    QCOMPARE(seen, Shown(0, 2500));
    ExpectSpeed(RunSpeed::Fastest);
  }

  // At the slower speeds every step reaches the screen before the next one.
  void theSlowerSpeedsPaintEveryStep() {
    form->SetRunSpeed(RunSpeed::Tenth);
    Action("Neuronmodel1")->trigger();
    QTest::qWait(20);
    PaintCounter labelPaints(CurrStep());
    std::vector<int> paints;
    QStringList labels;
    for (int s = 2; s <= 8; ++s)
      At(s, [&] {
        labels << CurrStep()->text();
        paints.push_back(labelPaints.count);
      });
    Start("8");
    QCOMPARE(labels, (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
    for (std::size_t k = 1; k < paints.size(); ++k) QVERIFY2(paints[k] > paints[k - 1], "a paint per step");
  }

  void exitDuringAPacedRunEndsTheProgram() {
    form->SetRunSpeed(RunSpeed::Hundredth);
    ModalDriver d;
    vandrel::test::AnswerSaveChanges(d, QMessageBox::Discard);
    At(2, [this] { PostTrigger(Action("Exit1")); });
    Start("1000");
    QVERIFY(d.Done());
    QVERIFY(form->Ending());
    QCOMPARE(Run().CurrentStep(), 2);
  }

  void aRunPausesBeforeEachFrequencyChange() {
    Action("Pauseatschedulechanges1")->trigger();
    Start("2000");
    QCOMPARE(Run().CurrentStep(), 800);
    QVERIFY(Run().RunActive());
    QCOMPARE(StartStop()->text(), QStringLiteral("Start"));
    // The status line says why, and the run going on clears it.
    QCOMPARE(form->statusBar()->currentMessage(),
             QStringLiteral("Paused before step 800: inputs 7\u20139 change to 100 Hz"));
    StartStop()->click();
    WaitForRun();
    QCOMPARE(Run().CurrentStep(), 1600);
    QCOMPARE(form->statusBar()->currentMessage(),
             QStringLiteral("Paused before step 1600: inputs 7\u20139 change to 25 Hz"));
    StartStop()->click();
    WaitForRun();
    QCOMPARE(Run().CurrentStep(), 2000);
    QVERIFY(!Run().RunActive());
    QVERIFY(form->statusBar()->currentMessage().isEmpty());
    QCOMPARE(seen, Shown(0, 2000));

    // A run that ends just before a change ends there; the next one is not
    // paused by it.
    QVERIFY(TriggerDiscarding("New1"));
    Start("800");
    QVERIFY(!Run().RunActive());
    Start("10");
    QCOMPARE(Run().CurrentStep(), 810);

    // Unchecked, runs go through.
    Action("Pauseatschedulechanges1")->trigger();
    QVERIFY(TriggerDiscarding("New1"));
    Start("2000");
    QCOMPARE(Run().CurrentStep(), 2000);
  }

  // Single steps are not paused: Step is itself one step.
  void stepsAreNotHeldAtAChange() {
    Action("Pauseatschedulechanges1")->trigger();
    Start("799");
    for (int k = 0; k < 3; ++k) StepButton()->click();
    QCOMPARE(Run().CurrentStep(), 802);
  }
};

QTEST_MAIN(RunSpeedTest)
#include "run_speed_test.moc"
