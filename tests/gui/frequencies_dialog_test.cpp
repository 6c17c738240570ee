// The Frequencies dialog's table, driven through its cells and keys as a
// user would: values typed in place, entries added and removed in place,
// Mute, the schedule editor's messages, OK and Cancel.
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <functional>

#include "app/schedule_editing.h"
#include "app/simulation.h"
#include "gui/dialogs/frequencies_dialog.h"
#include "gui_fixture.h"
#include "modal_driver.h"

using vandrel::EntryTexts;
using vandrel::FrequenciesDialog;
using vandrel::ScheduleRowEditor;
using vandrel::TFreqRow;
using vandrel::TFreqTab;
using vandrel::test::Child;
using vandrel::test::GuiFixture;
using vandrel::test::ModalDriver;

// Opens the Frequencies dialog from the main form, edits its table by key and mouse, and compares
// what the table showed and what the schedule then holds. The dialog is modal, so a test queues
// its steps on a ModalDriver before triggering the action; the trigger returns once a step has
// clicked Button1 (OK) or Button2 (Cancel). Steps copy what they see into locals, and the checks
// follow after the dialog has closed. Inputs and entries are indexed from 0, so index 6 is the
// input shown as 7.
Q_DECLARE_METATYPE(TFreqRow)

namespace {

constexpr const char* kDialog = "vandrel::FrequenciesDialog";
// The values are the table's column numbers. An entry's row uses kFirst and kSecond for its two
// values, and the input's own row uses the same two columns for the captions of those values.
enum Column { kInput = 0, kMute, kMode, kFirst, kSecond };
// Negative, so it cannot be mistaken for the index of an entry, which counts from 0.
constexpr int kRow = -1;  // the input's own row, not one of its entries

QTreeWidget* Table(QWidget* dlg) { return Child<QTreeWidget>(dlg, "ListView1"); }
QPushButton* Button(QWidget* dlg, const char* name) { return Child<QPushButton>(dlg, name); }

// The entry index is the place in the order shown, which is sorted by first value, so it can point
// to another entry after an edit, an insertion or a removal. The input must exist, as its item is
// used unchecked.
QTreeWidgetItem* Item(QWidget* dlg, int input, int entry) {
  QTreeWidgetItem* top = Table(dlg)->topLevelItem(input);
  return entry == kRow ? top : top->child(entry);
}

// The index describes the cell's place at the moment of the call. Tests ask for it again after an
// edit that may move rows instead of keeping an old one.
QModelIndex Cell(QWidget* dlg, int input, int entry, int column) {
  return Table(dlg)->indexFromItem(Item(dlg, input, entry), column);
}

// Input i's entries as shown: "first,second" per entry row.
QStringList Entries(QWidget* dlg, int input) {
  QStringList rows;
  QTreeWidgetItem* top = Table(dlg)->topLevelItem(input);
  for (int k = 0; k < top->childCount(); ++k)
    rows << top->child(k)->text(kFirst) + "," + top->child(k)->text(kSecond);
  return rows;
}

// Input i's own row: "mode|captions|mute".
QString InputRow(QWidget* dlg, int input) {
  QTreeWidgetItem* top = Table(dlg)->topLevelItem(input);
  // An untouched periodic input gives "ext|Step,Frequency (Hz)|sounding". Any check state other
  // than Checked reads as sounding.
  return top->text(kMode) + "|" + top->text(kFirst) + "," + top->text(kSecond) + "|" +
         (top->checkState(kMute) == Qt::Checked ? "muted" : "sounding");
}

// Input i whole: its own row, then its entries ("row|entry;entry...").
QString InputShown(QWidget* dlg, int input) {
  return InputRow(dlg, input) + "|" + Entries(dlg, input).join(";");
}

QWidget* OpenEditor(QWidget* dlg) {
  // A line edit counts only under the name "Value", because an editable combo box has a QLineEdit
  // of its own and the callers need the box, not its inside. Hidden widgets are passed over, since
  // an editor that was closed can remain a child of the table until its deferred deletion.
  for (auto* w : Table(dlg)->findChildren<QWidget*>())
    if ((qobject_cast<QLineEdit*>(w) && w->objectName() == "Value") || qobject_cast<QComboBox*>(w))
      if (w->isVisible()) return w;
  return nullptr;
}

// Enter in a cell's editor hands its text in through a queued call (so the
// editor sees the key first); it is delivered here as the event loop would.
void Settle(Qt::Key end) {
  // Only queued calls are delivered, to whichever object they wait for; other posted events stay
  // in the queue. After Tab, Backtab or Escape nothing is delivered here.
  if (end == Qt::Key_Return || end == Qt::Key_Enter)
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

// Types text over what the open editor holds, then presses `end`.
void TypeIntoEditor(QWidget* dlg, const QString& text, Qt::Key end) {
  QWidget* editor = OpenEditor(dlg);
  // QVERIFY returns from this helper alone. The failure is recorded, but the calling step goes on
  // with its next action.
  QVERIFY(editor);
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    // The keys go to the box, while the old text is selected through its line edit, so that typing
    // replaces the current mode instead of extending it.
    box->lineEdit()->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, end);
    Settle(end);
    return;
  }
  auto* edit = static_cast<QLineEdit*>(editor);
  edit->selectAll();
  // Backspace clears the selected text even when nothing is typed afterwards. The cases that empty
  // a cell pass an empty text and depend on this.
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
  // Qt reports Shift+Tab as Key_Backtab with the Shift modifier set, so the modifier is sent along
  // for that key.
  QTest::keyClick(edit, end, end == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
  Settle(end);
}

// A cell edited as a user would: made current, its editor opened with F2,
// the text typed over the old one and Enter pressed.
void TypeInto(QWidget* dlg, int input, int entry, int column, const QString& text,
              Qt::Key end = Qt::Key_Return) {
  QTreeWidget* t = Table(dlg);
  t->setFocus();
  t->setCurrentIndex(Cell(dlg, input, entry, column));
  // F2 opens the editor of the current cell, so the cell must have been made current, and the
  // table given the focus, before this.
  QTest::keyClick(t, Qt::Key_F2);
  TypeIntoEditor(dlg, text, end);
}

// Input i's entry rows selected (those listed, nothing else), then Delete.
void DeleteEntries(QWidget* dlg, int input, const QList<int>& entries) {
  QTreeWidget* t = Table(dlg);
  t->setFocus();
  // What an earlier step left selected would be deleted too, so the selection starts out empty.
  t->clearSelection();
  for (int k : entries)
    t->selectionModel()->select(Cell(dlg, input, k, kFirst), QItemSelectionModel::Select);
  // NoUpdate moves the current cell without touching the selection built above. A plain
  // setCurrentIndex on the table would replace that selection with the one cell.
  if (!entries.isEmpty()) t->selectionModel()->setCurrentIndex(Cell(dlg, input, entries.first(), kFirst),
                                                               QItemSelectionModel::NoUpdate);
  QTest::keyClick(t, Qt::Key_Delete);
}

void DeleteAllEntries(QWidget* dlg, int input) {
  QList<int> all;
  // All indexes are gathered first and removed by a single Delete, so no index goes stale between
  // removals.
  for (int k = 0; k < Item(dlg, input, kRow)->childCount(); ++k) all << k;
  DeleteEntries(dlg, input, all);
}

// A new entry for the input, added with the Insert key and typed in: the
// first value, Tab, the second, Enter.
void AddEntry(QWidget* dlg, int input, const QString& first, const QString& second) {
  QTreeWidget* t = Table(dlg);
  t->setFocus();
  // The input's own row is there even when it has no entries left, so this also works right after
  // DeleteAllEntries.
  t->setCurrentIndex(Cell(dlg, input, kRow, kMode));
  QTest::keyClick(t, Qt::Key_Insert);
  // Tab hands in the first value and opens the editor of the second, which the next call then
  // finds. The entry takes its sorted place, so it need not end up last.
  TypeIntoEditor(dlg, first, Qt::Key_Tab);
  TypeIntoEditor(dlg, second, Qt::Key_Return);
}

// The mode is typed into the combo box and not picked from its list, so a word that the list
// lacks, such as "burst", can be entered as well.
void SetMode(QWidget* dlg, int input, const QString& mode) { TypeInto(dlg, input, kRow, kMode, mode); }

void ToggleMute(QWidget* dlg, int input) {
  QTreeWidget* t = Table(dlg);
  t->setFocus();
  // Space acts on the current cell, so the Mute cell of the input's own row has to be current. Two
  // calls in a row bring back the earlier state.
  t->setCurrentIndex(Cell(dlg, input, kRow, kMute));
  QTest::keyClick(t, Qt::Key_Space);
}

// Each entry "first,second" of a list.
std::vector<EntryTexts> Texts(const QStringList& rows) {
  std::vector<EntryTexts> texts;
  // "1000,100" becomes the pair "1000" and "100". The values stay text, which is the form the row
  // editor takes them in.
  for (const QString& r : rows)
    texts.push_back({r.section(',', 0, 0).toStdString(), r.section(',', 1, 1).toStdString()});
  return texts;
}

}  // namespace

class FrequenciesDialogTest : public GuiFixture {
  Q_OBJECT

  // Opens the dialog, does `edit` in it and clicks OK, then opens it again:
  // `reopened` is input i as shown then (InputShown), before Cancel. False
  // when a dialog did not come up.
  [[nodiscard]] bool EditedThenReopened(int input, const std::function<void(QWidget*)>& edit,
                                        QString& reopened) {
    ModalDriver d;
    d.Then(kDialog, [&](QWidget* dlg) {
      edit(dlg);
      Button(dlg, "Button1")->click();
    });
    d.Then(kDialog, [&](QWidget* dlg) {
      reopened = InputShown(dlg, input);
      Button(dlg, "Button2")->click();
    });
    // The first trigger lasts until the first step has clicked OK, the second until the second
    // step has clicked Cancel. What `reopened` receives was therefore read back from the stored
    // schedule, and Cancel leaves that schedule alone for the caller's checks.
    Action("Setfrequency1")->trigger();
    Action("Setfrequency1")->trigger();
    return d.Done();
  }

 private slots:
  void defaultTableShowsEveryInput();
  void everyEntryIsShownWithTheCaptionsOfItsMode();
  // QtTest pairs a slot with the one named like it plus "_data" and runs it once for each row
  // added there.
  void aCellIsEditedInPlace_data();
  void aCellIsEditedInPlace();
  void tabGoesOnFromWhereTheEditedEntryNowStands();
  void entriesAddedInPlaceStandSortedAndOkReprogramsEveryGenerator();
  void deleteRemovesTheSelectedEntriesOnly();
  void modeSwitchStoresTheRow_data();
  void modeSwitchStoresTheRow();
  void netRowReopensAsRandom();
  void okRefusesARowTheEditorRefuses_data();
  void okRefusesARowTheEditorRefuses();
  void aRefusedCellKeepsItsValue_data();
  void aRefusedCellKeepsItsValue();
  void aNewEntryIsRefusedUntilBothValuesAreWholeNumbers();
  void muteSilencesAndUntickingGivesBack();
  void aSilentRowShowsMutedUntilAFrequencyIsTyped();
  void cancelChangesNothing();
  void theResultIsWhatTheRowEditorStores_data();
  void theResultIsWhatTheRowEditorStores();
  void theKeysOfTheTable();
  void theMouseOnTheTable();
  void okTakesTheValueStillBeingTyped();
};

void FrequenciesDialogTest::defaultTableShowsEveryInput() {
  ModalDriver d;
  QString title, row7;
  QStringList headers, numbers, entries7, entries1;
  int inputs = 0;
  d.Then(kDialog, [&](QWidget* dlg) {
    title = dlg->windowTitle();
    QTreeWidget* t = Table(dlg);
    // Stops short of kSecond: the headings checked are those of the first four columns, the last
    // being "Entries" over kFirst.
    for (int c = 0; c < kSecond; ++c) headers << t->headerItem()->text(c);
    inputs = t->topLevelItemCount();
    for (int i = 0; i < inputs; ++i) numbers << t->topLevelItem(i)->text(kInput) + ":" + InputRow(dlg, i);
    entries7 = Entries(dlg, 6);
    entries1 = Entries(dlg, 0);
    Button(dlg, "Button2")->click();
  });
  Action("Setfrequency1")->trigger();
  QVERIFY(d.Done());
  QCOMPARE(title, QString("Frequencies"));
  QCOMPARE(headers, QStringList({"Input", "Mute", "Mode", "Entries"}));
  QCOMPARE(inputs, 16);
  for (int i = 0; i < 16; ++i)
    QCOMPARE(numbers[i], QString::number(i + 1) + ":ext|Step,Frequency (Hz)|sounding");
  QCOMPARE(entries7, QStringList({"0,25", "800,100", "1600,25"}));
  QCOMPARE(entries1, QStringList({"0,22"}));
  // The dialog must be gone after Cancel, not merely hidden, or each opening would leave another
  // child on the form.
  QVERIFY(!form->findChild<FrequenciesDialog*>());
}

void FrequenciesDialogTest::everyEntryIsShownWithTheCaptionsOfItsMode() {
  vandrel::Simulation& sim = form->simulation();
  sim.Stim.SetRow(4, {{0, 0, 10}, {0, 100, 20}, {0, 200, 30}, {0, 300, 40}});
  // A stored entry is {mode, first, second}. Mode 1 is a random input, so this one runs from 10 to
  // 200 Hz; with mode 0, as in the row above, the pair is a step and the frequency from that step
  // on.
  sim.Stim.SetRow(5, {{1, 10, 200}});
  sim.Stim.SetRow(8, {{0, 1600, 25}, {0, 0, 25}});  // a file may hold it unsorted
  ModalDriver d;
  QStringList five, eight;
  QString six, sixEntries;
  d.Then(kDialog, [&](QWidget* dlg) {
    five = Entries(dlg, 4);
    six = InputRow(dlg, 5);
    sixEntries = Entries(dlg, 5).join(";");
    eight = Entries(dlg, 8);
    Button(dlg, "Button1")->click();
  });
  Action("Setfrequency1")->trigger();
  QVERIFY(d.Done());
  QCOMPARE(five, QStringList({"0,10", "100,20", "200,30", "300,40"}));
  QCOMPARE(six, QString("ext random|Low (Hz),High (Hz)|sounding"));
  QCOMPARE(sixEntries, QString("10,200"));
  QCOMPARE(eight, QStringList({"0,25", "1600,25"}));
  // OK without an edit keeps every row as it was, unsorted ones too.
  QCOMPARE(sim.Stim.FreqTab()[8], (TFreqRow{{0, 1600, 25}, {0, 0, 25}}));
}

void FrequenciesDialogTest::aCellIsEditedInPlace_data() {
  QTest::addColumn<int>("input");
  QTest::addColumn<int>("entry");
  QTest::addColumn<int>("column");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("shown");
  // A row can travel in a test data column because TFreqRow was declared as a metatype at the top.
  QTest::addColumn<TFreqRow>("stored");

  QTest::newRow("a frequency") << 6 << 1 << int(kSecond) << "50"
                               << QStringList{"0,25", "800,50", "1600,25"}
                               << TFreqRow{{0, 0, 25}, {0, 800, 50}, {0, 1600, 25}};
  // Entry 1 is (800, 100). With its step typed as 2000 it passes (1600, 25) and becomes the last
  // one, keeping its 100 Hz.
  QTest::newRow("a step moves the entry to its sorted place")
      << 6 << 1 << int(kFirst) << "2000" << QStringList{"0,25", "1600,25", "2000,100"}
      << TFreqRow{{0, 0, 25}, {0, 1600, 25}, {0, 2000, 100}};
  QTest::newRow("a frequency of 0 silences from that step")
      << 6 << 2 << int(kSecond) << "0" << QStringList{"0,25", "800,100", "1600,0"}
      << TFreqRow{{0, 0, 25}, {0, 800, 100}, {0, 1600, 0}};
  QTest::newRow("a random input's low frequency")
      << 13 << 0 << int(kFirst) << "20" << QStringList{"20,200"} << TFreqRow{{1, 20, 200}};
  QTest::newRow("a random input's high frequency")
      << 13 << 0 << int(kSecond) << "40" << QStringList{"10,40"} << TFreqRow{{1, 10, 40}};
}

void FrequenciesDialogTest::aCellIsEditedInPlace() {
  QFETCH(int, input);
  QFETCH(int, entry);
  QFETCH(int, column);
  QFETCH(QString, text);
  QFETCH(QStringList, shown);
  QFETCH(TFreqRow, stored);
  vandrel::Simulation& sim = form->simulation();
  sim.Stim.SetRow(13, {{1, 10, 200}});
  // Taken after input 14 was made random, so that the loop at the end compares with the schedule
  // the dialog was opened on.
  const TFreqTab before = sim.Stim.FreqTab();
  ModalDriver d;
  QStringList after;
  d.Then(kDialog, [&](QWidget* dlg) {
    TypeInto(dlg, input, entry, column, text);
    // Read before OK, so the table itself must have re-sorted the entry; the stored row is checked
    // separately.
    after = Entries(dlg, input);
    Button(dlg, "Button1")->click();
  });
  Action("Setfrequency1")->trigger();
  QVERIFY(d.Done());
  QVERIFY(messages.isEmpty());
  QCOMPARE(after, shown);
  QCOMPARE(sim.Stim.FreqTab()[static_cast<std::size_t>(input)], stored);
  for (std::size_t k = 0; k < before.size(); ++k)
    if (k != static_cast<std::size_t>(input)) QCOMPARE(sim.Stim.FreqTab()[k], before[k]);
}

void FrequenciesDialogTest::tabGoesOnFromWhereTheEditedEntryNowStands() {
  vandrel::Simulation& sim = form->simulation();
  ModalDriver d;
  QStringList afterStep, afterAll;
  // After the dialog has closed these are only compared with each other, which looks at their row,
  // column and origin and does not go back to the table.
  QModelIndex editedAt, expectedAt, backAt, expectedBack;
  d.Then(kDialog, [&](QWidget* dlg) {
    // Entry (0, 25) becomes (900, 25) and moves behind (800, 100); Tab goes
    // to its frequency there, not to the frequency of what now stands first.
    TypeInto(dlg, 6, 0, kFirst, "900", Qt::Key_Tab);
    afterStep = Entries(dlg, 6);
    editedAt = Table(dlg)->currentIndex();
    // Worked out after the edit: behind (800, 100) the edited entry stands at index 1, so its
    // frequency is expected there.
    expectedAt = Cell(dlg, 6, 1, kSecond);
    TypeIntoEditor(dlg, "30", Qt::Key_Backtab);
    backAt = Table(dlg)->currentIndex();
    expectedBack = Cell(dlg, 6, 1, kFirst);
    // Backtab has already handed in the 30 and opened the step's editor. Escape closes that
    // editor, so OK finds nothing half typed.
    QTest::keyClick(OpenEditor(dlg), Qt::Key_Escape);
    afterAll = Entries(dlg, 6);
    Button(dlg, "Button1")->click();
  });
  Action("Setfrequency1")->trigger();
  QVERIFY(d.Done());
  QCOMPARE(afterStep, QStringList({"800,100", "900,25", "1600,25"}));
  QCOMPARE(editedAt, expectedAt);
  QCOMPARE(backAt, expectedBack);
  QCOMPARE(afterAll, QStringList({"800,100", "900,30", "1600,25"}));
  QCOMPARE(sim.Stim.FreqTab()[6], (TFreqRow{{0, 800, 100}, {0, 900, 30}, {0, 1600, 25}}));
}

void FrequenciesDialogTest::entriesAddedInPlaceStandSortedAndOkReprogramsEveryGenerator() {
  vandrel::Simulation& sim = form->simulation();
  ModalDriver d;
  QStringList shown;
  QString captions;
  d.Then(kDialog, [&](QWidget* dlg) {
    DeleteAllEntries(dlg, 0);
    AddEntry(dlg, 0, "800", "100");
    // The Add entry button, as the Insert key.
    Table(dlg)->setCurrentIndex(Cell(dlg, 0, 0, kSecond));
    // Here the current cell lies in an entry's row, not in the input's own row as in AddEntry, and
    // the new entry must still go to the same input. Its step 0 sorts before 800, so it is shown
    // first.
    Button(dlg, "Add")->click();
    TypeIntoEditor(dlg, "0", Qt::Key_Tab);
    TypeIntoEditor(dlg, "25", Qt::Key_Return);
    shown = Entries(dlg, 0);
    captions = InputRow(dlg, 0);
    Button(dlg, "Button1")->click();
  });
  Action("Setfrequency1")->trigger();
  QVERIFY(d.Done());
  QCOMPARE(shown, QStringList({"0,25", "800,100"}));
  QCOMPARE(captions, QString("ext|Step,Frequency (Hz)|sounding"));
  QCOMPARE(sim.Stim.FreqTab()[0], (TFreqRow{{0, 0, 25}, {0, 800, 100}}));
  // OK reprogrammed every input from entry 0 of its row, not only the edited one.
  QCOMPARE(sim.Stim.ExtGens()[0].Interval, 80);
  // The interval is 2000 divided by the frequency, in whole numbers: 25 Hz gives 80, 15 Hz gives
  // 133 and 22 Hz gives 90. Inputs 3 and 16 were not edited, yet they must be programmed too.
  QCOMPARE(sim.Stim.ExtGens()[2].Interval, 2000 / 15);
  QCOMPARE(sim.Stim.ExtGens()[15].Interval, 2000 / 22);
}

void FrequenciesDialogTest::deleteRemovesTheSelectedEntriesOnly() {
  vandrel::Simulation& sim = form->simulation();
  sim.Stim.SetRow(2, {{0, 0, 10}, {0, 100, 20}, {0, 200, 30}, {0, 300, 40}, {0, 400, 50}});
  ModalDriver d;
  QStringList afterInputRow, afterThree, afterCurrent;
  d.Then(kDialog, [&](QWidget* dlg) {
    // Delete on the input's own row, nothing selected: nothing goes.
    QTreeWidget* t = Table(dlg);
    t->setFocus();
    t->clearSelection();
    t->selectionModel()->setCurrentIndex(Cell(dlg, 2, kRow, kMode), QItemSelectionModel::NoUpdate);
    QTest::keyClick(t, Qt::Key_Delete);
    afterInputRow = Entries(dlg, 2);
    // The gap in the selection matters. Entries 0, 2 and 3 are the steps 0, 200 and 300, which
    // leaves 100 and 400. Removing them one at a time without adjusting the indexes would take 0
    // and 300 and then find no entry 3.
    DeleteEntries(dlg, 2, {0, 2, 3});
    afterThree = Entries(dlg, 2);
    // With nothing selected, the current entry.
    t->clearSelection();
    // After the deletion above, index 1 is (400, 50), so Remove must leave (100, 20) alone.
    t->selectionModel()->setCurrentIndex(Cell(dlg, 2, 1, kSecond), QItemSelectionModel::NoUpdate);
    Button(dlg, "Remove")->click();
    afterCurrent = Entries(dlg, 2);
    Button(dlg, "Button1")->click();
  });
  Action("Setfrequency1")->trigger();
  QVERIFY(d.Done());
  QCOMPARE(afterInputRow.size(), 5);
  QCOMPARE(afterThree, QStringList({"100,20", "400,50"}));
  QCOMPARE(afterCurrent, QStringList({"100,20"}));
  QCOMPARE(sim.Stim.FreqTab()[2], (TFreqRow{{0, 100, 20}}));
}

void FrequenciesDialogTest::modeSwitchStoresTheRow_data() {
  QTest::addColumn<TFreqRow>("initial");
  QTest::addColumn<QString>("mode");
  // An empty list here means that the row's entries are left untouched, not that they are all
  // removed.
  QTest::addColumn<QStringList>("added");  // "first,second" after removing every entry
  QTest::addColumn<TFreqRow>("stored");
  QTest::addColumn<QString>("captions");  // while editing
  QTest::addColumn<QString>("reopened");  // the input when the dialog opens again

  // Sorting puts "5,50" before "20,100", and a random row stores just the first entry shown, so
  // {1, 5, 50} remains.
  QTest::newRow("to ext random keeps the smallest first value")
      << TFreqRow{{0, 0, 22}} << "ext random" << QStringList{"20,100", "5,50"}
      << TFreqRow{{1, 5, 50}} << "Low (Hz),High (Hz)"
      << "ext random|Low (Hz),High (Hz)|sounding|5,50";
  // "30,60" sorts first and is the pair stored. The 0 in "40,0" is in an entry that net does not
  // use, so it raises no message. The stored mode is 1, which is why the input opens again as ext
  // random.
  QTest::newRow("net is stored as ext random without a zero check on unused rows")
      << TFreqRow{{0, 0, 22}} << "net" << QStringList{"40,0", "30,60"} << TFreqRow{{1, 30, 60}}
      << "Step,Frequency (Hz)" << "ext random|Low (Hz),High (Hz)|sounding|30,60";
  // The numbers stay in their columns and change meaning: low 10 and high 200 become step 10 and
  // frequency 200.
  QTest::newRow("random to ext without touching the list keeps the columns")
      << TFreqRow{{1, 10, 200}} << "ext" << QStringList{} << TFreqRow{{0, 10, 200}}
      << "Step,Frequency (Hz)" << "ext|Step,Frequency (Hz)|sounding|10,200";
  QTest::newRow("ext keeps a zero frequency")
      << TFreqRow{{0, 0, 22}} << "ext" << QStringList{"0,0", "500,20"}
      << TFreqRow{{0, 0, 0}, {0, 500, 20}} << "Step,Frequency (Hz)"
      << "ext|Step,Frequency (Hz)|sounding|0,0;500,20";
}

void FrequenciesDialogTest::modeSwitchStoresTheRow() {
  QFETCH(TFreqRow, initial);
  QFETCH(QString, mode);
  QFETCH(QStringList, added);
  QFETCH(TFreqRow, stored);
  QFETCH(QString, captions);
  QFETCH(QString, reopened);
  vandrel::Simulation& sim = form->simulation();
  sim.Stim.SetRow(1, initial);
  QString shownCaptions, shownAgain;
  QVERIFY(EditedThenReopened(1, [&](QWidget* dlg) {
    // The mode is switched before the entries are replaced, so the deleting and adding happen
    // under the new mode. The other order is used in netRowReopensAsRandom.
    SetMode(dlg, 1, mode);
    if (!added.isEmpty()) DeleteAllEntries(dlg, 1);
    for (const QString& r : added) AddEntry(dlg, 1, r.section(',', 0, 0), r.section(',', 1, 1));
    QTreeWidgetItem* top = Item(dlg, 1, kRow);
    // Read before OK, because a net input opens again as random, with other captions.
    shownCaptions = top->text(kFirst) + "," + top->text(kSecond);
  }, shownAgain));
  QCOMPARE(shownCaptions, captions);
  QCOMPARE(sim.Stim.FreqTab()[1], stored);
  QCOMPARE(shownAgain, reopened);
}

void FrequenciesDialogTest::netRowReopensAsRandom() {
  vandrel::Simulation& sim = form->simulation();
  QString netRow, reopened;
  QVERIFY(EditedThenReopened(3, [&](QWidget* dlg) {
    DeleteAllEntries(dlg, 3);
    AddEntry(dlg, 3, "30", "60");
    // Set last, after the entry was typed under the periodic mode; the pair (30, 60) must be
    // stored as low and high all the same.
    SetMode(dlg, 3, "net");
    netRow = InputRow(dlg, 3);  // "net" leaves the captions
  }, reopened));
  QCOMPARE(netRow, QString("net|Step,Frequency (Hz)|sounding"));
  QCOMPARE(sim.Stim.FreqTab()[3], (TFreqRow{{1, 30, 60}}));
  QCOMPARE(reopened, QString("ext random|Low (Hz),High (Hz)|sounding|30,60"));
}

void FrequenciesDialogTest::okRefusesARowTheEditorRefuses_data() {
  QTest::addColumn<QString>("mode");
  QTest::addColumn<QStringList>("added");
  QTest::addColumn<QString>("message");

  // The expected texts are the schedule editor's own constants, so the dialog has to pass on the
  // editor's wording unchanged.
  const QString empty = vandrel::kMsgEmptyList, zero = vandrel::kMsgZeroValue,
                neg = vandrel::kMsgNegative, order = vandrel::kMsgLowAboveHigh;
  QTest::newRow("empty ext list") << "ext" << QStringList{} << empty;
  // The whole list of messages is compared later, so a second message about the same empty list
  // would fail the test.
  QTest::newRow("empty random list gives only the first message")
      << "ext random" << QStringList{} << empty;
  // For ext random a zero in a later entry is refused, whereas net lets it pass when the first
  // entry is in order.
  QTest::newRow("random zero in a later row") << "ext random" << QStringList{"5,50", "9,0"}
                                              << zero;
  QTest::newRow("net zero low") << "net" << QStringList{"0,50"} << zero;
  QTest::newRow("random negative") << "ext random" << QStringList{"-5,50"} << neg;
  QTest::newRow("net negative high") << "net" << QStringList{"5,-50"} << neg;
  QTest::newRow("random low above high") << "ext random" << QStringList{"200,10"} << order;
  // A typed mode that is neither ext, ext random nor net is still held to low not above high: 60
  // is above 30.
  QTest::newRow("typed mode low above high") << "burst" << QStringList{"60,30"} << order;
}

void FrequenciesDialogTest::okRefusesARowTheEditorRefuses() {
  QFETCH(QString, mode);
  QFETCH(QStringList, added);
  QFETCH(QString, message);
  vandrel::Simulation& sim = form->simulation();
  const TFreqTab before = sim.Stim.FreqTab();
  // A copy, not a reference, so it keeps the interval from before the dialog whatever OK may do to
  // the generator.
  const auto gensBefore = sim.Stim.ExtGens()[6];
  ModalDriver d;
  QStringList rowsBefore, rowsAfter;
  QString modeAfter;
  bool stillOpen = false;
  QModelIndex pointedAt, input7;
  d.Then(kDialog, [&](QWidget* dlg) {
    DeleteAllEntries(dlg, 6);
    // The entries are typed while the input is still ext, and cells take any whole number, even
    // -5. The rules on zeros, signs and order are applied when OK is clicked, so one message is
    // expected in all.
    for (const QString& r : added) AddEntry(dlg, 6, r.section(',', 0, 0), r.section(',', 1, 1));
    SetMode(dlg, 6, mode);
    rowsBefore = Entries(dlg, 6);
    Button(dlg, "Button1")->click();
  });
  d.Message();
  // The action is triggered once, so this step meets the same dialog again after the message box,
  // not a newly opened one.
  d.Then(kDialog, [&](QWidget* dlg) {
    stillOpen = dlg->isVisible();
    rowsAfter = Entries(dlg, 6);
    modeAfter = Item(dlg, 6, kRow)->text(kMode);
    pointedAt = Table(dlg)->currentIndex();
    input7 = Cell(dlg, 6, kRow, kMode);
    Button(dlg, "Button2")->click();
  });
  Action("Setfrequency1")->trigger();
  QVERIFY(d.Done());
  QCOMPARE(d.Messages, QStringList({"Error|" + message}));
  QVERIFY(stillOpen);
  QCOMPARE(rowsAfter, rowsBefore);
  QCOMPARE(modeAfter, mode);
  QCOMPARE(pointedAt, input7);  // the input refused is the one shown
  QCOMPARE(sim.Stim.FreqTab(), before);
  QCOMPARE(sim.Stim.ExtGens()[6].Interval, gensBefore.Interval);
}

void FrequenciesDialogTest::aRefusedCellKeepsItsValue_data() {
  QTest::addColumn<int>("column");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("message");
  const QString fill = vandrel::kMsgFillAll, whole = vandrel::kMsgNotWhole;
  QTest::newRow("step emptied") << int(kFirst) << "" << fill;
  QTest::newRow("frequency emptied") << int(kSecond) << "" << fill;
  QTest::newRow("a step in words") << int(kFirst) << "abc" << whole;
  QTest::newRow("a fraction of a hertz") << int(kSecond) << "1.5" << whole;
  // The largest signed 32-bit number is 2147483647. 3000000000 is whole but does not fit, and it
  // gets the same message as a fraction.
  QTest::newRow("beyond 32 bits") << int(kSecond) << "3000000000" << whole;
}

void FrequenciesDialogTest::aRefusedCellKeepsItsValue() {
  QFETCH(int, column);
  QFETCH(QString, text);
  QFETCH(QString, message);
  vandrel::Simulation& sim = form->simulation();
  const TFreqTab before = sim.Stim.FreqTab();
  ModalDriver d;
  QStringList shown;
  bool stillOpen = false;
  QModelIndex pointedAt, refused;
  // The step ends with the refused key, because that key brings up the message box, which the
  // driver answers next in the queue.
  d.Then(kDialog, [&](QWidget* dlg) { TypeInto(dlg, 6, 1, column, text, Qt::Key_Tab); });
  d.Message();
  d.Then(kDialog, [&](QWidget* dlg) {
    stillOpen = dlg->isVisible();
    shown = Entries(dlg, 6);
    pointedAt = Table(dlg)->currentIndex();
    refused = Cell(dlg, 6, 1, column);
    // OK is accepted because the refused cell went back to its old value, and storing the row then
    // changes nothing.
    Button(dlg, "Button1")->click();
  });
  Action("Setfrequency1")->trigger();
  QVERIFY(d.Done());
  QCOMPARE(d.Messages, QStringList({"Error|" + message}));
  QVERIFY(stillOpen);
  QCOMPARE(shown, QStringList({"0,25", "800,100", "1600,25"}));
  QCOMPARE(pointedAt, refused);  // Tab did not go on past the refusal
  QCOMPARE(sim.Stim.FreqTab(), before);
}

void FrequenciesDialogTest::aNewEntryIsRefusedUntilBothValuesAreWholeNumbers() {
  vandrel::Simulation& sim = form->simulation();
  ModalDriver d;
  QString keptTexts, openedOn, expectedOn;
  d.Then(kDialog, [&](QWidget* dlg) {
    SetMode(dlg, 0, "ext random");
    Table(dlg)->setCurrentIndex(Cell(dlg, 0, 0, kFirst));
    // Insert is pressed on an entry's row and adds to the input that the entry belongs to.
    QTest::keyClick(Table(dlg), Qt::Key_Insert);
    // Enter after the first value goes on to the second.
    TypeIntoEditor(dlg, "12", Qt::Key_Return);
    // 12 sorts behind the 0 of the old entry, so the new one stands at row 1 and the expected text
    // is "1,4", 4 being kSecond.
    openedOn = QString::number(Table(dlg)->currentIndex().row()) + "," +
               QString::number(Table(dlg)->currentIndex().column());
    expectedOn = QString("1,") + QString::number(kSecond);
    // Escape leaves the second value empty, and the entry stays in the table unfinished. OK must
    // then refuse it and not drop it or store it.
    QTest::keyClick(OpenEditor(dlg), Qt::Key_Escape);
    Button(dlg, "Button1")->click();
  });
  d.Message();
  d.Then(kDialog, [&](QWidget* dlg) { TypeInto(dlg, 0, 1, kSecond, "1.5"); });
  d.Message();
  d.Then(kDialog, [&](QWidget* dlg) {
    // A new entry has no earlier value to go back to, so the refused "1.5" stays in its cell,
    // unlike in an entry that was complete before.
    keptTexts = Entries(dlg, 0).join(";");
    TypeInto(dlg, 0, 1, kSecond, "40");
    // The old (0, 22) would be refused for its zero.
    DeleteEntries(dlg, 0, {0});
    Button(dlg, "Button1")->click();
  });
  Action("Setfrequency1")->trigger();
  QVERIFY(d.Done());
  QCOMPARE(openedOn, expectedOn);
  QCOMPARE(d.Messages, QStringList({"Error|Please fill all fields.",
                                    QString("Error|") + vandrel::kMsgNotWhole}));
  QCOMPARE(keptTexts, QString("0,22;12,1.5"));
  QCOMPARE(sim.Stim.FreqTab()[0], (TFreqRow{{1, 12, 40}}));
}

void FrequenciesDialogTest::muteSilencesAndUntickingGivesBack() {
  vandrel::Simulation& sim = form->simulation();
  sim.Stim.SetRow(13, {{1, 10, 200}});
  ModalDriver d;
  QString muted7, unmuted7, muted14, unmuted14;
  d.Then(kDialog, [&](QWidget* dlg) {
    ToggleMute(dlg, 6);
    muted7 = InputShown(dlg, 6);
    ToggleMute(dlg, 6);
    unmuted7 = InputShown(dlg, 6);
    // The third toggle leaves the input muted, so OK stores the silent row in place of its three
    // entries. Input 14 below is toggled twice and must be stored as it was.
    ToggleMute(dlg, 6);
    // A random input muted becomes periodic at 0 Hz, and random again.
    ToggleMute(dlg, 13);
    muted14 = InputShown(dlg, 13);
    ToggleMute(dlg, 13);
    unmuted14 = InputShown(dlg, 13);
    Button(dlg, "Button1")->click();
  });
  Action("Setfrequency1")->trigger();
  QVERIFY(d.Done());
  QCOMPARE(muted7, QString("ext|Step,Frequency (Hz)|muted|0,0"));
  QCOMPARE(unmuted7, QString("ext|Step,Frequency (Hz)|sounding|0,25;800,100;1600,25"));
  QCOMPARE(muted14, QString("ext|Step,Frequency (Hz)|muted|0,0"));
  QCOMPARE(unmuted14, QString("ext random|Low (Hz),High (Hz)|sounding|10,200"));
  QCOMPARE(sim.Stim.FreqTab()[6], (TFreqRow{{0, 0, 0}}));
  QCOMPARE(sim.Stim.FreqTab()[13], (TFreqRow{{1, 10, 200}}));
  // The muted input never fires: its generator is silent after OK.
  QCOMPARE(sim.Stim.ExtGens()[6].Interval, 0);
}

void FrequenciesDialogTest::aSilentRowShowsMutedUntilAFrequencyIsTyped() {
  vandrel::Simulation& sim = form->simulation();
  // Both frequencies are 0, so the input counts as muted when loaded, although no Mute box was
  // ever ticked for it.
  sim.Stim.SetRow(6, {{0, 0, 0}, {0, 800, 0}});
  ModalDriver d;
  QString loaded, afterUntick, typed;
  QModelIndex editing, expected;
  d.Then(kDialog, [&](QWidget* dlg) {
    loaded = InputRow(dlg, 6);
    // Nothing to give back: unticking opens the first frequency for typing.
    Table(dlg)->setFocus();
    ToggleMute(dlg, 6);
  });
  d.Then(kDialog, [&](QWidget* dlg) {
    // Read in a step of its own, after the one that unticked has returned: the box is still
    // ticked, since no frequency above 0 has been given yet.
    afterUntick = InputRow(dlg, 6);
    editing = Table(dlg)->currentIndex();
    expected = Cell(dlg, 6, 0, kSecond);
    // One frequency above 0 is enough to make the input sound. The second entry keeps its 0, which
    // now silences the input from step 800.
    TypeIntoEditor(dlg, "30", Qt::Key_Return);
    typed = InputShown(dlg, 6);
    Button(dlg, "Button1")->click();
  });
  Action("Setfrequency1")->trigger();
  QVERIFY(d.Done());
  QCOMPARE(loaded, QString("ext|Step,Frequency (Hz)|muted"));
  QCOMPARE(afterUntick, QString("ext|Step,Frequency (Hz)|muted"));
  QCOMPARE(editing, expected);
  QCOMPARE(typed, QString("ext|Step,Frequency (Hz)|sounding|0,30;800,0"));
  QCOMPARE(sim.Stim.FreqTab()[6], (TFreqRow{{0, 0, 30}, {0, 800, 0}}));
}

void FrequenciesDialogTest::cancelChangesNothing() {
  vandrel::Simulation& sim = form->simulation();
  const TFreqTab before = sim.Stim.FreqTab();
  const int interval = sim.Stim.ExtGens()[0].Interval;
  ModalDriver d;
  d.Then(kDialog, [&](QWidget* dlg) {
    TypeInto(dlg, 0, 0, kSecond, "40");
    ToggleMute(dlg, 6);
    AddEntry(dlg, 2, "500", "5");
    SetMode(dlg, 3, "ext random");
    // This leaves an input without entries, which OK would refuse. Cancel has to close the dialog
    // without checking it.
    DeleteAllEntries(dlg, 4);
    Button(dlg, "Button2")->click();
  });
  Action("Setfrequency1")->trigger();
  QVERIFY(d.Done());
  QCOMPARE(sim.Stim.FreqTab(), before);
  QCOMPARE(sim.Stim.ExtGens()[0].Interval, interval);  // not reprogrammed

  // The dialog itself answers nothing on Cancel.
  ModalDriver direct;
  direct.Then(kDialog, [](QWidget* dlg) {
    ToggleMute(dlg, 0);
    Button(dlg, "Button2")->click();
  });
  // Edit hands back the changed table as an optional and leaves storing it to the caller. The
  // optional is empty after Cancel, even though a Mute box was toggled.
  QVERIFY(!FrequenciesDialog::Edit(before, form.get()));
  QVERIFY(direct.Done());
}

// The table stores what the schedule editor stores for the same edit made
// entry by entry: removing entries, adding them, switching the mode.
void FrequenciesDialogTest::theResultIsWhatTheRowEditorStores_data() {
  QTest::addColumn<int>("input");
  QTest::addColumn<QString>("how");  // "mute", or "edit"
  QTest::addColumn<QString>("mode");
  QTest::addColumn<QStringList>("entries");  // the row's entries after the edit

  QTest::newRow("input 7 silent by Mute, the lesson's edit")
      << 6 << "mute" << "ext" << QStringList{"0,0"};
  QTest::newRow("input 7 silent by hand") << 6 << "edit" << "ext" << QStringList{"0,0"};
  QTest::newRow("input 1 trained later")
      << 0 << "edit" << "ext" << QStringList{"0,22", "1000,100", "1400,22"};
  QTest::newRow("input 14 random") << 13 << "edit" << "ext random" << QStringList{"5,80"};
}

void FrequenciesDialogTest::theResultIsWhatTheRowEditorStores() {
  QFETCH(int, input);
  QFETCH(QString, how);
  QFETCH(QString, mode);
  QFETCH(QStringList, entries);
  const TFreqTab before = form->simulation().Stim.FreqTab();
  const auto k = static_cast<std::size_t>(input);

  // The editor's way: every entry removed, the new ones inserted, the mode set.
  TFreqTab expected = before;
  ScheduleRowEditor editor(before, k);
  std::vector<std::size_t> all(editor.Entries().size());
  for (std::size_t r = 0; r < all.size(); ++r) all[r] = r;
  // The indexes of all entries are passed in one call, so none of them has to be adjusted for an
  // earlier removal.
  editor.Remove(all);
  for (const EntryTexts& e : Texts(entries)) editor.InsertSorted(e);
  editor.SetMode(mode.toStdString());
  QVERIFY(!editor.Validate());
  // Only the edited input's row is written into the copy. Comparing whole tables at the end
  // therefore also shows that the dialog left the other inputs alone.
  editor.StoreInto(expected);

  ModalDriver d;
  d.Then(kDialog, [&](QWidget* dlg) {
    if (how == "mute") {
      ToggleMute(dlg, input);
    } else {
      // In place: the values typed over the first entries, the others
      // removed or added.
      const QStringList shown = Entries(dlg, input);
      // The entries both lists have are typed over. Input 7 goes from three entries to one, so one
      // is overwritten and entries 1 and 2 are removed; input 1 goes from one to three, so one is
      // overwritten and two are added.
      const int keep = std::min<int>(static_cast<int>(shown.size()), static_cast<int>(entries.size()));
      for (int r = 0; r < keep; ++r) {
        // The frequency is typed before the step, because a new step can move the entry to another
        // row, and r would then point to a different one.
        TypeInto(dlg, input, r, kSecond, entries[r].section(',', 1, 1));
        TypeInto(dlg, input, r, kFirst, entries[r].section(',', 0, 0));
      }
      QList<int> extra;
      for (int r = keep; r < shown.size(); ++r) extra << r;
      // DeleteEntries presses Delete even for an empty list, so it is called only when there is
      // something to remove.
      if (!extra.isEmpty()) DeleteEntries(dlg, input, extra);
      for (int r = keep; r < entries.size(); ++r)
        AddEntry(dlg, input, entries[r].section(',', 0, 0), entries[r].section(',', 1, 1));
      SetMode(dlg, input, mode);
    }
    Button(dlg, "Button1")->click();
  });
  const std::optional<TFreqTab> result = FrequenciesDialog::Edit(before, form.get());
  QVERIFY(d.Done());
  QVERIFY(result);
  QCOMPARE(*result, expected);
}

void FrequenciesDialogTest::theKeysOfTheTable() {
  ModalDriver d;
  bool openAfterEscape = false, openAfterEnterOnButton = false, comboOpened = false;
  QString afterEnterOnMute, modeAfterEscape;
  QWidget* focusAfterTab = nullptr;
  QWidget* addButton = nullptr;
  d.Then(kDialog, [&](QWidget* dlg) {
    QTreeWidget* t = Table(dlg);
    t->setFocus();
    // Escape neither closes the window nor, in an editor, changes the cell.
    t->setCurrentIndex(Cell(dlg, 0, kRow, kMode));
    QTest::keyClick(t, Qt::Key_Return);
    comboOpened = qobject_cast<QComboBox*>(OpenEditor(dlg)) != nullptr;
    auto* box = qobject_cast<QComboBox*>(OpenEditor(dlg));
    if (box) {
      QTest::keyClicks(box, "zz");
      QTest::keyClick(box, Qt::Key_Escape);
    }
    modeAfterEscape = Item(dlg, 0, kRow)->text(kMode);
    // No editor is open any more, so this Escape reaches the table. A QDialog closes on Escape by
    // default, which would lose the edits made so far.
    QTest::keyClick(t, Qt::Key_Escape);
    openAfterEscape = dlg->isVisible();
    // Enter on the Mute cell ticks it.
    t->setCurrentIndex(Cell(dlg, 1, kRow, kMute));
    QTest::keyClick(t, Qt::Key_Return);
    afterEnterOnMute = InputRow(dlg, 1);
    // Typing over a value opens its editor with what was typed.
    t->setCurrentIndex(Cell(dlg, 2, 0, kSecond));
    // The first 4 goes to the table and has to arrive in the editor it opens. The second goes to
    // that editor, so the stored frequency is 44, and a lost first key would give 4.
    QTest::keyClicks(t, "4");
    if (auto* edit = qobject_cast<QLineEdit*>(OpenEditor(dlg))) {
      QTest::keyClicks(edit, "4");
      QTest::keyClick(edit, Qt::Key_Return);
      Settle(Qt::Key_Return);
    }
    // Tab leaves the table for the buttons; Enter on OK does not press it.
    Button(dlg, "Button1")->setFocus();
    QTest::keyClick(Button(dlg, "Button1"), Qt::Key_Return);
    openAfterEnterOnButton = dlg->isVisible();
    t->setFocus();
    QTest::keyClick(t, Qt::Key_Tab);
    // Noted while the dialog is open and before OK is clicked, since closing it takes the focus
    // elsewhere.
    focusAfterTab = QApplication::focusWidget();
    addButton = Button(dlg, "Add");
    Button(dlg, "Button1")->click();
  });
  Action("Setfrequency1")->trigger();
  QVERIFY(d.Done());
  QVERIFY(comboOpened);
  QCOMPARE(modeAfterEscape, QString("ext"));
  QVERIFY(openAfterEscape);
  QCOMPARE(afterEnterOnMute, QString("ext|Step,Frequency (Hz)|muted"));
  QVERIFY(openAfterEnterOnButton);
  QCOMPARE(focusAfterTab, addButton);
  QCOMPARE(form->simulation().Stim.FreqTab()[1], (TFreqRow{{0, 0, 0}}));
  QCOMPARE(form->simulation().Stim.FreqTab()[2], (TFreqRow{{0, 0, 44}}));
}

void FrequenciesDialogTest::theMouseOnTheTable() {
  ModalDriver d;
  QString editorText, afterClick, modeChosen;
  d.Then(kDialog, [&](QWidget* dlg) {
    QTreeWidget* t = Table(dlg);
    // A double click on a value opens it for typing.
    const QRect value = t->visualRect(Cell(dlg, 7, 1, kSecond));
    // The first click makes the cell current, and the double click then opens the editor on it. It
    // must show the value as it stands, here 100.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, value.center());
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, value.center());
    if (auto* edit = qobject_cast<QLineEdit*>(OpenEditor(dlg))) {
      editorText = edit->text();
      QTest::keyClick(edit, Qt::Key_Escape);
    }
    // A click on the Mute box ticks it.
    QStyleOptionViewItem option;
    option.initFrom(t->viewport());
    option.rect = t->visualRect(Cell(dlg, 4, kRow, kMute));
    // Without this feature flag the style lays the item out as having no check box, and the
    // rectangle asked for next would not be that of the box.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    // The tick box fills just a part of its cell, so the style is asked where it lies. The option
    // carries the cell's rectangle in viewport coordinates, which are the ones mouseClick needs.
    const QRect box = t->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, t);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, box.center());
    afterClick = InputShown(dlg, 4);
    // A mode chosen from the combo box's list ends the edit.
    t->setCurrentIndex(Cell(dlg, 5, kRow, kMode));
    QTest::keyClick(t, Qt::Key_F2);
    auto* combo = qobject_cast<QComboBox*>(OpenEditor(dlg));
    // Leaving early does not hang the test: the next step still runs, notes the unchanged mode and
    // cancels the dialog.
    if (!combo) return;
    combo->showPopup();
    // The open list is a popup with a view of its own, so the keys go there and not to the combo
    // box. Down moves from ext to ext random, and Return picks it.
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
  });
  d.Then(kDialog, [&](QWidget* dlg) {
    // An editor that is still open adds words to the text, so the comparison below fails even when
    // the mode itself is right.
    modeChosen = InputRow(dlg, 5) + (OpenEditor(dlg) ? " still editing" : "");
    Button(dlg, "Button2")->click();
  });
  Action("Setfrequency1")->trigger();
  QVERIFY(d.Done());
  QCOMPARE(editorText, QString("100"));
  QCOMPARE(afterClick, QString("ext|Step,Frequency (Hz)|muted|0,0"));
  QCOMPARE(modeChosen, QString("ext random|Low (Hz),High (Hz)|sounding"));
}

// OK clicked while a cell's editor is open: the text typed counts, and is
// refused as Enter would refuse it.
void FrequenciesDialogTest::okTakesTheValueStillBeingTyped() {
  vandrel::Simulation& sim = form->simulation();
  const TFreqTab before = sim.Stim.FreqTab();
  auto typeWithoutEnter = [](QWidget* dlg, const QString& text) {
    QTreeWidget* t = Table(dlg);
    t->setFocus();
    t->setCurrentIndex(Cell(dlg, 0, 0, kSecond));
    QTest::keyClick(t, Qt::Key_F2);
    auto* edit = qobject_cast<QLineEdit*>(OpenEditor(dlg));
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    // click() does not move the keyboard focus, so the editor gets no focus loss that would hand
    // in its text. The dialog must collect the open editor's value itself on OK.
    Button(dlg, "Button1")->click();
  };
  ModalDriver d;
  bool stillOpen = false;
  QStringList shown;
  d.Then(kDialog, [&](QWidget* dlg) { typeWithoutEnter(dlg, "abc"); });
  d.Message();
  d.Then(kDialog, [&](QWidget* dlg) {
    stillOpen = dlg->isVisible();
    // The refused "abc" must not remain in the table: the cell shows 22 again, and the second
    // attempt starts from there.
    shown = Entries(dlg, 0);
    typeWithoutEnter(dlg, "40");
  });
  Action("Setfrequency1")->trigger();
  QVERIFY(d.Done());
  QCOMPARE(d.Messages, QStringList({QString("Error|") + vandrel::kMsgNotWhole}));
  QVERIFY(stillOpen);
  QCOMPARE(shown, QStringList({"0,22"}));
  TFreqTab expected = before;
  // Only input 1 may differ from the schedule as it was, since the whole table is compared.
  expected[0] = {{0, 0, 40}};
  QCOMPARE(sim.Stim.FreqTab(), expected);
}

QTEST_MAIN(FrequenciesDialogTest)
#include "frequencies_dialog_test.moc"
