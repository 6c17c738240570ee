// The Frequencies dialog, the per-input editor and the insert dialog, driven
// through their controls as a user would.
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "app/schedule_editing.h"
#include "app/simulation.h"
#include "gui/dialogs/schedule_row_dialog.h"
#include "gui/dialogs/frequencies_dialog.h"
#include "gui_fixture.h"
#include "modal_driver.h"

using vandrel::FrequenciesDialog;
using vandrel::ScheduleRowDialog;
using vandrel::TFreqRow;
using vandrel::test::Child;
using vandrel::test::GuiFixture;
using vandrel::test::ModalDriver;

// Drives the modal frequency dialogs from end to end and checks both what they show and what the
// simulation then holds. Each test queues its steps on a ModalDriver, naming the dialog each step
// is for, and only then triggers Setfrequency1, since the dialogs are answered while that call
// runs. The steps copy texts into locals for the checks after the trigger, when the dialogs are
// closed. Stored results are read from the simulation's Stim. TFreqRow is declared a metatype
// because the data-driven tests carry it through addColumn and QFETCH.
Q_DECLARE_METATYPE(TFreqRow)

namespace {

// kConfig is the list of all inputs, kFreq the editor of one input, and kIns the small dialog that
// the editor's Add button opens.
constexpr const char* kConfig = "vandrel::FrequenciesDialog";
constexpr const char* kFreq = "vandrel::ScheduleRowDialog";
constexpr const char* kIns = "vandrel::ScheduleEntryDialog";

// The Frequencies dialog and the per-input editor both name their table ListView1, so this serves
// either one. Lookup is by object name and gives null when nothing matches.
QTableWidget* List(QWidget* dlg) { return Child<QTableWidget>(dlg, "ListView1"); }
QPushButton* Button(QWidget* dlg, const char* name) { return Child<QPushButton>(dlg, name); }
QLineEdit* Field(QWidget* dlg, const char* name) { return Child<QLineEdit>(dlg, name); }
QLabel* Label(QWidget* dlg, const char* name) { return Child<QLabel>(dlg, name); }
QComboBox* ModeBox(QWidget* dlg) { return Child<QComboBox>(dlg, "Mode"); }

QString Cell(QTableWidget* t, int r, int c) {
  auto* item = t->item(r, c);
  // A cell without an item yields a visible marker, so a comparison fails with readable text
  // instead of dereferencing null.
  return item ? item->text() : QStringLiteral("<none>");
}

QStringList Headers(QTableWidget* t) {
  QStringList h;
  // Needs a header item in every column, as horizontalHeaderItem returns null for a column without
  // one.
  for (int c = 0; c < t->columnCount(); ++c) h << t->horizontalHeaderItem(c)->text();
  return h;
}

// Joins the first two columns only, which gives an editor row the same "800,100" form that the
// test data uses.
QStringList Rows(QTableWidget* t) {
  QStringList rows;
  for (int r = 0; r < t->rowCount(); ++r) rows << Cell(t, r, 0) + "," + Cell(t, r, 1);
  return rows;
}

// Opens the editor on a row of the Frequencies list with Enter, as a user would.
void EditRow(ModalDriver& d, int row) {
  d.Then(kConfig, [row](QWidget* dlg) {
    List(dlg)->setFocus();
    // The row counts from 0, so row 0 is input 1. Making the cell current this way also selects
    // it, which Enter needs: a row that is current but not selected opens nothing.
    List(dlg)->setCurrentCell(row, 0);
    QTest::keyClick(List(dlg), Qt::Key_Return);
  });
}

// Leaves the editor open with an empty list, ready for AddRow steps or for an OK that must be
// refused.
void RemoveAll(ModalDriver& d) {
  d.Then(kFreq, [](QWidget* dlg) {
    List(dlg)->selectAll();
    Button(dlg, "Remove")->click();
  });
}

// Needs the editor open when its steps run. Filling the insert dialog is a step of its own because
// that dialog appears only after Add is clicked. The fields are called step and init in every
// mode; they take Step and Frequency for "ext", Low and High for "ext random".
void AddRow(ModalDriver& d, const QString& first, const QString& second) {
  d.Click(kFreq, "Add");
  d.Then(kIns, [first, second](QWidget* ins) {
    Field(ins, "step")->setText(first);
    Field(ins, "init")->setText(second);
    Button(ins, "OKBtn")->click();
  });
}

// The box accepts typed text, so a mode that is not among its choices, such as "burst", can be set
// as well.
void SetMode(ModalDriver& d, const QString& mode) {
  d.Then(kFreq, [mode](QWidget* w) { ModeBox(w)->setCurrentText(mode); });
}

}  // namespace

// An entry of a row reads {mode, first, second}: mode 0 is "ext" with a step and a frequency, mode
// 1 is "ext random" with a low and a high value. Rows count from 0 while the dialogs number inputs
// from 1. The base builds a new main window for each test function, so a row changed by one test
// does not reach the next.
class FrequencyDialogsTest : public GuiFixture {
  Q_OBJECT

 private slots:
  void defaultListShowsEveryInput();
  void longRowIsCut();
  void doubleClickEditsTheRowAndNoSelectionDoesNothing();
  void rowsAddedOutOfOrderAreStoredSortedAndGeneratorsReprogrammed();
  void modeSwitchStoresTheRow_data();
  void modeSwitchStoresTheRow();
  void netRowReopensAsRandom();
  void badValuesAreRefusedAndTheDialogStaysOpen_data();
  void badValuesAreRefusedAndTheDialogStaysOpen();
  void insertDialogRefusesEmptyAndNonNumbers();
  void removeDeletesSelectedRowsOnly();
  void cancelAfterPerInputOkKeepsTheEdit();
};

void FrequencyDialogsTest::defaultListShowsEveryInput() {
  ModalDriver d;
  int rows = 0;
  QString title, row7, row1, mode;
  QStringList headers;
  d.Then(kConfig, [&](QWidget* dlg) {
    title = dlg->windowTitle();
    headers = Headers(List(dlg));
    rows = List(dlg)->rowCount();
    // Index 6 is input 7, whose default row has three entries; input 1 below has a single one.
    row7 = Cell(List(dlg), 6, 0) + "|" + Cell(List(dlg), 6, 1) + "|" +
           Cell(List(dlg), 6, 2);
    row1 = Cell(List(dlg), 0, 2);
    // One letter per row lets a single comparison with sixteen e's check the mode of every input.
    for (int r = 0; r < rows; ++r) mode += Cell(List(dlg), r, 1) == "ext" ? "e" : "?";
    // Button2 closes the dialog without reprogramming the generators; Button1 is its OK.
    Button(dlg, "Button2")->click();
  });
  Action("Setfrequency1")->trigger();
  QVERIFY(d.Done());
  QCOMPARE(title, QString("Frequencies"));
  QCOMPARE(headers, QStringList({"Input", "Mode", "Values "}));
  QCOMPARE(rows, 16);
  // Each pair is followed by two blanks, the last one included, so the expected text ends in
  // blanks.
  QCOMPARE(row7, QString("7|ext|(0,25)  (800,100)  (1600,25)  "));
  QCOMPARE(row1, QString("(0,22)  "));
  QCOMPARE(mode, QString(16, 'e'));
  // findChild also finds hidden children, so this requires the dialog to be destroyed, not merely
  // closed.
  QVERIFY(!form->findChild<FrequenciesDialog*>());
}

void FrequencyDialogsTest::longRowIsCut() {
  vandrel::Simulation& sim = form->simulation();
  // Four entries are one more than the list shows: the first three pairs appear and "..." stands
  // for the rest.
  sim.Stim.SetRow(4, {{0, 0, 10}, {0, 100, 20}, {0, 200, 30}, {0, 300, 40}});
  sim.Stim.SetRow(5, {{1, 10, 200}});
  ModalDriver d;
  QString row5, row6;
  d.Then(kConfig, [&](QWidget* dlg) {
    row5 = Cell(List(dlg), 4, 2);
    row6 = Cell(List(dlg), 5, 1) + "|" + Cell(List(dlg), 5, 2);
    Button(dlg, "Button2")->click();
  });
  Action("Setfrequency1")->trigger();
  QVERIFY(d.Done());
  QCOMPARE(row5, QString("(0,10)  (100,20)  (200,30)  ..."));
  QCOMPARE(row6, QString("ext random|(10,200)  "));
}

void FrequencyDialogsTest::doubleClickEditsTheRowAndNoSelectionDoesNothing() {
  ModalDriver d;
  bool nothingOpened = false;
  QString title, input, mode;
  QStringList headers, rows;
  d.Then(kConfig, [&](QWidget* dlg) {
    List(dlg)->clearSelection();
    // Enter on the current row with no row selected: returns at once.
    List(dlg)->setFocus();
    // NoUpdate moves the current index without touching the selection, which gives a current row
    // that is not selected.
    List(dlg)->selectionModel()->setCurrentIndex(List(dlg)->model()->index(2, 0),
                                                 QItemSelectionModel::NoUpdate);
    QTest::keyClick(List(dlg), Qt::Key_Return);
    nothingOpened = !dlg->findChild<ScheduleRowDialog*>();
    // visualRect answers in viewport coordinates, so the mouse events below go to the viewport and
    // not to the table itself. Row 7 is input 8.
    const QRect rect = List(dlg)->visualRect(List(dlg)->model()->index(7, 1));
    // A user's double click begins with a single one, which selects the row before the double
    // click opens it.
    QTest::mouseClick(List(dlg)->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(List(dlg)->viewport(), Qt::LeftButton, {}, rect.center());
  });
  d.Then(kFreq, [&](QWidget* dlg) {
    title = dlg->windowTitle();
    input = Label(dlg, "Input")->text() + (Label(dlg, "Input")->font().bold() ? " bold" : "");
    mode = ModeBox(dlg)->currentText() + "|" + QString::number(ModeBox(dlg)->count());
    headers = Headers(List(dlg));
    rows = Rows(List(dlg));
    Button(dlg, "CancelBtn")->click();
  });
  d.Click(kConfig, "Button2");
  Action("Setfrequency1")->trigger();
  QVERIFY(d.Done());
  QVERIFY(nothingOpened);
  QCOMPARE(title, QString("Change values dialog"));
  QCOMPARE(input, QString("Input: 8 bold"));
  QCOMPARE(mode, QString("ext|3"));
  QCOMPARE(headers, QStringList({"Step", "Frequency"}));
  QCOMPARE(rows, QStringList({"0,25", "800,100", "1600,25"}));
  QVERIFY(!form->findChild<ScheduleRowDialog*>());
}

void FrequencyDialogsTest::rowsAddedOutOfOrderAreStoredSortedAndGeneratorsReprogrammed() {
  vandrel::Simulation& sim = form->simulation();
  ModalDriver d;
  QStringList shown;
  QString listRow, labels, insTitle;
  EditRow(d, 0);
  RemoveAll(d);
  d.Click(kFreq, "Add");
  d.Then(kIns, [&](QWidget* ins) {
    insTitle = ins->windowTitle();
    labels = Label(ins, "stepLabel")->text() + "|" + Label(ins, "initLabel")->text();
    Field(ins, "step")->setText("800");
    Field(ins, "init")->setText("100");
    Button(ins, "OKBtn")->click();
  });
  // Added after step 800 although it comes earlier, so the order read in the next step shows that
  // the editor sorts the list before OK is clicked.
  AddRow(d, "0", "25");
  d.Then(kFreq, [&](QWidget* dlg) {
    shown = Rows(List(dlg));
    Button(dlg, "OKBtn")->click();
  });
  d.Then(kConfig, [&](QWidget* dlg) {
    listRow = Cell(List(dlg), 0, 2);
    Button(dlg, "Button1")->click();
  });
  Action("Setfrequency1")->trigger();
  QVERIFY(d.Done());
  QCOMPARE(insTitle, QString("Insert values dialog"));
  QCOMPARE(labels, QString("Step:|Frequency:"));
  QCOMPARE(shown, QStringList({"0,25", "800,100"}));
  QCOMPARE(listRow, QString("(0,25)  (800,100)  "));
  QCOMPARE(sim.Stim.FreqTab()[0], (TFreqRow{{0, 0, 25}, {0, 800, 100}}));
  // OK reprogrammed every input from entry 0 of its row, not only the edited one.
  QCOMPARE(sim.Stim.ExtGens()[0].Interval, 80);
  // Integer division, as in the program: 133 here and 90 for the last input.
  QCOMPARE(sim.Stim.ExtGens()[2].Interval, 2000 / 15);
  QCOMPARE(sim.Stim.ExtGens()[15].Interval, 2000 / 22);
}

void FrequencyDialogsTest::modeSwitchStoresTheRow_data() {
  QTest::addColumn<TFreqRow>("initial");
  QTest::addColumn<QString>("mode");
  QTest::addColumn<QStringList>("added");  // "first,second" after removing every row
  QTest::addColumn<TFreqRow>("stored");
  QTest::addColumn<QString>("listed");  // Mode and Values of the Frequencies list

  // A random row holds one pair. Of 20,100 and 5,50 the second has the smaller first value, so it
  // is the one stored.
  QTest::newRow("to ext random keeps the smallest first value")
      << TFreqRow{{0, 0, 22}} << "ext random" << QStringList{"20,100", "5,50"}
      << TFreqRow{{1, 5, 50}} << "ext random|(5,50)  ";
  // 30,60 is kept because 30 is below 40, and the zero in the dropped 40,0 raises no message.
  // Under "ext random" a zero in a row that would be dropped is refused.
  QTest::newRow("net is stored as ext random without a zero check on unused rows")
      << TFreqRow{{0, 0, 22}} << "net" << QStringList{"40,0", "30,60"} << TFreqRow{{1, 30, 60}}
      << "ext random|(30,60)  ";
  // Only the mode number changes: low 10 and high 200 become step 10 and frequency 200.
  QTest::newRow("random to ext without touching the list keeps the columns")
      << TFreqRow{{1, 10, 200}} << "ext" << QStringList{} << TFreqRow{{0, 10, 200}}
      << "ext|(10,200)  ";
  // Zero is refused in the random modes but is a valid frequency for "ext", and both rows are
  // stored.
  QTest::newRow("ext keeps a zero frequency")
      << TFreqRow{{0, 0, 22}} << "ext" << QStringList{"0,0", "500,20"}
      << TFreqRow{{0, 0, 0}, {0, 500, 20}} << "ext|(0,0)  (500,20)  ";
}

void FrequencyDialogsTest::modeSwitchStoresTheRow() {
  QFETCH(TFreqRow, initial);
  QFETCH(QString, mode);
  QFETCH(QStringList, added);
  QFETCH(TFreqRow, stored);
  QFETCH(QString, listed);
  vandrel::Simulation& sim = form->simulation();
  sim.Stim.SetRow(1, initial);
  ModalDriver d;
  QString shown, insLabels;
  EditRow(d, 1);
  SetMode(d, mode);
  // An empty list here means that the rows stay as they are, not that an empty list is submitted.
  if (!added.isEmpty()) RemoveAll(d);
  for (const QString& r : added) AddRow(d, r.section(',', 0, 0), r.section(',', 1, 1));
  d.Click(kFreq, "OKBtn");
  d.Then(kConfig, [&](QWidget* dlg) {
    shown = Cell(List(dlg), 1, 1) + "|" + Cell(List(dlg), 1, 2);
    Button(dlg, "Button1")->click();
  });
  Action("Setfrequency1")->trigger();
  QVERIFY(d.Done());
  QCOMPARE(sim.Stim.FreqTab()[1], stored);
  QCOMPARE(shown, listed);
}

void FrequencyDialogsTest::netRowReopensAsRandom() {
  vandrel::Simulation& sim = form->simulation();
  ModalDriver d;
  QString netHeaders, reopened;
  EditRow(d, 3);
  RemoveAll(d);
  AddRow(d, "30", "60");
  // The mode changes after the row was added, so the captions read next show what the switch
  // itself does to them.
  SetMode(d, "net");
  d.Then(kFreq, [&](QWidget* dlg) {
    netHeaders = Headers(List(dlg)).join(",");  // "net" leaves the captions
    Button(dlg, "OKBtn")->click();
  });
  EditRow(d, 3);
  d.Then(kFreq, [&](QWidget* dlg) {
    reopened = ModeBox(dlg)->currentText() + "|" + Headers(List(dlg)).join(",") + "|" +
               Rows(List(dlg)).join(";");
    Button(dlg, "CancelBtn")->click();
  });
  d.Click(kConfig, "Button2");
  Action("Setfrequency1")->trigger();
  QVERIFY(d.Done());
  QCOMPARE(netHeaders, QString("Step,Frequency"));
  // Stored although the Frequencies dialog was left with Button2, because the editor's own OK
  // writes the row. Mode 1 shows that "net" is not kept as a mode of its own, which is why the row
  // reopens as "ext random".
  QCOMPARE(sim.Stim.FreqTab()[3], (TFreqRow{{1, 30, 60}}));
  QCOMPARE(reopened, QString("ext random|Low,High|30,60"));
}

void FrequencyDialogsTest::badValuesAreRefusedAndTheDialogStaysOpen_data() {
  QTest::addColumn<QString>("mode");
  QTest::addColumn<QStringList>("added");
  QTest::addColumn<QString>("message");

  const QString empty = vandrel::kMsgEmptyList, zero = vandrel::kMsgZeroValue,
                neg = vandrel::kMsgNegative, order = vandrel::kMsgLowAboveHigh;
  QTest::newRow("empty ext list") << "ext" << QStringList{} << empty;
  // An empty list has no low or high value to check either, so a second message would show that
  // checking went on after the first failure.
  QTest::newRow("empty random list gives only the first message")
      << "ext random" << QStringList{} << empty;
  // 5,50 is the pair that would be kept, yet the zero in 9,0 still counts.
  QTest::newRow("random zero in a later row") << "ext random" << QStringList{"5,50", "9,0"}
                                              << zero;
  QTest::newRow("net zero low") << "net" << QStringList{"0,50"} << zero;
  QTest::newRow("random negative") << "ext random" << QStringList{"-5,50"} << neg;
  QTest::newRow("net negative high") << "net" << QStringList{"5,-50"} << neg;
  QTest::newRow("random low above high") << "ext random" << QStringList{"200,10"} << order;
  // A mode that is not in the list is checked like a random one: 60 is above 30. As "ext" the same
  // pair would be step 60 with frequency 30.
  QTest::newRow("typed mode low above high") << "burst" << QStringList{"60,30"} << order;
}

void FrequencyDialogsTest::badValuesAreRefusedAndTheDialogStaysOpen() {
  QFETCH(QString, mode);
  QFETCH(QStringList, added);
  QFETCH(QString, message);
  vandrel::Simulation& sim = form->simulation();
  // Copied before the dialogs open, so that the whole table can be compared and not just the
  // edited row.
  const vandrel::TFreqTab before = sim.Stim.FreqTab();
  ModalDriver d;
  QStringList rowsBefore, rowsAfter;
  bool stillOpen = false;
  EditRow(d, 6);
  RemoveAll(d);
  for (const QString& r : added) AddRow(d, r.section(',', 0, 0), r.section(',', 1, 1));
  // Set after the rows are in, so the values pass the insert dialog first and are judged by the
  // editor's OK.
  SetMode(d, mode);
  d.Then(kFreq, [&](QWidget* w) {
    rowsBefore = Rows(List(w));
    Button(w, "OKBtn")->click();
  });
  // The message box must be answered before the editor can be looked at again.
  d.Message();
  d.Then(kFreq, [&](QWidget* dlg) {
    stillOpen = dlg->isVisible();
    rowsAfter = Rows(List(dlg));
    Button(dlg, "CancelBtn")->click();
  });
  // Even OK in the outer dialog must leave the table unchanged, as the refused edit was never
  // stored.
  d.Click(kConfig, "Button1");
  Action("Setfrequency1")->trigger();
  QVERIFY(d.Done());
  QCOMPARE(d.Messages, QStringList({"Error|" + message}));
  QVERIFY(stillOpen);
  QCOMPARE(rowsAfter, rowsBefore);
  QCOMPARE(sim.Stim.FreqTab(), before);
}

void FrequencyDialogsTest::insertDialogRefusesEmptyAndNonNumbers() {
  vandrel::Simulation& sim = form->simulation();
  ModalDriver d;
  QString keptTexts, randomLabels;
  EditRow(d, 0);
  // Chosen before Add, because the insert dialog takes its labels from the editor's mode: Low and
  // High here, not Step: and Frequency:.
  SetMode(d, "ext random");
  d.Click(kFreq, "Add");
  d.Then(kIns, [&](QWidget* ins) {
    randomLabels = Label(ins, "stepLabel")->text() + "|" + Label(ins, "initLabel")->text();
    // The second field stays empty, which brings the first message; the 1.5 entered next brings
    // the second.
    Field(ins, "step")->setText("12");
    Button(ins, "OKBtn")->click();
  });
  d.Message();
  d.Then(kIns, [](QWidget* ins) {
    Field(ins, "init")->setText("1.5");
    Button(ins, "OKBtn")->click();
  });
  d.Message();
  d.Then(kIns, [&](QWidget* ins) {
    keptTexts = Field(ins, "step")->text() + "|" + Field(ins, "init")->text();
    Field(ins, "init")->setText("40");
    Button(ins, "OKBtn")->click();
  });
  d.Then(kFreq, [&](QWidget* dlg) {
    List(dlg)->clearSelection();
    // The list is sorted by first value, so 0,22 stands above the new 12,40.
    List(dlg)->selectRow(0);  // the old (0,22): its zero would be refused
    Button(dlg, "Remove")->click();
    Button(dlg, "OKBtn")->click();
  });
  d.Click(kConfig, "Button2");
  Action("Setfrequency1")->trigger();
  QVERIFY(d.Done());
  QCOMPARE(randomLabels, QString("Low|High"));
  QCOMPARE(d.Messages, QStringList({"Error|Please fill all fields.",
                                    QString("Error|") + vandrel::kMsgNotWhole}));
  QCOMPARE(keptTexts, QString("12|1.5"));
  QCOMPARE(sim.Stim.FreqTab()[0], (TFreqRow{{1, 12, 40}}));
}

void FrequencyDialogsTest::removeDeletesSelectedRowsOnly() {
  vandrel::Simulation& sim = form->simulation();
  sim.Stim.SetRow(2, {{0, 0, 10}, {0, 100, 20}, {0, 200, 30}, {0, 300, 40}, {0, 400, 50}});
  ModalDriver d;
  QStringList afterNone, afterThree;
  EditRow(d, 2);
  d.Then(kFreq, [&](QWidget* dlg) {
    List(dlg)->clearSelection();
    Button(dlg, "Remove")->click();
    afterNone = Rows(List(dlg));
    auto* sel = List(dlg)->selectionModel();
    // The selected rows are not adjacent, so removal has to allow for shifting indexes: once row 0
    // is gone, the old row 2 is at 1. Only the old rows 1 and 4 may remain.
    for (int r : {0, 2, 3})
      sel->select(List(dlg)->model()->index(r, 0),
                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Button(dlg, "Remove")->click();
    afterThree = Rows(List(dlg));
    Button(dlg, "OKBtn")->click();
  });
  d.Click(kConfig, "Button2");
  Action("Setfrequency1")->trigger();
  QVERIFY(d.Done());
  QCOMPARE(afterNone.size(), 5);
  QCOMPARE(afterThree, QStringList({"100,20", "400,50"}));
  QCOMPARE(sim.Stim.FreqTab()[2], (TFreqRow{{0, 100, 20}, {0, 400, 50}}));
}

void FrequencyDialogsTest::cancelAfterPerInputOkKeepsTheEdit() {
  vandrel::Simulation& sim = form->simulation();
  ModalDriver d;
  QString reopened;
  EditRow(d, 0);
  RemoveAll(d);
  AddRow(d, "0", "40");
  d.Click(kFreq, "OKBtn");
  // Leaving with Button2 does not undo the row that the editor's OK has already stored; it only
  // skips the reprogramming.
  d.Click(kConfig, "Button2");
  Action("Setfrequency1")->trigger();
  QVERIFY(d.Done());
  QCOMPARE(sim.Stim.FreqTab()[0], (TFreqRow{{0, 0, 40}}));
  QCOMPARE(sim.Stim.ExtGens()[0].Interval, 0);  // not reprogrammed

  // The second opening gets its own driver, and its list must show the stored row, not the default
  // 0,22.
  ModalDriver again;
  again.Then(kConfig, [&](QWidget* dlg) {
    reopened = Cell(List(dlg), 0, 2);
    Button(dlg, "Button2")->click();
  });
  Action("Setfrequency1")->trigger();
  QVERIFY(again.Done());
  QCOMPARE(reopened, QString("(0,40)  "));
}

// Supplies main() with a QApplication, which widgets need. The class is declared in a source file,
// so its moc output has to be included below.
QTEST_MAIN(FrequencyDialogsTest)
#include "frequency_dialogs_test.moc"
