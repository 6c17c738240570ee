// The windows in German, as a German system or Options > Language makes
// them: the translation built into the program loads, the windows, menus
// and dialogs read in it, numbers on screen take its decimal comma while
// the saved files keep their form, and the choice of language is
// remembered.
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

#include "gui/help_pages.h"
#include "gui/language.h"
#include "gui/manual_window.h"
#include "gui/program_settings.h"
#include "gui_fixture.h"
#include "modal_driver.h"
#include "test_support.h"

using vandrel::test::Child;
using vandrel::test::GuiFixture;
using vandrel::test::ModalDriver;

class LanguageTest : public GuiFixture {
  Q_OBJECT

  QString MenuTitle(const char* name) const {
    return form->menuBar()->findChild<QMenu*>(QString::fromLatin1(name))->title();
  }
  QString LabelText(const char* name) const { return Find<QLabel>(name)->text(); }

 private slots:
  // Once for the whole program, as main() does before any window.
  void initTestCase() { QVERIFY(vandrel::UseLanguage(QStringLiteral("de"))); }

  void languageForTheChoiceAndTheSystem_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("expected");
    QTest::newRow("German system") << QString() << "de_DE" << "de";
    QTest::newRow("Austrian German") << QString() << "de_AT" << "de";
    QTest::newRow("a language without translation") << QString() << "fr_FR" << "en";
    QTest::newRow("English system") << QString() << "en_GB" << "en";
    QTest::newRow("English chosen on a German system") << "en" << "de_DE" << "en";
    QTest::newRow("German chosen on a French system") << "de" << "fr_FR" << "de";
  }
  void languageForTheChoiceAndTheSystem() {
    QFETCH(QString, choice);
    QFETCH(QString, system);
    QFETCH(QString, expected);
    QCOMPARE(vandrel::LanguageFor(choice, QLocale(system)), expected);
  }

  void windowsMenusAndTipsReadInGerman() {
    QCOMPARE(LabelText("LabeledEdit1Label"), QStringLiteral("Schritte:"));
    QCOMPARE(LabelText("Label1"), QStringLiteral("Erregende Eingänge:"));
    QCOMPARE(StartStop()->text(), QStringLiteral("Start"));
    QCOMPARE(MenuTitle("File1"), QStringLiteral("&Simulation"));
    QCOMPARE(MenuTitle("View1"), QStringLiteral("&Ansicht"));
    QCOMPARE(MenuTitle("Options1"), QStringLiteral("&Optionen"));
    QCOMPARE(MenuTitle("Help1"), QStringLiteral("&Hilfe"));
    QCOMPARE(vandrel::ShownCaption(*Action("Linearchart1")), QStringLiteral("Liniendiagramm"));
    QCOMPARE(vandrel::ShownCaption(*Action("Realtime1")), QStringLiteral("Echtzeit"));
    QCOMPARE(StepButton()->toolTip(), QStringLiteral("Ein Schritt (F6)"));
    // A run shows "Stopp" while it goes on; a view window speaks German too.
    At(2, [this] { QCOMPARE(StartStop()->text(), QStringLiteral("Stopp")); });
    Start("3");
    Action("Linearchart1")->trigger();
    QCOMPARE(Window(vandrel::ViewKind::Linear)->windowTitle(), QStringLiteral("Liniendiagramm"));
    // The page's caption, made by the views in English with a full stop.
    Start("3");
    QCOMPARE(Child<QLabel>(Window(vandrel::ViewKind::Linear), "pageCaption")->text(),
             QStringLiteral("Schritte 3–5, 1,5–3,0 ms — Seite 1 von 1"));
  }

  // Numbers on screen with the decimal comma; the files as they always are
  // (the environment's separator, a full stop here).
  void numbersOnScreenTakeTheCommaFilesKeepTheirForm() {
    QCOMPARE(LabelText("simTime"), QStringLiteral("Zeit: 0,0 ms"));
    Start("3");
    QCOMPARE(LabelText("simTime"), QStringLiteral("Zeit: 1,5 ms"));
    // The numerical values' grid: its numbers with the comma, its column
    // names as the model names them.
    Action("Numericalvalues1")->trigger();
    Start("1");
    auto* grid = Child<QTableView>(Window(vandrel::ViewKind::Numerical), "grid");
    QVERIFY(grid);
    const QString mem = grid->model()->data(grid->model()->index(1, 3)).toString().trimmed();
    QCOMPARE(mem, QStringLiteral("1,00"));
    QCOMPARE(grid->model()->data(grid->model()->index(0, 3)).toString().trimmed(), QStringLiteral("Mem"));

    ModalDriver d;
    QString shown, name;
    d.Then("vandrel::ModelParametersDialog", [&](QWidget* dlg) {
      shown = Child<QLineEdit>(dlg, "Clog")->text() + "|" + Child<QLineEdit>(dlg, "IPSPd")->text();
      for (QLabel* l : dlg->findChildren<QLabel*>())
        if (l->buddy() == Child<QLineEdit>(dlg, "Treshold")) name = l->text();
      Child<QLineEdit>(dlg, "LSW")->setText("0,25");
      Child<QPushButton>(dlg, "OKBtn")->click();
    });
    vandrel::test::FillAndSave(d, tmp->filePath("db"));
    d.Message();
    Action("Modelparameters1")->trigger();
    Action("Savetodatabase1")->trigger();
    QVERIFY(d.Done());
    QCOMPARE(shown, QStringLiteral("2,3026|-2,5"));
    QCOMPARE(name, QStringLiteral("Feuerschwelle (Treshold)"));
    QCOMPARE(d.Messages, QStringList{"Erfolg|In der Datenbank gespeichert"});
    const std::string initial =
        vandrel::test::ReadFile(form->simulation().Save.DatabaseDir + "initial.txt");
    QVERIFY(initial.find("LSW=0.25\r\n") != std::string::npos);
    QVERIFY(initial.find("Clog=2.") != std::string::npos);
  }

  // Options > Language: the choice is remembered for the next start and
  // said to take effect then; a remembered code the program does not know
  // follows the system again.
  void theChosenLanguageIsRemembered() {
    QCOMPARE(vandrel::ChosenLanguage(), QString());
    QVERIFY(Action("language_system")->isChecked());
    Action("language_en")->trigger();
    QCOMPARE(vandrel::ChosenLanguage(), QStringLiteral("en"));
    QCOMPARE(form->statusBar()->currentMessage(),
             QStringLiteral("Die Sprache wechselt beim nächsten Start von Vandrel."));
    QCOMPARE(vandrel::ShownCaption(*Action("language_de")), QStringLiteral("Deutsch"));
    Action("language_de")->trigger();
    QCOMPARE(vandrel::ChosenLanguage(), QStringLiteral("de"));
    // A new main window (the next start) shows the remembered choice.
    form = std::make_unique<vandrel::MainWindow>();
    QVERIFY(Action("language_de")->isChecked());
    vandrel::ProgramSettings().setValue(QStringLiteral("ui/language"), QStringLiteral("xx"));
    QCOMPARE(vandrel::ChosenLanguage(), QString());
    Action("language_system")->trigger();
    QCOMPARE(vandrel::ChosenLanguage(), QString());
  }

  // The manual speaks German too: F1 opens the German page, every page is
  // headed by its German title as the contents list it; the lessons stay
  // as the library has them.
  void theManualReadsInGerman() {
    QTest::keyClick(form.get(), Qt::Key_F1);
    vandrel::ManualWindow& manual = form->manualWindow();
    QVERIFY(manual.isVisible());
    QCOMPARE(manual.windowTitle(), QStringLiteral("Vandrel-Handbuch"));
    auto* text = Child<QTextBrowser>(&manual, "HelpText");
    auto heading = [text] { return text->toPlainText().section(QLatin1Char('\n'), 0, 0); };
    QCOMPARE(heading(), QStringLiteral("Das Hauptfenster"));
    for (const vandrel::HelpPage& page : vandrel::HelpPages()) {
      manual.ShowPage(QString::fromLatin1(page.Id));
      QCOMPARE(heading(), vandrel::HelpPageTitle(page));
      QVERIFY2(vandrel::HelpPageTitle(page) != QLatin1String(page.Title), page.Id);
    }
    auto* contents = Child<QTreeWidget>(&manual, "HelpContents");
    QCOMPARE(contents->topLevelItem(3)->text(0), QStringLiteral("Lektionen"));
    const vandrel::Experiment& first = form->experiments().front();
    manual.ShowPage(vandrel::LessonPageId(QString::fromStdString(first.Name)));
    QCOMPARE(heading(), QString::fromUtf8(first.Title));
    QVERIFY(text->toPlainText().contains(QStringLiteral("startet dieses Experiment")));
  }
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
