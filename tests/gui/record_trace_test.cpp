// "Record trace..." through the main window's menu: the file it writes equals
// vandrel-batch --trace for the same steps, byte for byte, across Stop, Start
// and Step (a Step clicked while a run goes on repeats that run's step number,
// as the run loop always has, and is recorded as simulated); it is complete on disk whenever a run pauses or ends; unchecking,
// New and a write failure end it.
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include "archive/trace_writer.h"
#include "gui_fixture.h"
#include "modal_driver.h"

using vandrel::test::GuiFixture;
using vandrel::test::ModalDriver;

namespace {

// Answers the trace file chooser with a file name, or cancels it.
void ChooseFile(ModalDriver& d, const QString& file) {
  d.Then("QFileDialog", [file](QWidget* w) {
    auto* dlg = static_cast<QFileDialog*>(w);
    if (file.isEmpty()) {
      dlg->reject();
      return;
    }
    dlg->findChild<QLineEdit*>("fileNameEdit")->setText(file);
    static_cast<QDialog*>(dlg)->accept();  // the dialog's own checks run
  });
}

QByteArray Read(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  return f.readAll();
}

// The first `lines` lines of a text.
QByteArray Head(const QByteArray& text, int lines) {
  int at = 0;
  for (int k = 0; k < lines; ++k) at = text.indexOf('\n', at) + 1;
  return text.left(at);
}

}  // namespace

class RecordTraceTest : public GuiFixture {
  Q_OBJECT

  QByteArray BatchTrace(int steps) {
    const QString file = tmp->path() + "/batch.csv";
    const int status = QProcess::execute(QStringLiteral(VANDREL_BATCH_EXE),
                                         {"--steps", QString::number(steps), "--trace", file});
    return status == 0 ? Read(file) : QByteArray("<batch failed>");
  }
  void Record(const QString& file) {
    ModalDriver d;
    ChooseFile(d, file);
    Action("Recordtrace1")->trigger();
    QVERIFY(d.Done());
  }

 private slots:
  void theRecordingEqualsTheBatchTraceAcrossStopStartAndStep() {
    const QString file = tmp->path() + "/gui.csv";
    Record(file);
    QVERIFY(Action("Recordtrace1")->isChecked());
    QCOMPARE(form->traceRecording().Path(), (file).toStdString());
    const QByteArray batch = BatchTrace(700);
    QVERIFY(batch.size() > 100000);

    At(120, [this] { PostClick(StartStop()); });
    Start("400");
    // Paused: everything so far is on disk.
    QCOMPARE(Run().CurrentStep(), 120);
    QCOMPARE(Read(file), Head(batch, 1 + 120));
    for (int k = 0; k < 5; ++k) StepButton()->click();
    QCOMPARE(Read(file), Head(batch, 1 + 125));
    StartStop()->click();  // resumes to 400
    WaitForRun();
    QCOMPARE(Run().CurrentStep(), 400);
    QCOMPARE(Read(file), Head(batch, 1 + 400));
    Start("300");
    QCOMPARE(Run().CurrentStep(), 700);
    QCOMPARE(Read(file), batch);
    QVERIFY(messages.isEmpty());
  }

  void uncheckingAndNewEndTheRecording() {
    const QString file = tmp->path() + "/a.csv";
    Start("50");  // before the recording: not in the file
    Record(file);
    Start("30");
    Action("Recordtrace1")->trigger();  // off
    QVERIFY(!Action("Recordtrace1")->isChecked());
    QVERIFY(form->traceRecording().Path().empty());
    Start("20");
    const QByteArray a = Read(file);
    QCOMPARE(a.count('\n'), 1 + 30);
    QVERIFY(a.contains("\n50,"));
    QVERIFY(a.endsWith("\n") && a.contains("\n79,") && !a.contains("\n80,"));

    Record(tmp->path() + "/b.csv");
    Start("10");
    QVERIFY(TriggerDiscarding("New1"));
    QVERIFY(!Action("Recordtrace1")->isChecked());
    Start("10");
    QCOMPARE(Read(tmp->path() + "/b.csv").count('\n'), 1 + 10);
  }

  void aCancelledChooserRecordsNothing() {
    ModalDriver d;
    ChooseFile(d, {});
    Action("Recordtrace1")->trigger();
    QVERIFY(d.Done());
    QVERIFY(!Action("Recordtrace1")->isChecked());
    QVERIFY(form->traceRecording().Path().empty());
  }

  // A file on the device that takes no bytes: the recording ends with a
  // message that names the file, and the run goes on to its end.
  void aWriteFailureEndsTheRecordingAndTheRunGoesOn() {
    const QString full = tmp->path() + "/full.csv";
    QVERIFY(QFile::link("/dev/full", full));
    ModalDriver d;
    ChooseFile(d, full);
    d.Then("QMessageBox", [](QWidget* w) {  // replace the existing file?
      static_cast<QMessageBox*>(w)->button(QMessageBox::Yes)->click();
    });
    Action("Recordtrace1")->trigger();
    QVERIFY(d.Done());
    QVERIFY(Action("Recordtrace1")->isChecked());
    Start("300");
    QCOMPARE(messages, QStringList{"Cannot write the trace file " + full});
    QVERIFY(!Action("Recordtrace1")->isChecked());
    QCOMPARE(Run().CurrentStep(), 300);
  }

  void aFileThatCannotBeCreatedIsReported() {
    Record(tmp->path() + "/none/t.csv");
    QVERIFY(!Action("Recordtrace1")->isChecked());
    QCOMPARE(messages, QStringList{"Cannot create the trace file " + tmp->path() + "/none/t.csv"});
  }
};

QTEST_MAIN(RecordTraceTest)
#include "record_trace_test.moc"
