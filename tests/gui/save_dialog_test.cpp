// "&Save as a new database" and "&Save" through the main window's menu and
// the save dialog: what is written, and what stays on disk after a failure.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "app/schedule_editing.h"
#include "archive/database_dir.h"
#include "gui/dialogs/change_freq_dialog.h"
#include "gui/dialogs/config_dialog.h"
#include "gui/dialogs/save_dialog.h"
#include "gui_fixture.h"
#include "modal_driver.h"

using vandrel::TForm2;
using vandrel::test::GuiFixture;
using vandrel::test::ModalDriver;

namespace {

constexpr const char* kForm2 = "vandrel::TForm2";

QStringList Files(const QString& dir) {
  return QDir(dir).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray Read(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  return f.readAll();
}

// The save dialog answered with a base directory, a description and the box.
void FillAndSave(ModalDriver& d, const QString& base, const QString& description = {},
                 bool charts = false) {
  d.Then(kForm2, [=](QWidget* w) {
    auto* dlg = static_cast<TForm2*>(w);
    dlg->path->setText(base);
    dlg->Memo1->setPlainText(description);
    dlg->CheckBox1->setChecked(charts);
    dlg->BitBtn2->click();
  });
}

}  // namespace

class SaveDialogTest : public GuiFixture {
  Q_OBJECT

 private slots:
  void dialogStartsFromItsDefaultsAndCancelWritesNothing() {
    QVERIFY(Action("Savetodatabase1")->isEnabled());
    QVERIFY(!Action("Save1")->isEnabled());
    ModalDriver d;
    QString title, path, labels, memo, check, buttons;
    QSize size;
    QRect pathRect, memoRect, checkRect, saveRect, cancelRect;
    d.Then(kForm2, [&](QWidget* w) {
      auto* dlg = static_cast<TForm2*>(w);
      title = dlg->windowTitle();
      size = dlg->size();
      path = dlg->path->text();
      labels = dlg->pathLabel->text() + "|" + dlg->Label1->text();
      memo = dlg->Memo1->toPlainText();
      check = dlg->CheckBox1->text() + (dlg->CheckBox1->isChecked() ? " on" : " off");
      buttons = dlg->BitBtn2->text() + "|" + dlg->BitBtn3->text();
      pathRect = dlg->path->geometry();
      memoRect = dlg->Memo1->geometry();
      checkRect = dlg->CheckBox1->geometry();
      saveRect = dlg->BitBtn2->geometry();
      cancelRect = dlg->BitBtn3->geometry();
      dlg->path->setText(tmp->filePath("never"));
      dlg->BitBtn3->click();
    });
    Action("Savetodatabase1")->trigger();
    QVERIFY(d.Done());
    QCOMPARE(title, QString("Saving simulation to database"));
    QCOMPARE(size, QSize(291, 411));
    QCOMPARE(path, QString::fromStdString(vandrel::DefaultBaseDir()));
    QVERIFY(path.endsWith("/baza"));
    QCOMPARE(labels, QString("Save to: |Description:"));
    QCOMPARE(memo, QString());
    QCOMPARE(check, QString("save linear charts off"));
    QCOMPARE(buttons, QString("Save|Cancel"));
    QCOMPARE(pathRect, QRect(56, 24, 209, 21));
    QCOMPARE(memoRect, QRect(16, 96, 249, 185));
    QCOMPARE(checkRect, QRect(16, 304, 249, 17));
    QCOMPARE(saveRect, QRect(56, 344, 75, 25));
    QCOMPARE(cancelRect, QRect(152, 344, 75, 25));
    QCOMPARE(d.Messages, QStringList());
    QCOMPARE(Files(tmp->path()), QStringList());
    QVERIFY(!Action("Save1")->isEnabled());
    QVERIFY(form->simulation().Save.DatabaseDir.empty());
    QVERIFY(!TForm2::Instance());
  }

  void saveWithNoViewOpenWritesExactlyFourFiles() {
    Start("300");
    ModalDriver d;
    const QString base = tmp->filePath("db");  // missing: created
    FillAndSave(d, base, "first line\nsecond line");
    d.Message();
    Action("Savetodatabase1")->trigger();
    QVERIFY(d.Done());
    QCOMPARE(d.Messages, QStringList({"Success|Saved to database"}));
    QVERIFY(messages.isEmpty());

    const auto& save = form->simulation().Save;
    const QString dirName = QString::fromStdString(vandrel::SimulationDirName(save.SimulationName));
    QVERIFY(dirName.startsWith("simulation_"));
    QVERIFY(!dirName.contains(' ') && !dirName.contains(':'));
    QCOMPARE(Files(base), QStringList({dirName}));
    const QString dir = base + "/" + dirName + "/";
    QCOMPARE(QString::fromStdString(save.DatabaseDir), dir);
    QCOMPARE(Files(dir),
             QStringList({"desc.txt", "frequencies.txt", "initial.txt", "interwals.txt"}));
    const QList<QByteArray> desc = Read(dir + "desc.txt").split('\n');
    QCOMPARE(desc.value(0), "Start simulation: " + QByteArray::fromStdString(save.SimulationName) +
                                "\r");
    QVERIFY(desc.value(1).startsWith("End simulation: "));
    QCOMPARE(desc.value(2), QByteArray("\r"));
    QCOMPARE(desc.value(3), QByteArray("first line\r"));
    QCOMPARE(desc.value(4), QByteArray("second line\r"));
    QVERIFY(Read(dir + "frequencies.txt").startsWith("[Frequencies]\r\ncount=16\r\n"));
    QVERIFY(Read(dir + "initial.txt").contains("LSW=0.2\r\n"));

    QVERIFY(Action("Save1")->isEnabled());
    Action("New1")->trigger();
    QVERIFY(!Action("Save1")->isEnabled());
    QCOMPARE(QString::fromStdString(save.DatabaseDir), dir);  // New keeps it
  }

  void saveWithViewsOpen_data() {
    QTest::addColumn<bool>("charts");
    QTest::newRow("with linear charts") << true;
    QTest::newRow("without linear charts") << false;
  }

  void saveWithViewsOpen() {
    QFETCH(bool, charts);
    for (const char* view : {"Numericalvalues1", "Linearchart1", "Phasechart1", "Neuronmodel1"})
      Action(view)->trigger();
    Start("1000");  // three chart pages: 0..449, 451..900, 902..
    ModalDriver d;
    FillAndSave(d, tmp->path(), {}, charts);
    d.Message();
    Action("Savetodatabase1")->trigger();
    QVERIFY(d.Done());
    QCOMPARE(d.Messages, QStringList({"Success|Saved to database"}));
    const QString dir = QString::fromStdString(form->simulation().Save.DatabaseDir);
    QStringList expected = {"desc.txt",    "frequencies.txt", "initial.txt", "interwals.txt",
                            "neuron.bmp",  "numerical.txt",   "phase.bmp"};
    if (charts) expected << "linear_0.bmp" << "linear_1.bmp" << "linear_2.bmp";
    expected.sort();
    QCOMPARE(Files(dir), expected);
    QCOMPARE(form->simulation().Save.SaveLinearCharts, charts);
  }

  void saveAfterAShortenedScheduleKeepsTheOldEntries() {
    ModalDriver d;
    FillAndSave(d, tmp->path(), "run one");
    d.Message();
    Action("Savetodatabase1")->trigger();
    QVERIFY(d.Done());
    const QString dir = QString::fromStdString(form->simulation().Save.DatabaseDir);
    const QByteArray desc = Read(dir + "desc.txt");

    // Input 7 loses its 100 Hz burst through the schedule editor.
    ModalDriver edit;
    edit.Then("vandrel::TConfigDlg", [](QWidget* w) {
      auto* dlg = static_cast<vandrel::TConfigDlg*>(w);
      dlg->ListView1->selectRow(6);
      dlg->ListView1DblClick();
    });
    edit.Then("vandrel::TFreqDlg", [](QWidget* w) {
      auto* dlg = static_cast<vandrel::TFreqDlg*>(w);
      dlg->ListView1->clearSelection();
      for (int r : {1, 2})
        dlg->ListView1->selectionModel()->select(
            dlg->ListView1->model()->index(r, 0),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
      dlg->Remove->click();
      dlg->OKBtn->click();
    });
    edit.Click("vandrel::TConfigDlg", "Button1");
    Action("Setfrequency1")->trigger();
    QVERIFY(edit.Done());
    QCOMPARE(form->simulation().Stim.FreqTab[6].size(), std::size_t{1});

    ModalDriver again;
    again.Message();
    Action("Save1")->trigger();
    QVERIFY(again.Done());
    QCOMPARE(again.Messages, QStringList({"Success|Saved to database"}));
    const QByteArray freq = Read(dir + "frequencies.txt");
    const int at = freq.indexOf("[6]\r\n");
    QVERIFY(at >= 0);
    const QByteArray section = freq.mid(at, freq.indexOf("[7]", at) - at);
    QCOMPARE(section, QByteArray("[6]\r\ncount=1\r\n0.v=0\r\n0.q=25\r\n1.v=800\r\n1.q=100\r\n"
                                 "2.v=1600\r\n2.q=25\r\ntype=ext\r\n\r\n"));
    QCOMPARE(Read(dir + "desc.txt"), desc);  // "&Save" leaves the description
  }

  void baseDirectoryThatCannotBeCreated() {
    QFile blocker(tmp->filePath("plain"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString base = tmp->filePath("plain/db");
    ModalDriver d;
    FillAndSave(d, base);
    Action("Savetodatabase1")->trigger();
    QVERIFY(d.Done());
    QCOMPARE(messages, QStringList({"Cannot crate " + base + "/"}));
    QCOMPARE(d.Messages, QStringList());  // no "Saved to database"
    QCOMPARE(Files(tmp->path()), QStringList({"plain"}));
    QVERIFY(!Action("Save1")->isEnabled());
    QVERIFY(form->simulation().Save.DatabaseDir.empty());
    QVERIFY(!TForm2::Instance());
  }

  void simulationDirectoryThatCannotBeCreated() {
    ModalDriver d;
    QString simDir;
    d.Then(kForm2, [&](QWidget* w) {
      // A regular file holds the simulation directory's name.
      auto* dlg = static_cast<TForm2*>(w);
      simDir = tmp->filePath(QString::fromStdString(vandrel::SimulationDirName(dlg->SimName)));
      QFile f(simDir);
      if (f.open(QIODevice::WriteOnly)) f.close();
      dlg->path->setText(tmp->path() + "/");  // a trailing separator gets no second one
      dlg->BitBtn2->click();
    });
    Action("Savetodatabase1")->trigger();
    QVERIFY(d.Done());
    QCOMPARE(messages, QStringList({"Cannot create " + simDir + "/"}));
    QCOMPARE(Files(tmp->path()).size(), 1);
    QVERIFY(QFileInfo(simDir).isFile());
    QVERIFY(!Action("Save1")->isEnabled());
  }

  void emptyPathIsRefusedAndTheDialogStaysOpen() {
    ModalDriver d;
    bool stillOpen = false;
    QString kept;
    d.Then(kForm2, [](QWidget* w) {
      auto* dlg = static_cast<TForm2*>(w);
      dlg->path->clear();
      dlg->Memo1->setPlainText("kept");
      dlg->BitBtn2->click();
    });
    d.Message();
    d.Then(kForm2, [&](QWidget* w) {
      auto* dlg = static_cast<TForm2*>(w);
      stillOpen = dlg->isVisible();
      kept = dlg->Memo1->toPlainText();
      dlg->BitBtn3->click();
    });
    Action("Savetodatabase1")->trigger();
    QVERIFY(d.Done());
    QCOMPARE(d.Messages, QStringList({QString("Error|") + vandrel::kEmptyBaseDirMessage}));
    QVERIFY(stillOpen);
    QCOMPARE(kept, QString("kept"));
    QVERIFY(messages.isEmpty());
    QVERIFY(!Action("Save1")->isEnabled());
  }

  void fileThatCannotBeWrittenEndsTheSave() {
    // The simulation directory exists already with a directory where
    // "initial.txt" belongs: the files before it stay, nothing after it.
    ModalDriver d;
    QString simDir;
    d.Then(kForm2, [&](QWidget* w) {
      auto* dlg = static_cast<TForm2*>(w);
      simDir = tmp->filePath(QString::fromStdString(vandrel::SimulationDirName(dlg->SimName)));
      QDir().mkpath(simDir + "/initial.txt");
      dlg->path->setText(tmp->path());
      dlg->BitBtn2->click();
    });
    Action("Savetodatabase1")->trigger();
    QVERIFY(d.Done());
    QCOMPARE(d.Messages, QStringList());
    QCOMPARE(messages, QStringList({"Unable to write to " + simDir + "/initial.txt"}));
    QCOMPARE(Files(simDir), QStringList({"desc.txt", "frequencies.txt", "initial.txt"}));
    QVERIFY(!Action("Save1")->isEnabled());
  }
};

QTEST_MAIN(SaveDialogTest)
#include "save_dialog_test.moc"
