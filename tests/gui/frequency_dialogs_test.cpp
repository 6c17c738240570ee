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
#include "gui/dialogs/change_freq_dialog.h"
#include "gui/dialogs/config_dialog.h"
#include "gui/dialogs/ins_freq_dialog.h"
#include "modal_driver.h"

using vandrel::TConfigDlg;
using vandrel::TFreqDlg;
using vandrel::TFreqRow;
using vandrel::TinsFreqDlg;
using vandrel::test::ModalDriver;

Q_DECLARE_METATYPE(TFreqRow)

namespace {

constexpr const char* kConfig = "vandrel::TConfigDlg";
constexpr const char* kFreq = "vandrel::TFreqDlg";
constexpr const char* kIns = "vandrel::TinsFreqDlg";

QString Cell(QTableWidget* t, int r, int c) {
  auto* item = t->item(r, c);
  return item ? item->text() : QStringLiteral("<none>");
}

QStringList Headers(QTableWidget* t) {
  QStringList h;
  for (int c = 0; c < t->columnCount(); ++c) h << t->horizontalHeaderItem(c)->text();
  return h;
}

QStringList Rows(QTableWidget* t) {
  QStringList rows;
  for (int r = 0; r < t->rowCount(); ++r) rows << Cell(t, r, 0) + "," + Cell(t, r, 1);
  return rows;
}

// Opens the editor on a row of the Frequencies list with Enter, as a user would.
void EditRow(ModalDriver& d, int row) {
  d.Then(kConfig, [row](QWidget* w) {
    auto* dlg = static_cast<TConfigDlg*>(w);
    dlg->ListView1->setFocus();
    dlg->ListView1->setCurrentCell(row, 0);
    QTest::keyClick(dlg->ListView1, Qt::Key_Return);
  });
}

void RemoveAll(ModalDriver& d) {
  d.Then(kFreq, [](QWidget* w) {
    auto* dlg = static_cast<TFreqDlg*>(w);
    dlg->ListView1->selectAll();
    dlg->Remove->click();
  });
}

void AddRow(ModalDriver& d, const QString& first, const QString& second) {
  d.Click(kFreq, "Add");
  d.Then(kIns, [first, second](QWidget* w) {
    auto* ins = static_cast<TinsFreqDlg*>(w);
    ins->step->setText(first);
    ins->init->setText(second);
    ins->OKBtn->click();
  });
}

void SetMode(ModalDriver& d, const QString& mode) {
  d.Then(kFreq, [mode](QWidget* w) { static_cast<TFreqDlg*>(w)->Mode->setCurrentText(mode); });
}

}  // namespace

class FrequencyDialogsTest : public QObject {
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
  void oneInstanceAtATime();
};

void FrequencyDialogsTest::defaultListShowsEveryInput() {
  vandrel::Simulation sim;
  ModalDriver d;
  int rows = 0;
  QString title, row7, row1, mode;
  QStringList headers;
  d.Then(kConfig, [&](QWidget* w) {
    auto* dlg = static_cast<TConfigDlg*>(w);
    title = dlg->windowTitle();
    headers = Headers(dlg->ListView1);
    rows = dlg->ListView1->rowCount();
    row7 = Cell(dlg->ListView1, 6, 0) + "|" + Cell(dlg->ListView1, 6, 1) + "|" +
           Cell(dlg->ListView1, 6, 2);
    row1 = Cell(dlg->ListView1, 0, 2);
    for (int r = 0; r < rows; ++r) mode += Cell(dlg->ListView1, r, 1) == "ext" ? "e" : "?";
    dlg->Button2->click();
  });
  vandrel::ShowFrequenciesDialog(sim.Stim);
  QVERIFY(d.Done());
  QCOMPARE(title, QString("Frequencies"));
  QCOMPARE(headers, QStringList({"Input", "Mode", "Values "}));
  QCOMPARE(rows, 16);
  QCOMPARE(row7, QString("7|ext|(0,25)  (800,100)  (1600,25)  "));
  QCOMPARE(row1, QString("(0,22)  "));
  QCOMPARE(mode, QString(16, 'e'));
  QVERIFY(!TConfigDlg::Instance());
}

void FrequencyDialogsTest::longRowIsCut() {
  vandrel::Simulation sim;
  sim.Stim.FreqTab[4] = {{0, 0, 10}, {0, 100, 20}, {0, 200, 30}, {0, 300, 40}};
  sim.Stim.FreqTab[5] = {{1, 10, 200}};
  ModalDriver d;
  QString row5, row6;
  d.Then(kConfig, [&](QWidget* w) {
    auto* dlg = static_cast<TConfigDlg*>(w);
    row5 = Cell(dlg->ListView1, 4, 2);
    row6 = Cell(dlg->ListView1, 5, 1) + "|" + Cell(dlg->ListView1, 5, 2);
    dlg->Button2->click();
  });
  vandrel::ShowFrequenciesDialog(sim.Stim);
  QVERIFY(d.Done());
  QCOMPARE(row5, QString("(0,10)  (100,20)  (200,30)  ..."));
  QCOMPARE(row6, QString("ext random|(10,200)  "));
}

void FrequencyDialogsTest::doubleClickEditsTheRowAndNoSelectionDoesNothing() {
  vandrel::Simulation sim;
  ModalDriver d;
  bool nothingOpened = false;
  QString title, input, mode;
  QStringList headers, rows;
  d.Then(kConfig, [&](QWidget* w) {
    auto* dlg = static_cast<TConfigDlg*>(w);
    dlg->ListView1->clearSelection();
    dlg->ListView1DblClick();  // no row selected: returns at once
    nothingOpened = !TFreqDlg::Instance();
    const QRect rect = dlg->ListView1->visualRect(dlg->ListView1->model()->index(7, 1));
    QTest::mouseClick(dlg->ListView1->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(dlg->ListView1->viewport(), Qt::LeftButton, {}, rect.center());
  });
  d.Then(kFreq, [&](QWidget* w) {
    auto* dlg = static_cast<TFreqDlg*>(w);
    title = dlg->windowTitle();
    input = dlg->Input->text() + (dlg->Input->font().bold() ? " bold" : "");
    mode = dlg->Mode->currentText() + "|" + QString::number(dlg->Mode->count());
    headers = Headers(dlg->ListView1);
    rows = Rows(dlg->ListView1);
    dlg->CancelBtn->click();
  });
  d.Click(kConfig, "Button2");
  vandrel::ShowFrequenciesDialog(sim.Stim);
  QVERIFY(d.Done());
  QVERIFY(nothingOpened);
  QCOMPARE(title, QString("Change values dialog"));
  QCOMPARE(input, QString("Input: 8 bold"));
  QCOMPARE(mode, QString("ext|3"));
  QCOMPARE(headers, QStringList({"Step", "Frequency"}));
  QCOMPARE(rows, QStringList({"0,25", "800,100", "1600,25"}));
  QVERIFY(!TFreqDlg::Instance());
}

void FrequencyDialogsTest::rowsAddedOutOfOrderAreStoredSortedAndGeneratorsReprogrammed() {
  vandrel::Simulation sim;
  ModalDriver d;
  QStringList shown;
  QString listRow, labels, insTitle;
  EditRow(d, 0);
  RemoveAll(d);
  d.Click(kFreq, "Add");
  d.Then(kIns, [&](QWidget* w) {
    auto* ins = static_cast<TinsFreqDlg*>(w);
    insTitle = ins->windowTitle();
    labels = ins->stepLabel->text() + "|" + ins->initLabel->text();
    ins->step->setText("800");
    ins->init->setText("100");
    ins->OKBtn->click();
  });
  AddRow(d, "0", "25");
  d.Then(kFreq, [&](QWidget* w) {
    auto* dlg = static_cast<TFreqDlg*>(w);
    shown = Rows(dlg->ListView1);
    dlg->OKBtn->click();
  });
  d.Then(kConfig, [&](QWidget* w) {
    auto* dlg = static_cast<TConfigDlg*>(w);
    listRow = Cell(dlg->ListView1, 0, 2);
    dlg->Button1->click();
  });
  vandrel::ShowFrequenciesDialog(sim.Stim);
  QVERIFY(d.Done());
  QCOMPARE(insTitle, QString("Insert values dialog"));
  QCOMPARE(labels, QString("Step:|Frequency:"));
  QCOMPARE(shown, QStringList({"0,25", "800,100"}));
  QCOMPARE(listRow, QString("(0,25)  (800,100)  "));
  QCOMPARE(sim.Stim.FreqTab[0], (TFreqRow{{0, 0, 25}, {0, 800, 100}}));
  // OK reprogrammed every input from entry 0 of its row, not only the edited one.
  QCOMPARE(sim.Stim.ExtGens[0].Interval, 80);
  QCOMPARE(sim.Stim.ExtGens[2].Interval, 2000 / 15);
  QCOMPARE(sim.Stim.ExtGens[15].Interval, 2000 / 22);
}

void FrequencyDialogsTest::modeSwitchStoresTheRow_data() {
  QTest::addColumn<TFreqRow>("initial");
  QTest::addColumn<QString>("mode");
  QTest::addColumn<QStringList>("added");  // "first,second" after removing every row
  QTest::addColumn<TFreqRow>("stored");
  QTest::addColumn<QString>("listed");  // Mode and Values of the Frequencies list

  QTest::newRow("to ext random keeps the smallest first value")
      << TFreqRow{{0, 0, 22}} << "ext random" << QStringList{"20,100", "5,50"}
      << TFreqRow{{1, 5, 50}} << "ext random|(5,50)  ";
  QTest::newRow("net is stored as ext random without a zero check on unused rows")
      << TFreqRow{{0, 0, 22}} << "net" << QStringList{"40,0", "30,60"} << TFreqRow{{1, 30, 60}}
      << "ext random|(30,60)  ";
  QTest::newRow("random to ext without touching the list keeps the columns")
      << TFreqRow{{1, 10, 200}} << "ext" << QStringList{} << TFreqRow{{0, 10, 200}}
      << "ext|(10,200)  ";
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
  vandrel::Simulation sim;
  sim.Stim.FreqTab[1] = initial;
  ModalDriver d;
  QString shown, insLabels;
  EditRow(d, 1);
  SetMode(d, mode);
  if (!added.isEmpty()) RemoveAll(d);
  for (const QString& r : added) AddRow(d, r.section(',', 0, 0), r.section(',', 1, 1));
  d.Click(kFreq, "OKBtn");
  d.Then(kConfig, [&](QWidget* w) {
    auto* dlg = static_cast<TConfigDlg*>(w);
    shown = Cell(dlg->ListView1, 1, 1) + "|" + Cell(dlg->ListView1, 1, 2);
    dlg->Button1->click();
  });
  vandrel::ShowFrequenciesDialog(sim.Stim);
  QVERIFY(d.Done());
  QCOMPARE(sim.Stim.FreqTab[1], stored);
  QCOMPARE(shown, listed);
}

void FrequencyDialogsTest::netRowReopensAsRandom() {
  vandrel::Simulation sim;
  ModalDriver d;
  QString netHeaders, reopened;
  EditRow(d, 3);
  RemoveAll(d);
  AddRow(d, "30", "60");
  SetMode(d, "net");
  d.Then(kFreq, [&](QWidget* w) {
    auto* dlg = static_cast<TFreqDlg*>(w);
    netHeaders = Headers(dlg->ListView1).join(",");  // "net" leaves the captions
    dlg->OKBtn->click();
  });
  EditRow(d, 3);
  d.Then(kFreq, [&](QWidget* w) {
    auto* dlg = static_cast<TFreqDlg*>(w);
    reopened = dlg->Mode->currentText() + "|" + Headers(dlg->ListView1).join(",") + "|" +
               Rows(dlg->ListView1).join(";");
    dlg->CancelBtn->click();
  });
  d.Click(kConfig, "Button2");
  vandrel::ShowFrequenciesDialog(sim.Stim);
  QVERIFY(d.Done());
  QCOMPARE(netHeaders, QString("Step,Frequency"));
  QCOMPARE(sim.Stim.FreqTab[3], (TFreqRow{{1, 30, 60}}));
  QCOMPARE(reopened, QString("ext random|Low,High|30,60"));
}

void FrequencyDialogsTest::badValuesAreRefusedAndTheDialogStaysOpen_data() {
  QTest::addColumn<QString>("mode");
  QTest::addColumn<QStringList>("added");
  QTest::addColumn<QString>("message");

  const QString empty = vandrel::kMsgEmptyList, zero = vandrel::kMsgZeroValue,
                neg = vandrel::kMsgNegative, order = vandrel::kMsgLowAboveHigh;
  QTest::newRow("empty ext list") << "ext" << QStringList{} << empty;
  QTest::newRow("empty random list gives only the first message")
      << "ext random" << QStringList{} << empty;
  QTest::newRow("random zero in a later row") << "ext random" << QStringList{"5,50", "9,0"}
                                              << zero;
  QTest::newRow("net zero low") << "net" << QStringList{"0,50"} << zero;
  QTest::newRow("random negative") << "ext random" << QStringList{"-5,50"} << neg;
  QTest::newRow("net negative high") << "net" << QStringList{"5,-50"} << neg;
  QTest::newRow("random low above high") << "ext random" << QStringList{"200,10"} << order;
  QTest::newRow("typed mode low above high") << "burst" << QStringList{"60,30"} << order;
}

void FrequencyDialogsTest::badValuesAreRefusedAndTheDialogStaysOpen() {
  QFETCH(QString, mode);
  QFETCH(QStringList, added);
  QFETCH(QString, message);
  vandrel::Simulation sim;
  const vandrel::TFreqTab before = sim.Stim.FreqTab;
  ModalDriver d;
  QStringList rowsBefore, rowsAfter;
  bool stillOpen = false;
  EditRow(d, 6);
  RemoveAll(d);
  for (const QString& r : added) AddRow(d, r.section(',', 0, 0), r.section(',', 1, 1));
  SetMode(d, mode);
  d.Then(kFreq, [&](QWidget* w) {
    rowsBefore = Rows(static_cast<TFreqDlg*>(w)->ListView1);
    static_cast<TFreqDlg*>(w)->OKBtn->click();
  });
  d.Message();
  d.Then(kFreq, [&](QWidget* w) {
    auto* dlg = static_cast<TFreqDlg*>(w);
    stillOpen = dlg->isVisible() && TFreqDlg::Instance() == dlg;
    rowsAfter = Rows(dlg->ListView1);
    dlg->CancelBtn->click();
  });
  d.Click(kConfig, "Button1");
  vandrel::ShowFrequenciesDialog(sim.Stim);
  QVERIFY(d.Done());
  QCOMPARE(d.Messages, QStringList({"Error|" + message}));
  QVERIFY(stillOpen);
  QCOMPARE(rowsAfter, rowsBefore);
  QCOMPARE(sim.Stim.FreqTab, before);
}

void FrequencyDialogsTest::insertDialogRefusesEmptyAndNonNumbers() {
  vandrel::Simulation sim;
  ModalDriver d;
  QString keptTexts, randomLabels;
  EditRow(d, 0);
  SetMode(d, "ext random");
  d.Click(kFreq, "Add");
  d.Then(kIns, [&](QWidget* w) {
    auto* ins = static_cast<TinsFreqDlg*>(w);
    randomLabels = ins->stepLabel->text() + "|" + ins->initLabel->text();
    ins->step->setText("12");
    ins->OKBtn->click();
  });
  d.Message();
  d.Then(kIns, [](QWidget* w) {
    auto* ins = static_cast<TinsFreqDlg*>(w);
    ins->init->setText("1.5");
    ins->OKBtn->click();
  });
  d.Message();
  d.Then(kIns, [&](QWidget* w) {
    auto* ins = static_cast<TinsFreqDlg*>(w);
    keptTexts = ins->step->text() + "|" + ins->init->text();
    ins->init->setText("40");
    ins->OKBtn->click();
  });
  d.Then(kFreq, [&](QWidget* w) {
    auto* dlg = static_cast<TFreqDlg*>(w);
    dlg->ListView1->clearSelection();
    dlg->ListView1->selectRow(0);  // the old (0,22): its zero would be refused
    dlg->Remove->click();
    dlg->OKBtn->click();
  });
  d.Click(kConfig, "Button2");
  vandrel::ShowFrequenciesDialog(sim.Stim);
  QVERIFY(d.Done());
  QCOMPARE(randomLabels, QString("Low|High"));
  QCOMPARE(d.Messages, QStringList({"Error|Please fill all fields.",
                                    QString("Error|") + vandrel::kMsgNotWhole}));
  QCOMPARE(keptTexts, QString("12|1.5"));
  QCOMPARE(sim.Stim.FreqTab[0], (TFreqRow{{1, 12, 40}}));
}

void FrequencyDialogsTest::removeDeletesSelectedRowsOnly() {
  vandrel::Simulation sim;
  sim.Stim.FreqTab[2] = {{0, 0, 10}, {0, 100, 20}, {0, 200, 30}, {0, 300, 40}, {0, 400, 50}};
  ModalDriver d;
  QStringList afterNone, afterThree;
  EditRow(d, 2);
  d.Then(kFreq, [&](QWidget* w) {
    auto* dlg = static_cast<TFreqDlg*>(w);
    dlg->ListView1->clearSelection();
    dlg->Remove->click();
    afterNone = Rows(dlg->ListView1);
    auto* sel = dlg->ListView1->selectionModel();
    for (int r : {0, 2, 3})
      sel->select(dlg->ListView1->model()->index(r, 0),
                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    dlg->Remove->click();
    afterThree = Rows(dlg->ListView1);
    dlg->OKBtn->click();
  });
  d.Click(kConfig, "Button2");
  vandrel::ShowFrequenciesDialog(sim.Stim);
  QVERIFY(d.Done());
  QCOMPARE(afterNone.size(), 5);
  QCOMPARE(afterThree, QStringList({"100,20", "400,50"}));
  QCOMPARE(sim.Stim.FreqTab[2], (TFreqRow{{0, 100, 20}, {0, 400, 50}}));
}

void FrequencyDialogsTest::cancelAfterPerInputOkKeepsTheEdit() {
  vandrel::Simulation sim;
  ModalDriver d;
  QString reopened;
  EditRow(d, 0);
  RemoveAll(d);
  AddRow(d, "0", "40");
  d.Click(kFreq, "OKBtn");
  d.Click(kConfig, "Button2");
  vandrel::ShowFrequenciesDialog(sim.Stim);
  QVERIFY(d.Done());
  QCOMPARE(sim.Stim.FreqTab[0], (TFreqRow{{0, 0, 40}}));
  QCOMPARE(sim.Stim.ExtGens[0].Interval, 0);  // not reprogrammed

  ModalDriver again;
  again.Then(kConfig, [&](QWidget* w) {
    auto* dlg = static_cast<TConfigDlg*>(w);
    reopened = Cell(dlg->ListView1, 0, 2);
    dlg->Button2->click();
  });
  vandrel::ShowFrequenciesDialog(sim.Stim);
  QVERIFY(again.Done());
  QCOMPARE(reopened, QString("(0,40)  "));
}

void FrequencyDialogsTest::oneInstanceAtATime() {
  vandrel::Simulation sim;
  ModalDriver d;
  bool secondReturned = false;
  d.Then(kConfig, [&](QWidget* w) {
    vandrel::ShowFrequenciesDialog(sim.Stim);  // an instance exists: nothing
    secondReturned = QApplication::activeModalWidget() == w;
    static_cast<TConfigDlg*>(w)->Button2->click();
  });
  vandrel::ShowFrequenciesDialog(sim.Stim);
  QVERIFY(d.Done());
  QVERIFY(secondReturned);
  QVERIFY(!TConfigDlg::Instance());
}

QTEST_MAIN(FrequencyDialogsTest)
#include "frequency_dialogs_test.moc"
