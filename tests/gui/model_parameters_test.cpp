// "Model parameters..." through the main window's menu: the fields with their
// units and explanations, refused values that keep the dialog open with the
// user's text, Cancel, "Defaults", and OK changing the cell mid-run.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "archive/simulation_files.h"
#include "gui/dialogs/model_parameters_dialog.h"
#include "gui_fixture.h"
#include "model/cell_parameters.h"
#include "modal_driver.h"
#include "test_support.h"

using vandrel::test::Child;
using vandrel::test::GuiFixture;
using vandrel::test::ModalDriver;

namespace {

constexpr const char* kDialog = "vandrel::ModelParametersDialog";

QLineEdit* Field(QWidget* dlg, const char* name) { return Child<QLineEdit>(dlg, name); }
void Click(QWidget* dlg, const char* name) { Child<QPushButton>(dlg, name)->click(); }

const QStringList kEditable = {"Treshold", "KEP",    "ReP", "CRefrak", "LSW",  "CaMT",
                               "Clog",     "SleepC", "RSP", "EPSPd",   "IPSPd"};
const QStringList kDefaults = {"-50", "-90", "-80", "3", "0.2", "-68", "2.3026", "15", "-10", "5", "-2.5"};

QStringList Texts(QWidget* dlg) {
  QStringList t;
  for (const QString& name : kEditable) t << Field(dlg, name.toLatin1().constData())->text();
  return t;
}

}  // namespace

class ModelParametersTest : public GuiFixture {
  Q_OBJECT

  vandrel::TNeuron& Cell() { return form->simulation().TheNeuron; }

 private slots:
  void fieldsShowTheCellsParametersWithUnitsAndExplanations() {
    ModalDriver d;
    QStringList texts, fixed, units, rowNames;
    QString title;
    bool explained = true, fixedReadOnly = true, editable = true;
    d.Then(kDialog, [&](QWidget* dlg) {
      title = dlg->windowTitle();
      texts = Texts(dlg);
      for (const QString& name : kEditable) {
        // RSP, which no computation reads, is shown as kept for the files.
        const bool control = !Field(dlg, name.toLatin1().constData())->isReadOnly();
        editable = editable && control == (name != "RSP");
        auto* e = Child<QLabel>(dlg, (name + "Explanation").toLatin1().constData());
        explained = explained && e && !e->text().isEmpty();
      }
      for (const char* name : {"NE", "NI", "Blh", "Alh", "PulsH", "RYS"}) {
        fixed << Field(dlg, name)->text();
        fixedReadOnly = fixedReadOnly && Field(dlg, name)->isReadOnly();
      }
      // The unit beside each field: the label in the next column of its row.
      for (QLabel* l : dlg->findChildren<QLabel*>()) {
        if (l->text() == "mV" || l->text() == "steps" || l->text() == "px") units << l->text();
        if (l->buddy()) rowNames << l->text();
      }
      Click(dlg, "CancelBtn");
    });
    Action("Modelparameters1")->trigger();
    QVERIFY(d.Done());
    QCOMPARE(title, QStringLiteral("Model parameters"));
    QCOMPARE(texts, kDefaults);
    QCOMPARE(fixed, (QStringList{"13", "3", "15", "30", "8", "200"}));
    QVERIFY(explained);
    QVERIFY(fixedReadOnly);
    QVERIFY(editable);
    QCOMPARE(units.count("mV"), 7);
    QCOMPARE(units.count("steps"), 2);
    QCOMPARE(units.count("px"), 4);
    // A plain name, with the key of the files beside it.
    QVERIFY(rowNames.contains("Firing threshold (Treshold)"));
    QVERIFY(rowNames.contains("Excitatory inputs (NE)"));
    QCOMPARE(rowNames.size(), 17);
  }

  // Each refusal names the parameter and its range; the dialog stays open
  // with what the user typed, and Cancel then leaves the cell as it was.
  void badValuesAreRefusedAndTheDialogStaysOpen() {
    Start("500");
    const vandrel::TNeuron before = Cell();
    ModalDriver d;
    QStringList afterRefusals;
    d.Then(kDialog, [&](QWidget* dlg) {
      Field(dlg, "LSW")->setText("2");
      Field(dlg, "EPSPd")->setText("x");
      Click(dlg, "OKBtn");
    });
    d.Message();
    d.Then(kDialog, [&](QWidget* dlg) {
      afterRefusals << Field(dlg, "LSW")->text() + "|" + Field(dlg, "EPSPd")->text();
      Field(dlg, "LSW")->setText("0.5");
      Field(dlg, "EPSPd")->setText("6");
      Field(dlg, "KEP")->setText("-70");
      Click(dlg, "OKBtn");
    });
    d.Message();
    d.Then(kDialog, [&](QWidget* dlg) {
      afterRefusals << Field(dlg, "KEP")->text();
      Field(dlg, "KEP")->setText("-90");
      Field(dlg, "CRefrak")->setText("256");
      Click(dlg, "OKBtn");
    });
    d.Message();
    d.Then(kDialog, [&](QWidget* dlg) {
      afterRefusals << Field(dlg, "CRefrak")->text();
      Click(dlg, "CancelBtn");
    });
    Action("Modelparameters1")->trigger();
    QVERIFY(d.Done());
    QCOMPARE(d.Messages, (QStringList{
                             "Error|LSW must be a number from 0 to 1",
                             "Error|KEP must be below ReP (-80): a whole number from -150 to -81 mV",
                             "Error|CRefrak must be a whole number from 1 to 255 steps"}));
    QCOMPARE(afterRefusals, (QStringList{"2|x", "-70", "256"}));
    QCOMPARE(Cell().LSW, before.LSW);
    QCOMPARE(Cell().EPSPd, before.EPSPd);
    QVERIFY(Cell().MemVol == before.MemVol);
    QCOMPARE(Run().CurrentStep(), 500);
  }

  void defaultsFillTheFieldsWithTheDefaultValues() {
    vandrel::ParameterValues v = vandrel::ParameterValuesOf(Cell());
    v[4] = 0.7;  // LSW
    vandrel::ApplyParameterValues(Cell(), v);
    ModalDriver d;
    QStringList shown, afterDefaults;
    d.Then(kDialog, [&](QWidget* dlg) {
      shown = Texts(dlg);
      Field(dlg, "Treshold")->setText("-40");
      Click(dlg, "DefaultsBtn");
      afterDefaults = Texts(dlg);
      Click(dlg, "CancelBtn");
    });
    Action("Modelparameters1")->trigger();
    QVERIFY(d.Done());
    QCOMPARE(shown[4], QStringLiteral("0.7"));
    QCOMPARE(afterDefaults, kDefaults);
    QCOMPARE(Cell().LSW, 0.7);  // Defaults only fills the fields
  }

  // OK in the middle of a trained run: the new values are the cell's, its
  // dynamic state rests as after the initial values dialog's OK, and the run
  // position and spike list carry on; the initial values dialog and a save
  // show the new values.
  void okChangesTheCellInTheMiddleOfARun() {
    Start("1200");
    const auto spikes = Cell().SpikeTimes;
    QVERIFY(spikes.size() > 2);
    QVERIFY(Cell().MemVol[7] > 0);
    ModalDriver d;
    d.Then(kDialog, [&](QWidget* dlg) {
      Field(dlg, "LSW")->setText(" 0.4 ");
      Field(dlg, "EPSPd")->setText("7.5");
      Field(dlg, "SleepC")->setText("4");
      Click(dlg, "OKBtn");
    });
    QStringList table;
    d.Then("vandrel::InitialValuesDialog", [&](QWidget* dlg) {
      auto* le = Child<QTableWidget>(dlg, "LE");
      for (int r = 0; r < le->rowCount(); ++r) table << le->item(r, 0)->text() + "=" + le->item(r, 1)->text();
      Click(dlg, "CancelBtn");
    });
    Action("Modelparameters1")->trigger();
    QCOMPARE(Cell().LSW, 0.4);
    QCOMPARE(Cell().EPSPd, 7.5);
    QCOMPARE(Cell().SleepC, 4);
    QCOMPARE(Cell().ExKernel[6], 7.5f);
    QCOMPARE(Cell().MemVol[7], 0.0);
    QVERIFY(Cell().SpikeTimes == spikes);
    QCOMPARE(Run().CurrentStep(), 1200);
    Action("Setinitialvalues1")->trigger();
    QVERIFY(d.Done());
    QVERIFY(table.contains("LSW=0.4"));
    QVERIFY(table.contains("EPSPd=7.5"));
    QVERIFY(table.contains("SleepC=4"));
    vandrel::WriteInitialFile(Cell(), tmp->path().toStdString() + "/", '.');
    const std::string initial = vandrel::test::ReadFile(tmp->path().toStdString() + "/initial.txt");
    QVERIFY(initial.find("LSW=0.4\r\n") != std::string::npos);
    // The run goes on with them.
    Start("100");
    QCOMPARE(Run().CurrentStep(), 1300);
  }

  // The dialog shows numbers in the windows' language (English here), even
  // where the files take the environment's comma (language_test: German).
  void valuesOnScreenInTheWindowsLanguage() {
    form->simulation().DecimalSeparator = ',';
    ModalDriver d;
    QString shown;
    d.Then(kDialog, [&](QWidget* dlg) {
      shown = Field(dlg, "Clog")->text() + "|" + Field(dlg, "IPSPd")->text();
      Field(dlg, "LSW")->setText("0.25");
      Click(dlg, "OKBtn");
    });
    Action("Modelparameters1")->trigger();
    QVERIFY(d.Done());
    QCOMPARE(shown, QStringLiteral("2.3026|-2.5"));
    QCOMPARE(Cell().LSW, 0.25);
  }
};

QTEST_MAIN(ModelParametersTest)
#include "model_parameters_test.moc"
