// The main window driven through its real widgets: start-up state, the run
// state machine as the buttons reach it, errors and the event pump.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include "gui/about_window.h"
#include "gui/help_window.h"
#include "gui/menu_items.h"
#include "gui/text_fit.h"
#include "gui_fixture.h"
#include "modal_driver.h"
#include "platform/error.h"
#include "views/linear_chart.h"

using vandrel::test::GuiFixture;
using vandrel::test::ModalDriver;
using vandrel::test::LinesFitTheBox;
using vandrel::test::Shown;

class MainWindowTest : public GuiFixture {
  Q_OBJECT

 private slots:
  void startUpWindow() {
    QCOMPARE(form->windowTitle(), QStringLiteral("Vandrel demo"));
    // Without the classroom layout: the run controls alone, the window as
    // large as their texts need and no larger.
    QVERIFY(!form->Classroom());
    QCOMPARE(form->minimumSize(), form->size());
    QCOMPARE(form->maximumSize(), form->size());
    QCOMPARE(form->size(), form->sizeHint());
    auto* run = Find<QGroupBox>("GroupBox2");
    auto* info = Find<QGroupBox>("GroupBox1");
    QCOMPARE(run->title(), QStringLiteral("Run"));
    QCOMPARE(info->title(), QStringLiteral("Information"));
    // Run at the left, Information beside it, at the same height.
    QVERIFY(run->geometry().right() < info->geometry().left());
    QCOMPARE(run->geometry().top(), info->geometry().top());
    QCOMPARE(Find<QLabel>("LabeledEdit1Label")->text(), QStringLiteral("Steps:"));
    QCOMPARE(Steps()->text(), QStringLiteral("100"));
    QCOMPARE(StartStop()->text(), QStringLiteral("Start"));
    QCOMPARE(StepButton()->text(), QStringLiteral("Step"));
    // In the Run box: the label over the field over Start and Step.
    for (QWidget* w : std::initializer_list<QWidget*>{Find<QLabel>("LabeledEdit1Label"), Steps(),
                                                      StartStop(), StepButton()})
      QVERIFY2(run->rect().contains(w->geometry()), qPrintable(w->objectName()));
    QVERIFY(Find<QLabel>("LabeledEdit1Label")->geometry().bottom() < Steps()->geometry().top());
    QVERIFY(Steps()->geometry().bottom() < StartStop()->geometry().top());
    QCOMPARE(StartStop()->geometry().top(), StepButton()->geometry().top());
    QVERIFY(StartStop()->geometry().right() < StepButton()->geometry().left());
    // In the Information box, each caption left of its number.
    for (const char* name : {"Label1", "ein", "Label2", "inin", "StaticText1", "currStep", "simTime"})
      QVERIFY2(info->rect().contains(Find<QLabel>(name)->geometry()), name);
    QVERIFY(Find<QLabel>("Label1")->geometry().right() < Find<QLabel>("ein")->geometry().left());
    QVERIFY(Find<QLabel>("Label2")->geometry().bottom() < Find<QLabel>("StaticText1")->geometry().top());
    QCOMPARE(Find<QLabel>("Label1")->text(), QStringLiteral("Excitation inputs:"));
    QCOMPARE(Find<QLabel>("ein")->text(), QStringLiteral("13"));
    QCOMPARE(Find<QLabel>("Label2")->text(), QStringLiteral("Inhibition inputs:"));
    QCOMPARE(Find<QLabel>("inin")->text(), QStringLiteral("3"));
    QCOMPARE(Find<QLabel>("StaticText1")->text(), QStringLiteral("Current step:"));
    QCOMPARE(CurrStep()->text(), QStringLiteral("0"));
    QVERIFY(CurrStep()->font().bold());
    QVERIFY(QFontInfo(CurrStep()->font()).pixelSize() >
            QFontInfo(Find<QLabel>("Label1")->font()).pixelSize());
    QVERIFY(Run().Fresh());
    QVERIFY(!Run().RunActive());
  }

  void startUpMenu() {
    struct Item {
      const char* name;
      const char* caption;
      bool enabled;
      const char* shortcut = "";
    };
    struct Menu {
      const char* name;
      const char* title;
      std::vector<Item> items;
    };
    const std::vector<Menu> expected = {
        {"File1", "&Simulation",
         {{"New1", "&New", true, "Ctrl+N"},
          {"Opensimulation1", "&Open simulation...", true},
          {"Experiments1", "Experiments", true},
          {"Resettoexperiment1", "Reset to the experiment", false},
          {"Save1", "&Save", false, "Ctrl+S"},
          {"Savetodatabase1", "&Save as a new database", true, "Ctrl+Shift+S"},
          {"Recordtrace1", "&Record trace...", true},
          {"Exit1", "&Exit", true, "Ctrl+Q"}}},
        {"Edit1", "&Edit", {{"Undo1", "&Undo", false, "Ctrl+Z"}, {"Redo1", "&Redo", false, "Ctrl+Shift+Z"}}},
        {"View1", "&View",
         {{"Numericalvalues1", "Numerical values", true},
          {"Linearchart1", "Linear chart", true},
          {"Phasechart1", "Phase chart", true},
          {"Neuronmodel1", "Neuron model", true},
          {"Somapotential1", "Soma potential", true},
          {"Classroomlayout1", "Classroom layout", true},
          {"Separatewindows1", "Separate windows", true}}},
        {"Options1", "&Options",
         {{"Setfrequency1", "Frequencies", true},
          {"Setinitialvalues1", "Set initial values", true},
          {"Modelparameters1", "Model parameters...", true},
          {"Runspeed1", "Run speed", true},
          {"Pauseatschedulechanges1", "Pause at schedule changes", true},
          {"Soundoffiring1", "Sound of firing", true},
          {"Language1", "Language", true}}},
        {"Help1", "&Help",
         {{"Manual1", "Manual", true, "F1"},
          {"Howto1", "How to ...", true},
          {"Whatsthis1", "What's This?", true, "Shift+F1"},
          {"About1", "About", true}}},
    };
    const QList<QAction*> bar = form->menuBar()->actions();
    QCOMPARE(bar.size(), qsizetype(expected.size()));
    for (std::size_t m = 0; m < expected.size(); ++m) {
      auto* menu = form->menuBar()->findChild<QMenu*>(QString::fromLatin1(expected[m].name));
      QVERIFY2(menu, expected[m].name);
      QCOMPARE(bar[m], menu->menuAction());
      QCOMPARE(menu->title(), QString::fromLatin1(expected[m].title));
      QList<QAction*> items;
      for (QAction* a : menu->actions())
        if (!a->isSeparator()) items << a;
      QCOMPARE(items.size(), qsizetype(expected[m].items.size()));
      for (qsizetype i = 0; i < items.size(); ++i) {
        const Item& e = expected[m].items[std::size_t(i)];
        // A submenu's item is named by its menu.
        QCOMPARE(items[i]->menu() ? items[i]->menu()->objectName() : items[i]->objectName(),
                 QString::fromLatin1(e.name));
        // Captions read as expected; those given without an access key
        // have one of their letters marked.
        const QString caption = QString::fromLatin1(e.caption);
        if (caption.contains(QLatin1Char('&')))
          QCOMPARE(items[i]->text(), caption);
        else
          QVERIFY2(items[i]->text().contains(QLatin1Char('&')), e.caption);
        QCOMPARE(vandrel::ShownCaption(*items[i]), QString(caption).remove(QLatin1Char('&')));
        QCOMPARE(items[i]->isEnabled(), e.enabled);
        QCOMPARE(items[i]->shortcut().toString(), QString::fromLatin1(e.shortcut));
      }
    }
  }

  // Model time beside the step counter, the rate of the last second in the
  // status line: the demonstration's 14 firings lie in its 2000 steps.
  void timeAndRateReadOut() {
    auto* time = Find<QLabel>("simTime");
    auto* rate = Find<QLabel>("rate");
    QCOMPARE(time->text(), QStringLiteral("Time: 0.0 ms"));
    QCOMPARE(rate->text(), QStringLiteral("Firing rate: 0 Hz"));
    QVERIFY(form->statusBar()->isAncestorOf(rate));
    QCOMPARE(time->parentWidget(), Find<QGroupBox>("GroupBox1"));
    QVERIFY(time->parentWidget()->rect().contains(time->geometry()));
    Start("2000");
    QCOMPARE(time->text(), QStringLiteral("Time: 1000.0 ms"));
    QCOMPARE(rate->text(), QStringLiteral("Firing rate: 14 Hz"));
    StepButton()->click();
    QCOMPARE(time->text(), QStringLiteral("Time: 1000.5 ms"));
    QVERIFY(TriggerDiscarding("New1"));
    QCOMPARE(time->text(), QStringLiteral("Time: 0.0 ms"));
    QCOMPARE(rate->text(), QStringLiteral("Firing rate: 0 Hz"));
  }

  // A desktop with large type gets a larger main window, not clipped or
  // shrunken text.
  void largeDesktopTypeGrowsTheWindow() {
    const QFont before = QApplication::font();
    QFont large = before;
    large.setPixelSize(26);
    QApplication::setFont(large);
    auto big = std::make_unique<vandrel::MainWindow>();
    QApplication::setFont(before);
    big->show();
    QVERIFY(QTest::qWaitForWindowExposed(big.get()));
    QVERIFY(big->width() > form->width() * 3 / 2);
    QVERIFY(big->height() > form->height() * 3 / 2);
    for (const QLabel* label : big->findChildren<QLabel*>()) {
      if (label->text().isEmpty() || label->objectName() == QLatin1String("OpenedSimulation")) continue;
      QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width() + 2,
               qPrintable(label->objectName()));
    }
    QCOMPARE(QFontInfo(big->findChild<QLabel*>("Label1")->font()).pixelSize(), 26);
    auto* start = big->findChild<QPushButton*>("StartStop");
    QVERIFY(start->geometry().top() > big->findChild<QLineEdit*>("LabeledEdit1")->geometry().bottom());
  }

  void helpAndAboutWindows() {
    vandrel::HelpWindow& help = form->helpWindow();
    vandrel::AboutWindow& about = form->aboutWindow();
    QVERIFY(!help.isVisible());
    QVERIFY(!about.isVisible());
    QCOMPARE(help.windowTitle(), QStringLiteral("Vandrel help"));
    // At least 259 x 279, larger where the desktop's type
    // needs it for the twelve unbroken lines.
    QVERIFY(help.width() >= 259 && help.height() >= 279);
    auto* helpMemo = help.findChild<QPlainTextEdit*>();
    QCOMPARE(helpMemo->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(helpMemo->font(), help.font());
    QVERIFY(helpMemo->isReadOnly());
    const QStringList lines = helpMemo->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 12);
    QCOMPARE(lines[0], QStringLiteral("To run simulation you must perform following "));
    QCOMPARE(lines[4], QStringLiteral("default value)"));
    QCOMPARE(lines[8], QStringLiteral("generation by Vandrel"));
    QCOMPARE(lines[11], QStringLiteral("manually "));
    QVERIFY(LinesFitTheBox(*helpMemo));

    QCOMPARE(about.windowTitle(), QStringLiteral("About"));
    // As drawn, or larger for the type: the text at the top left, the
    // button below it.
    QVERIFY(about.width() >= 337 && about.height() >= 380);
    about.layout()->activate();  // laid out as it is shown
    auto* aboutMemo = about.findChild<QPlainTextEdit*>();
    QCOMPARE(aboutMemo->geometry().topLeft(), QPoint(16, 8));
    auto* aboutClose = about.findChild<QPushButton*>(QStringLiteral("CloseButton"));
    QVERIFY(aboutMemo->geometry().bottom() < aboutClose->geometry().top());
    QVERIFY(about.rect().contains(aboutClose->geometry()));
    const QString text = aboutMemo->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("Vandrel demo\n\n")));
    for (const char* part : {"16 inputs", "0,5 ms", "800", "1600", "1973", "\"Mem\"", "\"MVol\"",
                             "Phase chart", "Poincar", "README"})
      QVERIFY2(text.contains(QString::fromLatin1(part)), part);
    // The version the program was built as, the same that vandrel-batch
    // --version prints, in the closing lines.
    QVERIFY(!QCoreApplication::applicationVersion().isEmpty());
    QVERIFY(text.contains(QStringLiteral("version %1.").arg(QCoreApplication::applicationVersion())));

    // Shown on demand, and hidden again (not destroyed) when closed.
    Action("Howto1")->trigger();
    Action("About1")->trigger();
    QVERIFY(help.isVisible());
    QVERIFY(about.isVisible());
    help.close();
    Action("Howto1")->trigger();
    QVERIFY(help.isVisible());
    QCOMPARE(&form->helpWindow(), &help);
  }

  // Two Starts of 100: steps 0..99, then 100..199 without reprogramming.
  void startTwice() {
    Start(QStringLiteral("100"));
    QCOMPARE(seen, Shown(0, 100));
    QCOMPARE(Run().CurrentStep(), 100);
    QCOMPARE(CurrStep()->text(), QStringLiteral("100"));
    QCOMPARE(StartStop()->text(), QStringLiteral("Start"));
    QVERIFY(!Run().RunActive());
    // Input 1 runs at 22 Hz after the first Start. A reprogramming would
    // overwrite the marker put into its generator.
    const vandrel::TExtGen& gen = form->simulation().Stim.ExtGens()[0];
    QCOMPARE(gen.Interval, 2000 / 22);
    form->simulation().Stim.SetExtGen(0, gen.Freq, 77);
    seen.clear();
    Start(QStringLiteral("100"));
    QCOMPARE(seen, Shown(100, 200));
    QCOMPARE(Run().CurrentStep(), 200);
    QCOMPARE(Run().RunStartStep(), 100);
    QCOMPARE(Run().RunEndStep(), 200);
    QCOMPARE(CurrStep()->text(), QStringLiteral("200"));
    QCOMPARE(gen.Phase, 77);
    QVERIFY(messages.isEmpty());
  }

  // A run that would pass the last step number is refused before its first
  // step, with the limit and the steps left, and changes nothing; a run up
  // to the limit is taken.
  void startPastTheLastStepNumber() {
    Start(QStringLiteral("5"));
    seen.clear();
    Start(QStringLiteral("2147483643"));
    QVERIFY(seen.empty());
    QCOMPARE(Run().CurrentStep(), 5);
    QVERIFY(!Run().RunActive());
    QCOMPARE(StartStop()->text(), QStringLiteral("Start"));
    QCOMPARE(messages, QStringList{QStringLiteral(
                           "2147483643 steps from step 5 would go past the last step number, "
                           "2147483647: 2147483642 steps are left")});
    messages.clear();
    At(6, [this] { PostClick(StartStop()); });
    Start(QStringLiteral("2147483642"));
    QCOMPARE(Run().RunEndStep(), 2147483647);
    QVERIFY(Run().RunActive());
    QVERIFY(messages.isEmpty());
  }

  // Texts that run nothing: zero or below counts as no steps, non-integers
  // are refused with the conversion error and change nothing at all.
  void startWithoutSteps_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("programmed");
    QTest::addColumn<QString>("message");
    QTest::newRow("zero") << QStringLiteral("0") << true << QString();
    QTest::newRow("negative") << QStringLiteral("-5") << true << QString();
    QTest::newRow("letters") << QStringLiteral("abc") << false
                             << QStringLiteral("'abc' is not a valid integer value");
    QTest::newRow("decimal") << QStringLiteral("1.5") << false
                             << QStringLiteral("'1.5' is not a valid integer value");
    QTest::newRow("empty") << QString() << false << QStringLiteral("'' is not a valid integer value");
  }
  void startWithoutSteps() {
    QFETCH(QString, text);
    QFETCH(bool, programmed);
    QFETCH(QString, message);
    Start(text);
    QVERIFY(seen.empty());
    QCOMPARE(Run().CurrentStep(), 0);
    QVERIFY(Run().Fresh());
    QVERIFY(!Run().RunActive());
    QCOMPARE(StartStop()->text(), QStringLiteral("Start"));
    QCOMPARE(CurrStep()->text(), QStringLiteral("0"));
    QCOMPARE(form->simulation().Stim.ExtGens()[0].Interval, programmed ? 2000 / 22 : 0);
    QCOMPARE(messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(Steps()->text(), text);
  }

  // The Steps field's reading: whole numbers within 32 bits, blanks around them.
  void parseSteps() {
    struct Case { const char* text; bool valid; std::int32_t value; };
    const Case cases[] = {{"100", true, 100}, {" 42 ", true, 42},   {"-5", true, -5},
                          {"+7", true, 7},    {"abc", false, 0},    {"", false, 0},
                          {"1.5", false, 0},  {"12a", false, 0},    {"2147483647", true, 2147483647},
                          {"2147483648", false, 0}, {"-2147483648", true, -2147483647 - 1}};
    for (const Case& c : cases) {
      if (c.valid) {
        QCOMPARE(vandrel::ParseSteps(c.text), c.value);
        continue;
      }
      try {
        vandrel::ParseSteps(c.text);
        QFAIL(c.text);
      } catch (const vandrel::Error& e) {
        QCOMPARE(QString::fromStdString(e.what()),
                 QStringLiteral("'%1' is not a valid integer value").arg(QString::fromLatin1(c.text)));
      }
    }
  }

  // Without a replacement display the error appears in a real message box
  // titled with the program's name; closing it lets the program go on.
  void errorShownInMessageBox() {
    vandrel::Application::SetErrorDisplay({});
    QString title, text;
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        title = box->windowTitle();
        text = box->text();
        box->accept();
      }
    });
    closer.start();
    Start(QStringLiteral("abc"));
    closer.stop();
    QCOMPARE(title, QStringLiteral("Vandrel demo"));
    QCOMPARE(text, QStringLiteral("'abc' is not a valid integer value"));
    QVERIFY(Run().Fresh());
    Start(QStringLiteral("3"));
    QCOMPARE(Run().CurrentStep(), 3);
  }

  // With the linear chart open, a run stops by itself before the first page
  // step at which memory is short: the button offers Start, the views show
  // the last step, the program's message box says why, and Save keeps every
  // step done. Once memory is free again Start goes on to the old end step.
  void runStopsBeforeMemoryRunsOut() {
    vandrel::Application::SetErrorDisplay({});
    Action("Linearchart1")->trigger();
    std::vector<std::int32_t> askedAt;
    // Exactly the reserve: every page step is asked.
    std::optional<std::uint64_t> left = vandrel::kRunMemoryReserveBytes;
    Run().SetMemoryGauge([&]() -> std::optional<std::uint64_t> {
      askedAt.push_back(Run().CurrentStep());
      return left;
    });
    At(500, [&] { left = 63999999; });
    ModalDriver box;
    box.Message();
    Start(QStringLiteral("2000"));
    QVERIFY(box.Done());
    QCOMPARE(box.Messages, QStringList({"Vandrel demo|stopped after step 901 of 2000: 63 MB of memory "
                                        "left, less than the 64 MB a run keeps in reserve"}));
    QCOMPARE(askedAt, (std::vector<std::int32_t>{450, 901}));
    QCOMPARE(seen, Shown(0, 901));
    QCOMPARE(StartStop()->text(), QStringLiteral("Start"));
    QCOMPARE(CurrStep()->text(), QStringLiteral("901"));
    QVERIFY(Run().RunActive());
    const vandrel::LinearChart* chart = Views().Linear();
    QCOMPARE(chart->PageCount(), std::size_t{2});
    QCOMPARE(chart->PageSteps(1)->Last, 900);

    QVERIFY(SavedAsNewDatabase(tmp->path(), {}, true));
    const QDir dir(QString::fromStdString(form->simulation().Save.DatabaseDir));
    QCOMPARE(dir.entryList({"linear_*.bmp"}, QDir::Files, QDir::Name),
             QStringList({"linear_0.bmp", "linear_1.bmp"}));

    left = std::nullopt;  // unknown: the run goes on unasked
    seen.clear();
    Start(QStringLiteral("100"));
    QCOMPARE(seen, Shown(901, 2000));
    QVERIFY(!Run().ShortOfMemory());
    QVERIFY(!Run().RunActive());
    // Asked again at 901; unknown, the next 64 pages go by unasked.
    QCOMPARE(askedAt, (std::vector<std::int32_t>{450, 901, 901}));
  }

  // Stop arrives through the event pump; Start resumes towards the end step
  // fixed when the run began, whatever the Steps field says by then.
  void stopAndResume() {
    At(300, [&] { PostClick(StartStop()); });
    Start(QStringLiteral("1000"));
    QCOMPARE(seen, Shown(0, 300));
    QCOMPARE(Run().CurrentStep(), 300);
    QVERIFY(Run().RunActive());
    QCOMPARE(StartStop()->text(), QStringLiteral("Start"));
    QCOMPARE(CurrStep()->text(), QStringLiteral("300"));

    // Step while paused: one step, still paused, end step unchanged.
    seen.clear();
    StepButton()->click();
    QCOMPARE(seen, Shown(300, 301));
    QCOMPARE(Run().CurrentStep(), 301);
    QVERIFY(Run().RunActive());
    QCOMPARE(Run().RunEndStep(), 1000);
    QCOMPARE(StartStop()->text(), QStringLiteral("Start"));
    QCOMPARE(CurrStep()->text(), QStringLiteral("301"));

    seen.clear();
    Start(QStringLiteral("5"));
    QCOMPARE(seen, Shown(301, 1000));
    QCOMPARE(Run().CurrentStep(), 1000);
    QVERIFY(!Run().RunActive());
    QCOMPARE(CurrStep()->text(), QStringLiteral("1000"));
  }

  // The caption reads "Stop" during a run and the button stops it.
  void captionDuringRun() {
    QString during;
    At(10, [&] { during = StartStop()->text(); });
    Start(QStringLiteral("20"));
    QCOMPARE(during, QStringLiteral("Stop"));
    QCOMPARE(StartStop()->text(), QStringLiteral("Start"));
  }

  // A Stop handled in the last step leaves the run paused at its end.
  void stopInLastStep() {
    At(100, [&] { PostClick(StartStop()); });
    Start(QStringLiteral("100"));
    QCOMPARE(Run().CurrentStep(), 100);
    QVERIFY(Run().RunActive());
    seen.clear();
    Start(QStringLiteral("100"));
    QVERIFY(seen.empty());
    QVERIFY(!Run().RunActive());
    QCOMPARE(Run().CurrentStep(), 100);
    Start(QStringLiteral("100"));
    QCOMPARE(seen, Shown(100, 200));
  }

  // New after a run: counters and texts back to the start (Steps kept), Save withdrawn,
  // the edited schedule kept and applied afresh by the next Start.
  void newAfterRun() {
    Start(QStringLiteral("150"));
    Action("Save1")->setEnabled(true);
    form->simulation().Save.SaveEnabled = true;
    Steps()->setText(QStringLiteral("7"));
    vandrel::TFreqRow row = form->simulation().Stim.FreqTab()[0];
    row[0].Freq = 40;
    form->simulation().Stim.SetRow(0, row);
    QVERIFY(TriggerDiscarding("New1"));
    QCOMPARE(CurrStep()->text(), QStringLiteral("0"));
    // The steps of the next run are the user's, kept across New.
    QCOMPARE(Steps()->text(), QStringLiteral("7"));
    QCOMPARE(Run().CurrentStep(), 0);
    QVERIFY(Run().Fresh());
    QVERIFY(!Run().RunActive());
    QVERIFY(!Action("Save1")->isEnabled());
    QCOMPARE(form->simulation().Stim.FreqTab()[0][0].Freq, 40);
    seen.clear();
    Start(QStringLiteral("10"));
    QCOMPARE(seen, Shown(0, 10));
    QCOMPARE(form->simulation().Stim.ExtGens()[0].Interval, 2000 / 40);
  }

  // New during a run resets between two steps; the loop goes on with its
  // own step numbers up to its end.
  void newDuringRun() {
    ModalDriver d;
    vandrel::test::AnswerSaveChanges(d, QMessageBox::Discard);
    At(50, [&] { PostTrigger(Action("New1")); });
    Start(QStringLiteral("80"));
    QVERIFY(d.Done());
    QCOMPARE(seen, Shown(0, 80));
    QCOMPARE(Run().CurrentStep(), 30);
    QCOMPARE(CurrStep()->text(), QStringLiteral("80"));
  }

  // A Step clicked during a run is a nested loop: one step, after which the
  // caption reads "Start"; the outer run goes on to its own end.
  void stepDuringRun() {
    At(10, [&] { PostClick(StepButton()); });
    Start(QStringLiteral("20"));
    std::vector<std::int32_t> expected = Shown(0, 10);
    expected.push_back(11);  // the nested step, numbered from CurrentStep
    for (std::int32_t s = 11; s <= 20; ++s) expected.push_back(s);
    QCOMPARE(seen, expected);
    QCOMPARE(Run().CurrentStep(), 21);
    QCOMPARE(StartStop()->text(), QStringLiteral("Start"));
  }

  // An error inside a step leaves the loop at once: the caption stays
  // "Stop", so the next click stops, and the Start after it resumes.
  void errorInsideStep() {
    At(50, [] { throw vandrel::Error("Injected fault"); });
    Start(QStringLiteral("100"));
    QCOMPARE(messages, QStringList{QStringLiteral("Injected fault")});
    QCOMPARE(seen, Shown(0, 50));
    QCOMPARE(Run().CurrentStep(), 50);
    QVERIFY(Run().RunActive());
    QCOMPARE(StartStop()->text(), QStringLiteral("Stop"));
    // The fault struck before step 50 was shown.
    QCOMPARE(CurrStep()->text(), QStringLiteral("49"));

    StartStop()->click();  // acts as Stop
    QCOMPARE(StartStop()->text(), QStringLiteral("Start"));
    QCOMPARE(Run().CurrentStep(), 50);
    Start(QStringLiteral("3"));
    QCOMPARE(Run().CurrentStep(), 100);
    QVERIFY(!Run().RunActive());
  }

  // The application's handler catches what an event handler lets out,
  // also when it is posted and delivered by the event loop.
  void errorFromEventHandler() {
    struct Thrower : QObject {
      bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw vandrel::Error("Raised in an event handler");
        return QObject::event(e);
      }
    } thrower;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&thrower, &event);
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    QCOMPARE(messages, (QStringList{QStringLiteral("Raised in an event handler"),
                                    QStringLiteral("Raised in an event handler")}));
  }

  // The desktop finds the program's menu entry by its id, and every window
  // (main, help, About and the views) carries the program's icon in the sizes
  // drawn for it, also when the program runs from the build tree.
  void desktopIdentityAndIcon() {
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(VANDREL_APP_ID));
    const QIcon icon = QApplication::windowIcon();
    QVERIFY(!icon.isNull());
    for (int size : {16, 32, 48, 256}) {
      QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
      const QImage image = icon.pixmap(QSize(size, size)).toImage();
      QCOMPARE(image.size(), QSize(size, size));
      QVERIFY2(image.pixelColor(size / 2, size / 2).alpha() == 255, "the drawing, not an empty picture");
    }
    for (const char* view : {"Numericalvalues1", "Linearchart1", "Phasechart1", "Neuronmodel1",
                             "Howto1", "About1"})
      Action(view)->trigger();
    QCoreApplication::processEvents();
    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible()) continue;
      ++windows;
      QVERIFY2(w->windowIcon().cacheKey() == icon.cacheKey(), qPrintable(w->objectName()));
    }
    QCOMPARE(windows, 7);
  }

  // Any std::exception from an event handler is shown, not only Error.
  void foreignExceptionShown() {
    At(5, [] { throw std::out_of_range("index out of range"); });
    Start(QStringLiteral("10"));
    QCOMPARE(messages, QStringList{QStringLiteral("index out of range")});
    QCOMPARE(Run().CurrentStep(), 5);
  }
};

int main(int argc, char** argv) {
  vandrel::Application app(argc, argv);
  MainWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
