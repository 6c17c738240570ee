// "&Save as a new database" and "&Save" through the main window's menu and
// the save dialog: what is written, and what stays on disk after a failure.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <sys/resource.h>

#include <csignal>

#include "app/schedule_editing.h"
#include "archive/database_dir.h"
#include "gui/dialogs/frequencies_dialog.h"
#include "gui/dialogs/save_dialog.h"
#include "gui_fixture.h"
#include "modal_driver.h"

using vandrel::SaveDialog;
using vandrel::test::Child;
using vandrel::test::FillAndSave;
using vandrel::test::GuiFixture;
using vandrel::test::ModalDriver;

namespace {

// ModalDriver steps name the dialog they expect by this class name, so it has to match the
// dialog's real one, namespace included.
constexpr const char* kForm2 = "vandrel::SaveDialog";

// Names come back sorted and include subdirectories, so comparing the whole list also proves that
// nothing extra was written. A directory that does not exist gives an empty list, and hidden
// entries are not listed.
QStringList Files(const QString& dir) {
  return QDir(dir).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// Opened without text translation, so the "\r\n" line ends reach the comparisons unchanged. A file
// that cannot be opened gives "<missing>", which a failed comparison then prints, while an empty
// file gives an empty array.
QByteArray Read(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  return f.readAll();
}

}  // namespace

// Each test queues its answers on a ModalDriver before it triggers the save, because the action
// returns only once the dialogs have closed; Done() then tells whether the queued steps ran. Two
// records must be kept apart: the driver's Messages holds the message boxes it answered, as
// "title|text", and the fixture's messages holds the texts of failures while writing. The outcome
// is read from the files on disk, from the simulation's Save data and from whether "&Save" is
// enabled.
class SaveDialogTest : public GuiFixture {
  Q_OBJECT

 private slots:
  // The step only copies values out of the dialog and the checks follow afterwards. A failing
  // QVERIFY returns just from the function it stands in, so inside the lambda it would skip the
  // Cancel click and leave the dialog open.
  void dialogStartsFromItsDefaultsAndCancelWritesNothing() {
    QVERIFY(Action("Savetodatabase1")->isEnabled());
    QVERIFY(!Action("Save1")->isEnabled());
    ModalDriver d;
    QString title, path, labels, memo, check, buttons;
    QSize size;
    QRect labelRect, pathRect, browseRect, label1Rect, memoRect, checkRect, saveRect, cancelRect;
    d.Then(kForm2, [&](QWidget* dlg) {
      title = dlg->windowTitle();
      size = dlg->size();
      path = Child<QLineEdit>(dlg, "path")->text();
      labels =
          Child<QLabel>(dlg, "pathLabel")->text() + "|" + Child<QLabel>(dlg, "Label1")->text();
      memo = Child<QPlainTextEdit>(dlg, "Memo1")->toPlainText();
      auto* box = Child<QCheckBox>(dlg, "CheckBox1");
      check = box->text() + (box->isChecked() ? " on" : " off");
      buttons = Child<QPushButton>(dlg, "BitBtn2")->text() + "|" +
                Child<QPushButton>(dlg, "BitBtn3")->text();
      labelRect = Child<QLabel>(dlg, "pathLabel")->geometry();
      browseRect = Child<QPushButton>(dlg, "BrowseBtn")->geometry();
      label1Rect = Child<QLabel>(dlg, "Label1")->geometry();
      pathRect = Child<QLineEdit>(dlg, "path")->geometry();
      memoRect = Child<QPlainTextEdit>(dlg, "Memo1")->geometry();
      checkRect = Child<QCheckBox>(dlg, "CheckBox1")->geometry();
      saveRect = Child<QPushButton>(dlg, "BitBtn2")->geometry();
      cancelRect = Child<QPushButton>(dlg, "BitBtn3")->geometry();
      // A usable path is typed before cancelling, so that a save made by mistake would show up as
      // "never" in the temporary directory.
      Child<QLineEdit>(dlg, "path")->setText(tmp->filePath("never"));
      Child<QPushButton>(dlg, "BitBtn3")->click();
    });
    Action("Savetodatabase1")->trigger();
    QVERIFY(d.Done());
    QCOMPARE(title, QString("Saving simulation to database"));
    // As drawn, larger where the desktop's type needs it.
    QVERIFY(size.width() >= 291 && size.height() >= 411);
    QCOMPARE(path, QString::fromStdString(vandrel::DefaultBaseDir()));
    QVERIFY(path.endsWith("/baza"));
    QCOMPARE(labels, QString("Save to: |Description:"));
    QCOMPARE(memo, QString());
    QCOMPARE(check, QString("save linear charts off"));
    QCOMPARE(buttons, QString("Save|Cancel"));
    // The path row: caption, path, folder button, left to right on one line.
    QVERIFY(labelRect.right() < pathRect.left() && pathRect.right() < browseRect.left());
    // The three widgets may differ in height, so they need only overlap the band of the path
    // field, not share its top edge.
    QVERIFY(labelRect.intersects(QRect(0, pathRect.top(), size.width(), pathRect.height())));
    QVERIFY(browseRect.intersects(QRect(0, pathRect.top(), size.width(), pathRect.height())));
    // Then, top to bottom: the caption, the description, the charts box and
    // the two buttons side by side, all within the window.
    QVERIFY(pathRect.bottom() < label1Rect.top());
    QVERIFY(label1Rect.bottom() < memoRect.top());
    QVERIFY(memoRect.bottom() < checkRect.top());
    QVERIFY(checkRect.bottom() < saveRect.top());
    QCOMPARE(saveRect.top(), cancelRect.top());
    QVERIFY(saveRect.right() < cancelRect.left());
    QVERIFY(memoRect.width() >= 249 && memoRect.height() >= 120);
    for (const QRect& r : {labelRect, pathRect, browseRect, label1Rect, memoRect, checkRect, saveRect,
                           cancelRect})
      QVERIFY(QRect(QPoint(0, 0), size).contains(r));
    QCOMPARE(d.Messages, QStringList());
    QCOMPARE(Files(tmp->path()), QStringList());
    QVERIFY(!Action("Save1")->isEnabled());
    QVERIFY(form->simulation().Save.DatabaseDir.empty());
    QVERIFY(!form->findChild<SaveDialog*>());
  }

  // With no view open there are no pictures and no table of values to write, which leaves the
  // description, the schedule, the initial values and the intervals file.
  void saveWithNoViewOpenWritesExactlyFourFiles() {
    Start("300");
    const QString base = tmp->filePath("db");  // missing: created
    QVERIFY(SavedAsNewDatabase(base, "first line\nsecond line"));
    QVERIFY(messages.isEmpty());

    const auto& save = form->simulation().Save;
    const QString dirName = QString::fromStdString(vandrel::SimulationDirName(save.SimulationName));
    QVERIFY(dirName.startsWith("simulation_"));
    // The directory name is derived from the simulation's name, which desc.txt keeps unaltered in
    // its first line; only the derived form has to do without spaces and colons.
    QVERIFY(!dirName.contains(' ') && !dirName.contains(':'));
    QCOMPARE(Files(base), QStringList({dirName}));
    const QString dir = base + "/" + dirName + "/";
    QCOMPARE(QString::fromStdString(save.DatabaseDir), dir);
    QCOMPARE(Files(dir),
             QStringList({"desc.txt", "frequencies.txt", "initial.txt", "interwals.txt"}));
    // Splitting at "\n" leaves the "\r" on each line, so the expected values below prove the line
    // ends too. The "\n" typed in the description must also come out as "\r\n". value() gives an
    // empty array past the end, so a file that is too short fails the comparison instead of
    // crashing.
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
    // New disables "&Save" but leaves DatabaseDir set, so a directory that is not empty does not
    // mean that saving into it is allowed.
    Action("New1")->trigger();
    QVERIFY(!Action("Save1")->isEnabled());
    QCOMPARE(QString::fromStdString(save.DatabaseDir), dir);  // New keeps it
  }

  // Ctrl+S before any save has nowhere to save into: it opens "Save as a
  // new database"; once that is confirmed, it saves again into the same
  // directory, as "&Save" does.
  void ctrlSBeforeAnySaveOpensTheSaveDialog() {
    Start("200");
    ModalDriver d;
    // Steps are queued in the order the windows appear: first the save dialog, then the box that
    // reports success.
    FillAndSave(d, tmp->filePath("db"), "by the key");
    d.Message();
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(d.Done());
    QCOMPARE(d.Messages, QStringList({"Success|Saved to database"}));
    const std::string dir = form->simulation().Save.DatabaseDir;
    QVERIFY(!dir.empty());
    // Both actions answer Ctrl+S, so just one may be enabled at a time: Qt treats a key shared by
    // two enabled shortcuts as ambiguous and triggers neither action.
    QVERIFY(Action("Save1")->isEnabled());
    QVERIFY(!Action("FirstSaveKey")->isEnabled());
    // Now the key is "&Save"'s: no dialog, the same directory.
    ModalDriver again;
    again.Message();
    // The message box took the focus; the class is back in the main window.
    QApplication::setActiveWindow(form.get());
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(again.Done());
    QCOMPARE(again.Messages, QStringList({"Success|Saved to database"}));
    QCOMPARE(form->simulation().Save.DatabaseDir, dir);
    // Still one simulation directory: the second save made no new one.
    QCOMPARE(Files(tmp->filePath("db")).size(), 1);
  }

  // After New, "&Save" is withdrawn: Ctrl+S asks for a new database again,
  // never writes the new run over the last one's files.
  void ctrlSAfterNewAsksForANewDatabaseAgain() {
    Start("50");
    QVERIFY(SavedAsNewDatabase(tmp->filePath("db")));
    Action("New1")->trigger();  // the run was saved: nothing asked
    QVERIFY(!Action("Save1")->isEnabled());
    Start("30");
    ModalDriver again;
    bool dialogShown = false;
    // Cancelling keeps the count of directories at one, and the flag proves that the key opened
    // the dialog rather than writing straight away.
    again.Then(kForm2, [&](QWidget* dlg) {
      dialogShown = true;
      Child<QPushButton>(dlg, "BitBtn3")->click();
    });
    QApplication::setActiveWindow(form.get());
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(again.Done());
    QVERIFY(dialogShown);
    QCOMPARE(Files(tmp->filePath("db")).size(), 1);
  }

  void saveWithViewsOpen_data() {
    QTest::addColumn<bool>("charts");
    QTest::newRow("with linear charts") << true;
    QTest::newRow("without linear charts") << false;
  }

  // The linear chart is open in both rows, so its pictures depend on the check box alone, while
  // the other three views are written either way.
  void saveWithViewsOpen() {
    QFETCH(bool, charts);
    for (const char* view : {"Numericalvalues1", "Linearchart1", "Phasechart1", "Neuronmodel1"})
      Action(view)->trigger();
    Start("1000");  // three chart pages: 0..449, 451..900, 902..
    QVERIFY(SavedAsNewDatabase(tmp->path(), {}, charts));
    const QString dir = QString::fromStdString(form->simulation().Save.DatabaseDir);
    QStringList expected = {"desc.txt",    "frequencies.txt", "initial.txt", "interwals.txt",
                            "neuron.bmp",  "numerical.txt",   "phase.bmp"};
    if (charts) expected << "linear_0.bmp" << "linear_1.bmp" << "linear_2.bmp";
    // Files() returns its names sorted, and the chart pages were appended at the end, so the
    // expected list needs the same order.
    expected.sort();
    QCOMPARE(Files(dir), expected);
    QCOMPARE(form->simulation().Save.SaveLinearCharts, charts);
  }

  // Input 7 is index 6 everywhere here: the table row, FreqTab and the section "[6]". The first
  // save writes three entries, at steps 0, 800 and 1600. After two are deleted, "&Save" rewrites
  // the section with count=1 but leaves the 1.* and 2.* keys in place, so the number of keys does
  // not tell how many entries are current.
  void saveAfterAShortenedScheduleKeepsTheOldEntries() {
    QVERIFY(SavedAsNewDatabase(tmp->path(), "run one"));
    const QString dir = QString::fromStdString(form->simulation().Save.DatabaseDir);
    const QByteArray desc = Read(dir + "desc.txt");

    // Input 7 loses its 100 Hz burst through the schedule editor.
    ModalDriver edit;
    edit.Then("vandrel::FrequenciesDialog", [](QWidget* dlg) {
      auto* table = Child<QTreeWidget>(dlg, "ListView1");
      QTreeWidgetItem* input7 = table->topLevelItem(6);
      table->setFocus();
      table->clearSelection();
      // Row 0, the entry from step 0, stays; the selection was cleared first so that Delete takes
      // just these two rows.
      for (int r : {1, 2}) input7->child(r)->setSelected(true);
      QTest::keyClick(table, Qt::Key_Delete);
    });
    edit.Click("vandrel::FrequenciesDialog", "Button1");
    Action("Setfrequency1")->trigger();
    QVERIFY(edit.Done());
    QCOMPARE(form->simulation().Stim.FreqTab()[6].size(), std::size_t{1});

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
    // A plain file where a parent directory is needed makes the creation fail for any user,
    // whereas withdrawn permissions would not stop root.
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
    // This failure comes before a simulation directory exists, so DatabaseDir stays empty, unlike
    // a failure while writing the files.
    QVERIFY(form->simulation().Save.DatabaseDir.empty());
    QVERIFY(!form->findChild<SaveDialog*>());
  }

  void takenSimulationDirectoryNameGetsTheNextFreeOne() {
    // Something holds the simulation directory's name already (an earlier
    // save within the same second, or a file): the new simulation gets its
    // own directory, and "&Save" keeps writing there.
    ModalDriver d;
    QString simDir;
    d.Then(kForm2, [&](QWidget* dlg) {
      // The name has to be occupied before the Save click in the same step, since that click
      // creates the directory.
      simDir = SimulationDirIn(tmp->path());
      QFile f(simDir);
      if (f.open(QIODevice::WriteOnly)) f.close();
      // A trailing separator gets no second one.
      Child<QLineEdit>(dlg, "path")->setText(tmp->path() + "/");
      Child<QPushButton>(dlg, "BitBtn2")->click();
    });
    d.Message();
    Action("Savetodatabase1")->trigger();
    QVERIFY(d.Done());
    QCOMPARE(d.Messages, QStringList({"Success|Saved to database"}));
    QVERIFY(QFileInfo(simDir).isFile());
    const QString taken = simDir + "_2/";
    QCOMPARE(QString::fromStdString(form->simulation().Save.DatabaseDir), taken);
    QCOMPARE(Files(taken),
             QStringList({"desc.txt", "frequencies.txt", "initial.txt", "interwals.txt"}));
    Start("100");
    ModalDriver again;
    again.Message();
    Action("Save1")->trigger();
    QVERIFY(again.Done());
    // The two entries are the file that held the name and the "_2" directory; the later "&Save"
    // added no third.
    QCOMPARE(Files(tmp->path()).size(), 2);
    QCOMPARE(QString::fromStdString(form->simulation().Save.DatabaseDir), taken);
  }

  void emptyPathIsRefusedAndTheDialogStaysOpen() {
    ModalDriver d;
    bool stillOpen = false;
    QString kept;
    d.Then(kForm2, [](QWidget* dlg) {
      Child<QLineEdit>(dlg, "path")->clear();
      Child<QPlainTextEdit>(dlg, "Memo1")->setPlainText("kept");
      Child<QPushButton>(dlg, "BitBtn2")->click();
    });
    d.Message();
    // The same dialog is expected again once the error box closes. The description typed earlier
    // shows that it is the first dialog and not a fresh one.
    d.Then(kForm2, [&](QWidget* dlg) {
      stillOpen = dlg->isVisible();
      kept = Child<QPlainTextEdit>(dlg, "Memo1")->toPlainText();
      Child<QPushButton>(dlg, "BitBtn3")->click();
    });
    Action("Savetodatabase1")->trigger();
    QVERIFY(d.Done());
    QCOMPARE(d.Messages, QStringList({QString("Error|") + vandrel::kEmptyBaseDirMessage}));
    QVERIFY(stillOpen);
    QCOMPARE(kept, QString("kept"));
    QVERIFY(messages.isEmpty());
    QVERIFY(!Action("Save1")->isEnabled());
  }

  void leadingTildeIsTheHomeDirectory() {
    const QByteArray home = qgetenv("HOME");
    // HOME points into the temporary directory only while the save runs. It is put back before the
    // first check, because a failing check leaves the function and later tests would inherit the
    // changed value.
    qputenv("HOME", QFile::encodeName(tmp->path()));
    ModalDriver d;
    FillAndSave(d, "~/db");
    d.Message();
    Action("Savetodatabase1")->trigger();
    qputenv("HOME", home);
    QVERIFY(d.Done());
    QCOMPARE(d.Messages, QStringList({"Success|Saved to database"}));
    const QString dir = QString::fromStdString(form->simulation().Save.DatabaseDir);
    QVERIFY2(dir.startsWith(tmp->path() + "/db/simulation_"), qPrintable(dir));
    QCOMPARE(Files(tmp->filePath("db")).size(), 1);
  }

  void fileThatCannotBeWrittenEndsTheSave() {
    // A disk that takes no file beyond 500 bytes (the file size limit of
    // `ulimit -f`): "desc.txt" fits, "frequencies.txt" does not and is not
    // left cut; nothing after it is written.
    ModalDriver d;
    d.Then(kForm2, [&](QWidget* dlg) {
      Child<QLineEdit>(dlg, "path")->setText(tmp->path());
      Child<QPushButton>(dlg, "BitBtn2")->click();
    });
    struct rlimit saved {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process; with the signal ignored, a write beyond the limit fails
    // with an error that the program can report.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, so it can be raised again without privileges. It holds for
    // the whole process, hence it spans nothing but the save and is lifted before any check can
    // leave the function.
    small.rlim_cur = 500;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    Action("Savetodatabase1")->trigger();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldSignal);
    QVERIFY(d.Done());
    QCOMPARE(d.Messages, QStringList());
    // DatabaseDir is already set when the write fails, so it is the disabled "&Save" that marks
    // the save as not completed.
    const QString simDir = QString::fromStdString(form->simulation().Save.DatabaseDir);
    QCOMPARE(messages, QStringList({"Unable to write to " + simDir + "frequencies.txt"}));
    QCOMPARE(Files(simDir), QStringList({"desc.txt"}));
    QVERIFY(!Action("Save1")->isEnabled());
  }

 private:
  // The directory the save dialog shown now creates under base.
  QString SimulationDirIn(const QString& base) const {
    const std::string& name = form->simulation().Save.SimulationName;
    // No separator at the end, so a caller can create a file of this name or append a suffix such
    // as "_2/".
    return base + "/" + QString::fromStdString(vandrel::SimulationDirName(name));
  }
};

// Runs the private slots as tests, calling each once per row where a slot of the same name ending
// in "_data" supplies rows.
QTEST_MAIN(SaveDialogTest)
#include "save_dialog_test.moc"
