// The view windows' picture commands: exporting the chart pages, saving the
// phase diagram, and showing imported pages with the current one.
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/dialogs/picture_file_dialog.h"
#include "gui/view_windows/linear_chart_window.h"
#include "gui/view_windows/phase_diagram_window.h"
#include "gui/view_windows/picture_widget.h"
#include "gui_fixture.h"
#include "modal_driver.h"
#include "platform/bmp.h"
#include "platform/color.h"
#include "views/linear_chart.h"
#include "views/phase_map.h"

using vandrel::ViewKind;
using vandrel::test::Child;
using vandrel::test::GuiFixture;
using vandrel::test::ModalDriver;

namespace {

// Answers a file dialog with files of dir, or cancels it when names is empty.
void ChooseFiles(ModalDriver& d, const QString& dir, const QStringList& names) {
  // The lambda runs only once the dialog is up, after this function has returned, so dir and names
  // are captured by value; references to a caller's temporaries would dangle by then.
  d.Then("QFileDialog", [dir, names](QWidget* w) {
    auto* dlg = static_cast<QFileDialog*>(w);
    if (names.isEmpty()) {
      dlg->reject();
      return;
    }
    dlg->setDirectory(dir);
    // Typed into the name field, as a user would (several names quoted).
    QStringList quoted;
    // With several files the field gets "a.bmp" "b.bmp", each name in quotes and parted by spaces,
    // which is how QFileDialog tells them apart. A single name goes in bare.
    for (const QString& n : names) quoted << "\"" + n + "\"";
    dlg->findChild<QLineEdit*>("fileNameEdit")
        ->setText(names.size() == 1 ? names.first() : quoted.join(' '));
    // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
    // virtual, so QFileDialog's version still runs.
    static_cast<QDialog*>(dlg)->accept();  // the dialog's own checks run
  });
}

// Reads the colour the widget paints at picture position (x, y). The offset is added unscaled, so
// the result fits only while the picture is drawn at 1:1.
QColor ShownAt(QWidget* v, int x, int y) {
  auto* page = Child<vandrel::PictureWidget>(v, "client");
  const QImage shown = page->grab().toImage();
  return shown.pixelColor(page->PictureOrigin() + QPoint(x, y));
}

}  // namespace

// The answers to dialogs are queued on a ModalDriver before the action is triggered, because
// trigger() returns only after its dialogs have closed. Done() is then checked to see that the
// queued answers were used.
class ViewCommandsTest : public GuiFixture {
  Q_OBJECT

 private slots:
  void exportWritesEveryPageUnderTheChosenName() {
    Action("Linearchart1")->trigger();
    auto* viewer = Window(ViewKind::Linear);
    QVERIFY(viewer);
    QAction* exportItem = Child<QAction>(viewer, "Exportdiagrams1");
    QVERIFY(exportItem->isEnabled());
    QVERIFY(Child<QAction>(viewer, "Importdiagrams1")->isEnabled());
    QVERIFY(!Child<QAction>(viewer, "Scale1")->isEnabled());
    QVERIFY(!Child<QAction>(viewer, "showbg")->isEnabled());
    // New pages open at steps 450 and 901, and the next would open at 1352, so 1000 steps give
    // three pages.
    Start("1000");
    QCOMPARE(Views().Linear()->PageCount(), std::size_t{3});

    // A cancelled dialog must end the export without a file and without a success box, so no
    // Message() is queued here.
    ModalDriver cancel;
    ChooseFiles(cancel, tmp->path(), {});
    exportItem->trigger();
    QVERIFY(cancel.Done());
    QCOMPARE(QDir(tmp->path()).entryList(QDir::Files), QStringList());

    ModalDriver d;
    ChooseFiles(d, tmp->path(), {"run"});
    d.Message();
    exportItem->trigger();
    QVERIFY(d.Done());
    QCOMPARE(d.Messages, QStringList({"Success|Diagrams exported successfully"}));
    QCOMPARE(QDir(tmp->path()).entryList(QDir::Files, QDir::Name),
             QStringList({"run_0.bmp", "run_1.bmp", "run_2.bmp"}));
    // The number in the file name is the zero-based page index: run_0.bmp holds Page(0).
    for (std::size_t i = 0; i < 3; ++i) {
      const auto path = tmp->filePath(QString("run_%1.bmp").arg(i)).toStdString();
      QVERIFY(vandrel::LoadBmp(path) == Views().Linear()->Page(i));
    }
    QVERIFY(messages.isEmpty());
  }

  // The export asks about the page files it would replace, not about the
  // name typed, and starts where the last save put its simulation.
  void exportAsksAboutTheFilesItWrites() {
    QVERIFY(QDir(tmp->path()).mkdir("simulation_x"));
    // The save directory is the simulation's own folder, and the dialog is expected to open in the
    // folder that contains it, here tmp itself.
    form->simulation().Save.DatabaseDir = tmp->filePath("simulation_x/").toStdString();
    Action("Linearchart1")->trigger();
    auto* viewer = Window(ViewKind::Linear);
    QAction* exportItem = Child<QAction>(viewer, "Exportdiagrams1");
    Start("500");  // two pages
    // Of the two targets, run_0.bmp and run_1.bmp, just the second exists, so the question must
    // name that one file.
    QFile old(tmp->filePath("run_1.bmp"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    QFile unrelated(tmp->filePath("run"));  // the name typed: never written
    QVERIFY(unrelated.open(QIODevice::WriteOnly));
    unrelated.close();

    QString startedIn, question;
    // Runs one whole export, answering the replace question with the given button and leaving the
    // start folder and question text in startedIn and question.
    auto answer = [&](QMessageBox::StandardButton button) {
      ModalDriver d;
      d.Then("QFileDialog", [&](QWidget* w) {
        startedIn = static_cast<QFileDialog*>(w)->directory().absolutePath();
        w->findChild<QLineEdit*>("fileNameEdit")->setText("run");
        static_cast<QDialog*>(w)->accept();
      });
      d.Then("QMessageBox", [&, button](QWidget* w) {
        auto* box = static_cast<QMessageBox*>(w);
        QCOMPARE(box->objectName(), QStringLiteral("ReplaceQuestion"));
        question = box->text();
        box->button(button)->click();
      });
      // The success box follows only a Yes; after a No the export ends with the question.
      if (button == QMessageBox::Yes) d.Message();
      exportItem->trigger();
      QVERIFY(d.Done());
    };
    answer(QMessageBox::No);
    QCOMPARE(startedIn, QDir(tmp->path()).absolutePath());
    QCOMPARE(question, QDir::toNativeSeparators(tmp->filePath("run_1.bmp")) +
                           " already exists.\nDo you want to replace it?");
    // run_0.bmp is missing too, although nothing stood in its way: a No stops the whole export,
    // not just the clashing page.
    QCOMPARE(QDir(tmp->path()).entryList(QDir::Files, QDir::Name),
             QStringList({"run", "run_1.bmp"}));  // nothing written

    answer(QMessageBox::Yes);
    QCOMPARE(QDir(tmp->path()).entryList(QDir::Files, QDir::Name),
             QStringList({"run", "run_0.bmp", "run_1.bmp"}));
    QVERIFY(vandrel::LoadBmp(tmp->filePath("run_1.bmp").toStdString()) ==
            Views().Linear()->Page(1));
    // The wording for several files is checked by calling the function directly, since the export
    // above meets only one existing file.
    QCOMPARE(vandrel::ReplaceQuestionText({"a_0.bmp", "a_1.bmp"}),
             QStringLiteral("2 of the files to be written already exist:\na_0.bmp\na_1.bmp\n"
                            "Do you want to replace them?"));
  }

  void phaseSaveAlwaysAppendsBmp() {
    Action("Phasechart1")->trigger();
    auto* viewer = Window(ViewKind::Phase);
    QVERIFY(viewer);
    QAction* save = Child<QAction>(viewer, "Save1");
    QVERIFY(vandrel::test::ReadsAs(*save, QString("Save ")));
    QVERIFY(save->isEnabled());
    Start("2000");
    ModalDriver d;
    // The typed name already ends in .bmp and still gets the suffix, giving map.bmp.bmp.
    ChooseFiles(d, tmp->path(), {"map.bmp"});
    d.Message();
    save->trigger();
    QVERIFY(d.Done());
    QCOMPARE(d.Messages, QStringList({"Success|Diagram saved."}));
    QCOMPARE(QDir(tmp->path()).entryList(QDir::Files), QStringList({"map.bmp.bmp"}));
    QVERIFY(vandrel::LoadBmp(tmp->filePath("map.bmp.bmp").toStdString()) ==
            form->simulation().Views().Phase()->Image());
  }

  void importedPagesShowDimmedAndChangeNothingSaved() {
    // An "earlier run": a page with a yellow trace where the current page is black.
    vandrel::Picture old(vandrel::LinearChart::kPageWidth, vandrel::LinearChart::kPageHeight);
    old.Fill(vandrel::kBlack);
    for (int x = 0; x < 450; ++x) old.SetPixel(x, 330, vandrel::kYellow);
    vandrel::SaveBmp(old, tmp->filePath("old_0.bmp").toStdString());
    vandrel::SaveBmp(old, tmp->filePath("old_1.bmp").toStdString());

    Action("Linearchart1")->trigger();
    auto* viewer = Window(ViewKind::Linear);
    QAction* importItem = Child<QAction>(viewer, "Importdiagrams1");
    QAction* showImported = Child<QAction>(viewer, "showbg");
    // Held by value, so the later comparisons are against the pixels from before the import.
    const vandrel::Picture before = Views().Linear()->ShownPage();
    QCOMPARE(before.GetPixel(40, 330), vandrel::kBlack);
    QCOMPARE(ShownAt(viewer, 40, 330), QColor(0, 0, 0));

    ModalDriver d;
    // Both files hold the same picture, so the colour checks don't depend on the order of the
    // names.
    ChooseFiles(d, tmp->path(), {"old_1.bmp", "old_0.bmp"});
    importItem->trigger();
    QVERIFY(d.Done());
    QVERIFY(showImported->isEnabled());
    QVERIFY(showImported->isChecked());
    // Imported colours are shown at half strength: yellow (255, 255, 0) becomes 255 / 2 = 127 in
    // red and green.
    QCOMPARE(ShownAt(viewer, 40, 330), QColor(127, 127, 0));
    QCOMPARE(ShownAt(viewer, 40, 280), QColor(255, 0, 0));  // the page's own threshold line
    // The imported page is blended in on the screen only; the chart's own page keeps its pixels.
    QVERIFY(Views().Linear()->ShownPage() == before);

    showImported->trigger();  // unchecked: the page alone
    QVERIFY(!showImported->isChecked());
    QCOMPARE(ShownAt(viewer, 40, 330), QColor(0, 0, 0));
    // Switched on again so that the export below runs with the imported page visible and shows
    // that it stays out of the file.
    showImported->trigger();

    ModalDriver ex;
    ChooseFiles(ex, tmp->path(), {"now"});
    ex.Message();
    Child<QAction>(viewer, "Exportdiagrams1")->trigger();
    QVERIFY(ex.Done());
    QVERIFY(vandrel::LoadBmp(tmp->filePath("now_0.bmp").toStdString()) == before);

    // A file that is not a picture: the message, and the earlier import stays.
    QFile bad(tmp->filePath("bad_0.bmp"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("not a bitmap");
    bad.close();
    ModalDriver again;
    ChooseFiles(again, tmp->path(), {"bad_0.bmp"});
    importItem->trigger();
    QVERIFY(again.Done());
    // This error arrives in the fixture's messages, not through the driver, so no Message() was
    // queued for it.
    QCOMPARE(messages.size(), 1);
    QVERIFY(showImported->isChecked());
    QCOMPARE(ShownAt(viewer, 40, 330), QColor(127, 127, 0));
  }
};

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is defined in this source file, not in a header.
QTEST_MAIN(ViewCommandsTest)
#include "view_commands_test.moc"
