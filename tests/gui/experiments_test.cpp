// Simulation > Experiments: the library's lessons listed by title, one of
// them starting a new simulation with its lesson shown, and "Reset to the
// experiment".
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

#include "gui/lesson_window.h"
#include "gui_fixture.h"
#include "modal_driver.h"
#include "model/cell_parameters.h"

using vandrel::test::Child;
using vandrel::test::GuiFixture;

// Triggers the experiment menu items of the main form and compares the simulation, the Steps field
// and the lesson window with what the chosen lesson should give. The tests first make the state
// differ from the lesson, by a run or by edits, so that a value left over cannot pass for a loaded
// one. An item triggered on a simulation that has run asks about saving, which is answered with
// Discard.
class ExperimentsTest : public GuiFixture {
  Q_OBJECT

 private slots:
  void theMenuListsTheLibraryByTitle() {
    const auto& experiments = form->experiments();
    QVERIFY(experiments.size() >= 8);
    auto* menu = Find<QMenu>("Experiments1");
    QVERIFY(menu);
    QStringList titles;
    for (const QAction* a : menu->actions()) titles << a->text().remove(QLatin1Char('&'));
    QCOMPARE(titles.front(), QStringLiteral("The LTP demonstration"));
    QCOMPARE(titles.size(), static_cast<int>(experiments.size()));
    QVERIFY2(!Action("Resettoexperiment1")->isEnabled(), "no experiment yet");
  }

  void anExperimentStartsANewSimulationWithItsLesson() {
    // A run comes first, so that the fresh run, the step 0 and the 2000 steps below can only come
    // from the experiment.
    Start("250");
    QVERIFY(TriggerDiscarding("Experiment_cooperativity"));
    QVERIFY(messages.isEmpty());
    QVERIFY(Run().Fresh());
    QCOMPARE(CurrStep()->text(), QStringLiteral("0"));
    QCOMPARE(Steps()->text(), QStringLiteral("2000"));  // the lesson's steps
    vandrel::Simulation& sim = form->simulation();
    QCOMPARE(sim.Stim.FreqTab()[6].size(), std::size_t{1});  // input 7 not trained
    QCOMPARE(sim.Stim.FreqTab()[7].size(), std::size_t{3});
    QCOMPARE(Find<QLabel>("OpenedSimulation")->text(), QStringLiteral("Cooperativity"));
    vandrel::LessonWindow& lesson = form->lessonWindow();
    QVERIFY(lesson.isVisible());
    QCOMPARE(Child<QLabel>(&lesson, "LessonTitle")->text(), QStringLiteral("Cooperativity"));
    QVERIFY(Child<QTextBrowser>(&lesson, "LessonText")->toPlainText().contains("Question"));
    QVERIFY(Action("Resettoexperiment1")->isEnabled());

    // The run the lesson asks for trains input 8 alone.
    Start(Steps()->text());
    QCOMPARE(Run().CurrentStep(), 2000);
    QVERIFY(vandrel::LTPValue(sim.TheNeuron, 8) > 1.5f);
    // LTPValue is asked by input number, counted from 1, while FreqTab is indexed from 0: input 7
    // is FreqTab()[6] above and 7 here.
    QCOMPARE(vandrel::LTPValue(sim.TheNeuron, 7), 1.0f);
  }

  void resetGoesBackToTheExperimentsFiles() {
    Action("Experiment_single-epsp")->trigger();
    vandrel::Simulation& sim = form->simulation();
    // The class changes the cell and the schedule, and runs.
    vandrel::ParameterValues v = vandrel::ParameterValuesOf(sim.TheNeuron);
    v[static_cast<std::size_t>(vandrel::EditableParameterIndex("LSW"))] = 0.9;
    vandrel::ApplyParameterValues(sim.TheNeuron, v);
    // Each of the three edits differs from what the reset must bring back: LSW 0.9 against 0.2,
    // input 2 at 100 Hz against 0, and 77 steps against 300.
    sim.Stim.SetRow(1, {{0, 0, 100}});
    Steps()->setText(QStringLiteral("77"));
    Start("77");
    // The button of the lesson window is the menu's item.
    QPushButton* reset = Child<QPushButton>(&form->lessonWindow(), "ResetToExperimentButton");
    QVERIFY(reset->isEnabled());
    vandrel::test::ModalDriver d;
    vandrel::test::AnswerSaveChanges(d, QMessageBox::Discard);
    reset->click();
    QVERIFY(d.Done());
    QVERIFY(messages.isEmpty());
    QVERIFY(Run().Fresh());
    QCOMPARE(sim.TheNeuron.LSW, 0.2);
    QCOMPARE(sim.Stim.FreqTab()[1][0].Freq, 0);
    QCOMPARE(Steps()->text(), QStringLiteral("300"));
  }

  void newKeepsTheExperimentToGoBackTo() {
    Action("Experiment_single-epsp")->trigger();
    QVERIFY(Action("Resettoexperiment1")->isEnabled());
    // No run has happened since the experiment was opened, so New is triggered directly, with no
    // answer to a save question lined up.
    Action("New1")->trigger();
    QVERIFY2(Action("Resettoexperiment1")->isEnabled(), "New keeps the experiment to go back to");
    QVERIFY(form->experiment().has_value());
  }
};

QTEST_MAIN(ExperimentsTest)
#include "experiments_test.moc"
