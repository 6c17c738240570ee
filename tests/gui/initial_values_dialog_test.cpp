// The initial values dialog: its table, and OK resting a trained cell.
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "app/simulation.h"
#include "gui/dialogs/initial_values_dialog.h"
#include "gui_fixture.h"
#include "modal_driver.h"

using vandrel::InitialValuesDialog;
using vandrel::test::Child;
using vandrel::test::GuiFixture;
using vandrel::test::ModalDriver;

namespace {

constexpr const char* kConst = "vandrel::InitialValuesDialog";

QTableWidget* Table(QWidget* dlg) { return Child<QTableWidget>(dlg, "LE"); }

// Joins each row's two cells as "key=value", so that one QCOMPARE checks keys, values and row
// order together. Every row needs an item in both columns, since item() returns null for an empty
// cell.
QStringList TableRows(QTableWidget* t) {
  QStringList rows;
  for (int r = 0; r < t->rowCount(); ++r)
    rows << t->item(r, 0)->text() + "=" + t->item(r, 1)->text();
  return rows;
}

// The order matters: realsFollowTheLocale picks rows by index, for example 9 for LSW and 16 for
// IPSPd, and the typing test edits row 9.
const QStringList kDefaultRows = {
    "NE=13",     "NI=3",     "Treshold=-50", "KEP=-90",   "ReP=-80",  "CRefrak=3",
    "Blh=15",    "Alh=30",   "PulsH=8",      "LSW=0.2",   "CaMT=-68", "Clog=2.3026",
    "SleepC=15", "RYS=200",  "RSP=-10",      "EPSPd=5",   "IPSPd=-2.5"};

}  // namespace

// Each test queues its ModalDriver handlers before it triggers the menu action, because the dialog
// is modal: the handlers act while it is open, and Done() is checked as soon as trigger() returns.
class ConstDialogTest : public GuiFixture {
  Q_OBJECT

 private slots:
  void showsTheSeventeenParametersReadOnly();
  void realsFollowTheLocale();
  void okInATrainedRunRestsTheCellAndKeepsTheSpikes();
  void cancelChangesNothing();
};

void ConstDialogTest::showsTheSeventeenParametersReadOnly() {
  vandrel::Simulation& sim = form->simulation();
  QStringList first, second, afterTyping;
  QString title, headers;
  QSize size;
  int keyWidth = 0;
  bool keysFit = false, allRowsSeen = false;
  ModalDriver d;
  // The handler only records what it sees into the locals above. The checks wait until the dialog
  // has closed, as a failing QCOMPARE in here would leave just the lambda, not the test.
  d.Then(kConst, [&](QWidget* dlg) {
    QTableWidget* le = Table(dlg);
    title = dlg->windowTitle();
    size = dlg->size();
    headers = le->horizontalHeaderItem(0)->text() + "|" +
              le->horizontalHeaderItem(1)->text();
    keyWidth = le->columnWidth(0);
    // No key is cut and no row hidden, whatever the desktop's font.
    const QFontMetrics fm(le->font());
    keysFit = true;
    for (int r = 0; r < le->rowCount(); ++r)
      keysFit = keysFit && fm.horizontalAdvance(le->item(r, 0)->text()) < keyWidth;
    const int last = le->rowCount() - 1;
    // The last row's lower edge, in viewport coordinates, must lie within the viewport, so no
    // scrolling is needed to see it.
    allRowsSeen = le->rowViewportPosition(last) + le->rowHeight(last) <=
                  le->viewport()->height();
    first = TableRows(le);
    // Row 9, column 1 is the value of LSW. Plain typing and F2 are both common ways to open a cell
    // editor, so both are tried; the table must still read 0.2 afterwards, and so must the
    // simulation.
    le->setCurrentCell(9, 1);
    QTest::keyClicks(le, "99");
    QTest::keyClick(le, Qt::Key_F2);
    QTest::keyClicks(le, "7");
    afterTyping = TableRows(le);
    Child<QPushButton>(dlg, "CancelBtn")->click();
  });
  d.Then(kConst, [&](QWidget* dlg) {
    second = TableRows(Table(dlg));
    Child<QPushButton>(dlg, "CancelBtn")->click();
  });
  Action("Setinitialvalues1")->trigger();
  QVERIFY(!form->findChild<InitialValuesDialog*>());
  Action("Setinitialvalues1")->trigger();
  QVERIFY(d.Done());
  QCOMPARE(title, QString("Set initial values dialog"));
  QVERIFY(size.width() >= 208 && size.height() >= 397);  // as drawn, or larger for the type
  QCOMPARE(headers, QString("Key|Value"));
  QVERIFY(keyWidth >= 50);  // laid out at 50, wider where a key needs it
  QVERIFY(keysFit);
  QVERIFY(allRowsSeen);
  QCOMPARE(first, kDefaultRows);
  QCOMPARE(afterTyping, kDefaultRows);
  QCOMPARE(second, kDefaultRows);  // seventeen again, not thirty-four
  QCOMPARE(sim.TheNeuron.LSW, 0.2);
}

void ConstDialogTest::realsFollowTheLocale() {
  // As the program sets it from a German locale.
  form->simulation().DecimalSeparator = ',';
  QStringList rows;
  ModalDriver d;
  d.Then(kConst, [&](QWidget* w) {
    rows = TableRows(Table(w));
    Child<QPushButton>(w, "CancelBtn")->click();
  });
  Action("Setinitialvalues1")->trigger();
  QVERIFY(d.Done());
  // Only the decimal separator changes with the locale: 2.3026 reads 2,3026, while a whole number
  // such as -50 stays as it was.
  QCOMPARE(rows.value(9), QString("LSW=0,2"));
  QCOMPARE(rows.value(11), QString("Clog=2,3026"));
  QCOMPARE(rows.value(16), QString("IPSPd=-2,5"));
  QCOMPARE(rows.value(2), QString("Treshold=-50"));
}

void ConstDialogTest::okInATrainedRunRestsTheCellAndKeepsTheSpikes() {
  vandrel::Simulation& sim = form->simulation();
  Start("1700");  // through the training of inputs 7 to 9
  // Makes sure training has changed input 7 first; otherwise the checks for 0 and 1 after OK would
  // prove nothing.
  QVERIFY(sim.TheNeuron.MemVol[7] > 0);
  QVERIFY(vandrel::LTPValue(sim.TheNeuron, 7) > 1.0f);
  // A copy taken before the dialog opens, to compare with the cell's spikes after OK.
  const auto spikes = sim.TheNeuron.SpikeTimes;
  QVERIFY(spikes.size() > 2);

  ModalDriver d;
  d.Click(kConst, "OKBtn");
  Action("Setinitialvalues1")->trigger();
  QVERIFY(d.Done());
  // Inputs are counted from 1 up to and including NE, 13 by default.
  for (int i = 1; i <= sim.TheNeuron.NE; ++i) {
    QCOMPARE(sim.TheNeuron.MemVol[i], 0.0);
    QCOMPARE(vandrel::LTPValue(sim.TheNeuron, i), 1.0f);
  }
  QCOMPARE(sim.TheNeuron.SpikeTimes, spikes);
  QCOMPARE(Run().CurrentStep(), 1700);
  QCOMPARE(sim.TheNeuron.LSW, 0.2);
  // Start takes the number of further steps, not a target: 1700 + 10 = 1710.
  Start("10");  // the run carries on from where it was
  QCOMPARE(Run().CurrentStep(), 1710);
}

void ConstDialogTest::cancelChangesNothing() {
  vandrel::Simulation& sim = form->simulation();
  Start("1000");
  const auto memVol = sim.TheNeuron.MemVol;
  const auto exTab = sim.TheNeuron.ExTab;
  // Input 8 must already hold a trained value, or a Cancel that wrongly reset it to 0 would go
  // unnoticed.
  QVERIFY(memVol[8] > 0);
  ModalDriver d;
  d.Click(kConst, "CancelBtn");
  Action("Setinitialvalues1")->trigger();
  QVERIFY(d.Done());
  QCOMPARE(sim.TheNeuron.MemVol, memVol);
  QVERIFY(sim.TheNeuron.ExTab == exTab);
}

QTEST_MAIN(ConstDialogTest)
#include "initial_values_dialog_test.moc"
