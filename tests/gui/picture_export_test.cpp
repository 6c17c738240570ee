// File > "Export picture..." and "Print..." of the view windows: the view's
// picture with its numbers as PNG or SVG, and on a page.
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QtTest>

#include "gui/picture_commands.h"
#include "gui_fixture.h"
#include "modal_driver.h"
#include "views/soma_potential_plot.h"

using vandrel::ViewKind;
using vandrel::test::Child;
using vandrel::test::GuiFixture;
using vandrel::test::ModalDriver;

namespace {

// Queues one answer for the next file chooser. With an empty filter the dialog keeps the filter it
// opened with. The name goes into Qt's own "fileNameEdit" field, so the chooser must be Qt's
// widget dialog, not a native one.
void AnswerFile(ModalDriver& d, const QString& file, const QString& filter = {}) {
  d.Then("QFileDialog", [file, filter](QWidget* w) {
    auto* dlg = static_cast<QFileDialog*>(w);
    if (!filter.isEmpty()) dlg->selectNameFilter(filter);
    // Selecting a filter from code does not raise the signal that a user's choice does, so it is
    // emitted by hand for any listener.
    if (!filter.isEmpty()) emit dlg->filterSelected(filter);
    dlg->findChild<QLineEdit*>("fileNameEdit")->setText(file);
    // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so the file
    // dialog's own checks still run.
    static_cast<QDialog*>(dlg)->accept();
  });
}

}  // namespace

class PictureExportTest : public GuiFixture {
  Q_OBJECT

 private slots:
  void everyViewWindowOffersTheItems() {
    for (const vandrel::ViewKindInfo& info : vandrel::kViewKinds) {
      form->ShowView(info.Kind);
      vandrel::ViewWindow* w = Window(info.Kind);
      QVERIFY(w);
      QVERIFY2(Child<QAction>(w, "Exportpicture1"), info.Name.data());
      QVERIFY2(Child<QAction>(w, "Print1"), info.Name.data());
    }
  }

  void aViewIsExportedAsPngAndAsSvgWithItsLabels() {
    Action("Somapotential1")->trigger();
    Start("300");
    vandrel::ViewWindow* w = Window(ViewKind::Soma);
    const QString png = tmp->path() + "/soma";  // the suffix comes from the filter
    const QString svg = tmp->path() + "/soma-drawing";
    ModalDriver d;
    // Answers are used in the order queued: the first export takes the dialog's initial filter,
    // the second picks SVG.
    AnswerFile(d, png);
    AnswerFile(d, svg, QStringLiteral("SVG drawing (*.svg)"));
    Child<QAction>(w, "Exportpicture1")->trigger();
    Child<QAction>(w, "Exportpicture1")->trigger();
    QVERIFY(d.Done());
    QVERIFY(messages.isEmpty());
    // A missing file also gives a null image, so this proves that ".png" was appended.
    QImage image(png + ".png");
    QVERIFY(!image.isNull());
    const vandrel::VectorPicture picture = form->simulation().Views().Soma()->Picture();
    // The PNG has two pixels per picture unit each way: 400 by 300 would give 800 by 600.
    QCOMPARE(image.size(), QSize(picture.Width * 2, picture.Height * 2));
    QFile file(svg + ".svg");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("threshold -50 mV</text>"));
    QVERIFY(text.contains(">time (ms)</text>"));
  }

  void aFileThatCannotBeWrittenIsNamed() {
    Action("Phasechart1")->trigger();
    ModalDriver d;
    // A file in a folder that is not there.
    AnswerFile(d, tmp->path() + "/gone/phase.svg", QStringLiteral("SVG drawing (*.svg)"));
    QString shown;
    // Queued after the chooser's answer because the error box appears only once a file name is
    // accepted.
    d.Then("QMessageBox", [&shown](QWidget* w) {
      shown = static_cast<QMessageBox*>(w)->text();
      static_cast<QDialog*>(w)->accept();
    });
    Child<QAction>(Window(ViewKind::Phase), "Exportpicture1")->trigger();
    QVERIFY(d.Done());
    QVERIFY2(shown.startsWith("Cannot create file " + tmp->path() + "/gone/phase.svg"), qPrintable(shown));
  }

  void aPictureIsPrintedOnAPage() {
    Action("Somapotential1")->trigger();
    Start("100");
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = tmp->path() + "/soma.pdf";
    printer.setOutputFileName(pdf);
    // The printer still exists when the file is read below, so PrintPicture must have finished the
    // document by the time it returns.
    vandrel::PrintPicture(printer, form->simulation().Views().Soma()->Picture());
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
    QVERIFY(file.size() > 1000);
  }
};

QTEST_MAIN(PictureExportTest)
#include "picture_export_test.moc"
