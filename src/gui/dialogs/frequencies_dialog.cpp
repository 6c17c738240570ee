/*
 * Edits a whole schedule in a tree, with one top row per input and its entries as children, and
 * gives back a new schedule only when OK finds the changed inputs valid. The data lives in
 * inputs_: each row holds an editor with the stored entries, a list of fresh entries not yet
 * complete, a changed mark and a copy kept while muted. Handlers alter that data and call
 * ShowInput to redraw the input from it. Children below the number of stored entries are stored
 * ones, the rest are fresh. Commands first call FinishEdit, so that a value still being typed
 * counts.
 */
#include "gui/dialogs/frequencies_dialog.h"

#include <algorithm>
#include <map>

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "gui/dialogs/error_box.h"
#include "gui/dialogs/schedule_tree.h"
#include "gui/window_places.h"

namespace vandrel {

namespace {

// The tree's flags hold for every cell of a row; which cell takes the
// cursor or an editor is the tree's to say (ScheduleTree::Reachable).
constexpr Qt::ItemFlags kInputFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
                                      Qt::ItemIsEditable;
constexpr Qt::ItemFlags kEntryFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;

// A button of the window, named for the tests and the screenshots; none
// answers Enter or Escape (see the constructor).
QPushButton* WindowButton(const QString& text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// Copies the schedule into original_ and works on per-input editors, so the caller's schedule is
// not altered here.
FrequenciesDialog::FrequenciesDialog(const TFreqTab& freqTab, QWidget* parent)
    : QDialog(parent), original_(freqTab) {
  setObjectName(QStringLiteral("ConfigDlg"));
  setWindowTitle(tr("Frequencies"));

  QStringList modes;
  for (const std::string& m : ScheduleRowEditor::ModeItems()) modes << QString::fromStdString(m);
  table_ = new ScheduleTree(modes, this);
  table_->setObjectName(QStringLiteral("ListView1"));
  table_->setMinimumSize(460, 240);
  table_->setHeaderLabels({tr("Input"), tr("Mute"), tr("Mode"), tr("Entries"), QString()});
  table_->OnEdited([this](const QModelIndex& cell, const QString& text,
                          QAbstractItemDelegate::EndEditHint how) { Edited(cell, text, how); });
  table_->OnDelete([this] { RemoveEntries(); });
  table_->OnInsert([this] { AddEntry(); });
  connect(table_, &QTreeWidget::itemChanged, this, &FrequenciesDialog::MuteToggled);

  hint_ = new QLabel(
      tr("Double-click a value, or type over it, to change it; Tab goes on to the next value. "
         "Insert adds an entry to the input, Delete removes the selected entries; entries stand "
         "sorted by their first value. Mute silences an input: its schedule becomes one entry "
         "of 0 Hz."),
      this);
  hint_->setObjectName(QStringLiteral("Hint"));
  hint_->setWordWrap(true);

  // No button answers Enter or Escape: Enter belongs to the table, and an
  // Escape that closes a cell's editor must not close the window too.
  add_ = WindowButton(tr("Add entry"), "Add", this);
  connect(add_, &QPushButton::clicked, this, &FrequenciesDialog::AddEntry);
  remove_ = WindowButton(tr("Remove entries"), "Remove", this);
  connect(remove_, &QPushButton::clicked, this, &FrequenciesDialog::RemoveEntries);
  button1_ = WindowButton(tr("OK"), "Button1", this);
  connect(button1_, &QPushButton::clicked, this, &FrequenciesDialog::AcceptSchedule);
  button2_ = WindowButton(tr("Cancel"), "Button2", this);
  connect(button2_, &QPushButton::clicked, this, &QDialog::reject);

  // The table above, its explanation and the buttons below it (the entry
  // buttons at the left, OK and Cancel at the right); the table scrolls,
  // the buttons stay in sight.
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(11);
  buttons->addWidget(add_);
  buttons->addWidget(remove_);
  buttons->addStretch();
  buttons->addWidget(button1_);
  buttons->addWidget(button2_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 11);
  layout->setSpacing(8);
  layout->addWidget(table_, 1);
  layout->addWidget(hint_);
  layout->addLayout(buttons);

  for (std::size_t i = 0; i < freqTab.size(); ++i) {
    // The data row goes in before its tree item: top-level item i and inputs_[i] are the same
    // input everywhere, and the signals raised while the item is filled already look up
    // inputs_[i].
    inputs_.push_back({ScheduleRowEditor(freqTab, i), {}, false, std::nullopt});
    auto* top = new QTreeWidgetItem(table_);
    top->setText(ScheduleTree::kInput, QString::number(i + 1));
    top->setFlags(kInputFlags);
    top->setCheckState(ScheduleTree::kMute, Qt::Unchecked);
    ShowInput(i);
  }
  table_->expandAll();
  for (int c : {ScheduleTree::kInput, ScheduleTree::kMute, ScheduleTree::kMode})
    table_->resizeColumnToContents(c);
  table_->setColumnWidth(ScheduleTree::kMode, std::max(table_->columnWidth(ScheduleTree::kMode), 110));
  table_->setColumnWidth(ScheduleTree::kFirst, 120);
  // NoUpdate puts the cursor on the first input's mode without selecting anything.
  if (table_->topLevelItemCount() > 0)
    table_->setCurrentItem(table_->topLevelItem(0), ScheduleTree::kMode, QItemSelectionModel::NoUpdate);
  table_->setFocus();
  resize(620, 560);
  FitOnScreen(*this);
}

// Returns the edited schedule after OK and nothing after Cancel. result_ is filled by
// AcceptSchedule just before it accepts, so it is present whenever exec reports Accepted.
std::optional<TFreqTab> FrequenciesDialog::Edit(const TFreqTab& freqTab, QWidget* parent) {
  FrequenciesDialog dlg(freqTab, parent);
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  return std::move(dlg.result_);
}

void FrequenciesDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

namespace {

// A caption of the schedule editor with the unit of its column.
QString CaptionText(const std::string& caption) {
  if (caption == "Step") return FrequenciesDialog::tr("Step");
  if (caption == "Frequency") return FrequenciesDialog::tr("Frequency (Hz)");
  if (caption == "Low") return FrequenciesDialog::tr("Low (Hz)");
  if (caption == "High") return FrequenciesDialog::tr("High (Hz)");
  // A caption not listed above is shown as it stands, without a unit.
  return QString::fromStdString(caption);
}

}  // namespace

// Redraws input i from inputs_[i]: the heading row first, then the stored entries, then the fresh
// ones. Call it after each change to that data, since other methods turn child positions into
// entry indices.
void FrequenciesDialog::ShowInput(std::size_t i) {
  // Setting texts and the check box would otherwise raise itemChanged, and MuteToggled, which
  // calls this method, would run again from within it.
  const QSignalBlocker block(table_);
  const InputRow& row = inputs_[i];
  QTreeWidgetItem* top = table_->topLevelItem(static_cast<int>(i));

  QFont bold = table_->font();
  bold.setBold(true);
  QFont italic = table_->font();
  italic.setItalic(true);
  // The input's own row stands out from its entries as a heading does.
  const QBrush band = table_->palette().window();
  for (int c = 0; c < ScheduleTree::kColumns; ++c) top->setBackground(c, band);
  top->setFont(ScheduleTree::kInput, bold);
  top->setText(ScheduleTree::kMode, QString::fromStdString(row.editor.ModeText()));
  top->setCheckState(ScheduleTree::kMute, row.editor.Muted() ? Qt::Checked : Qt::Unchecked);
  top->setToolTip(ScheduleTree::kMute,
                  tr("Silences the input: its schedule becomes one entry of 0 Hz at step 0. "
                     "Unticking gives back the entries it had before, while this window is open."));
  const ColumnCaptions& captions = row.editor.Captions();
  top->setText(ScheduleTree::kFirst, CaptionText(captions.First));
  top->setText(ScheduleTree::kSecond, CaptionText(captions.Second));
  top->setFont(ScheduleTree::kFirst, italic);
  top->setFont(ScheduleTree::kSecond, italic);

  const std::vector<EntryTexts>& entries = row.editor.Entries();
  // Three stored entries and one fresh one make four children. Items are reused and only the
  // difference is added or removed.
  const int count = static_cast<int>(entries.size() + row.fresh.size());
  while (top->childCount() > count) delete top->takeChild(top->childCount() - 1);
  while (top->childCount() < count) {
    auto* item = new QTreeWidgetItem(top);
    item->setFlags(kEntryFlags);
  }
  // Stored entries from this index on are dimmed: with 3 entries and a count of 1, children 1 and
  // 2.
  const std::size_t kept = row.editor.StoredCount();
  const QBrush dim = table_->palette().brush(QPalette::Disabled, QPalette::Text);
  const QBrush text = table_->palette().text();
  const QBrush freshBand = table_->palette().toolTipBase();
  for (int k = 0; k < count; ++k) {
    QTreeWidgetItem* item = top->child(k);
    const auto at = static_cast<std::size_t>(k);
    const bool fresh = at >= entries.size();
    // With 3 stored entries, child 3 shows fresh[0] and child 4 shows fresh[1].
    const EntryTexts& e = fresh ? row.fresh[at - entries.size()] : entries[at];
    item->setText(ScheduleTree::kFirst, QString::fromStdString(e.First));
    item->setText(ScheduleTree::kSecond, QString::fromStdString(e.Second));
    QString tip;
    if (fresh)
      tip = tr("A new entry: type both values");
    else if (at >= kept)
      tip = tr("A random input keeps only its first entry");
    for (int c : {ScheduleTree::kFirst, ScheduleTree::kSecond}) {
      item->setForeground(c, !fresh && at >= kept ? dim : text);
      // The empty brush clears the band from a reused item that showed a fresh entry before.
      item->setBackground(c, fresh ? freshBand : QBrush());
      item->setToolTip(c, tip);
    }
  }
}

// The tree has two levels, so the parent, if there is one, is the input's row. The cast is needed
// because indexOfTopLevelItem takes a non-const pointer.
std::size_t FrequenciesDialog::InputOf(const QTreeWidgetItem* item) const {
  const QTreeWidgetItem* top = item->parent() ? item->parent() : item;
  return static_cast<std::size_t>(table_->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(top)));
}

// Takes the text of a cell editor that has closed, stores it as a mode or an entry value, and then
// moves the cursor according to how the editing ended.
void FrequenciesDialog::Edited(const QModelIndex& cell, const QString& text, int how) {
  QTreeWidgetItem* item = table_->itemFromIndex(cell);
  if (!item) return;
  const std::size_t i = InputOf(item);
  InputRow& row = inputs_[i];
  const int column = cell.column();
  // Where the edited value stands afterwards: an entry goes to its sorted
  // place, and the cursor goes with it.
  QModelIndex after = cell;
  if (!item->parent()) {
    if (column != ScheduleTree::kMode) return;
    const std::string mode = text.toStdString();
    // Picking the same mode again is no edit and leaves the input unmarked.
    if (mode != row.editor.ModeText()) {
      row.EditedByHand();
      row.editor.SetMode(mode);
      ShowInput(i);
    }
  } else {
    const std::optional<int> at = EditEntry(cell, text);
    // Refused: the cursor is already back on the cell, and the message will follow.
    if (!at) return;
    after = table_->indexFromItem(item->parent()->child(*at), column);
  }

  // Ended by a button: the button decides what comes next.
  if (how == QAbstractItemDelegate::SubmitModelCache) return;
  // Must be read before the cursor is moved below; it tells whether the user is still on the
  // edited cell.
  const bool stayed = table_->currentIndex() == cell;
  if (how == QAbstractItemDelegate::EditNextItem || how == QAbstractItemDelegate::EditPreviousItem) {
    // Counts from the entry's new place: if a changed first value moves it from child 0 to child
    // 2, Tab goes on from child 2.
    const QModelIndex next = table_->NextEditable(after, how == QAbstractItemDelegate::EditNextItem);
    table_->setCurrentIndex(after);
    if (next.isValid()) table_->EditCell(next);
    return;
  }
  if (!stayed) return;  // the user went elsewhere with the mouse
  table_->setCurrentIndex(after);
  // A new entry's first value typed and Enter pressed: on to its second.
  QTreeWidgetItem* placed = table_->itemFromIndex(after);
  // Applies only while the entry is still fresh with an empty second value, and only if the table
  // has the focus, so that no editor opens after the user has moved to another widget.
  if (column == ScheduleTree::kFirst && placed && placed->parent() && table_->hasFocus() &&
      static_cast<std::size_t>(placed->parent()->indexOfChild(placed)) >= row.editor.Entries().size() &&
      placed->text(ScheduleTree::kSecond).isEmpty())
    table_->EditCell(table_->indexFromItem(placed, ScheduleTree::kSecond));
}

// Puts the text into the stored or fresh entry behind the cell and returns the child index where
// the entry stands afterwards, or nothing if it was refused.
std::optional<int> FrequenciesDialog::EditEntry(const QModelIndex& cell, const QString& text) {
  QTreeWidgetItem* item = table_->itemFromIndex(cell);
  const std::size_t i = InputOf(item);
  InputRow& row = inputs_[i];
  const auto k = static_cast<std::size_t>(item->parent()->indexOfChild(item));
  const bool first = cell.column() == ScheduleTree::kFirst;
  const std::string typed = text.toStdString();
  const std::size_t stored = row.editor.Entries().size();

  if (k < stored) {
    // Works on a copy, so a refused value leaves the stored entry as it was.
    EntryTexts e = row.editor.Entries()[k];
    (first ? e.First : e.Second) = typed;
    // An unchanged value returns before the input is marked as edited.
    if (e == row.editor.Entries()[k]) return static_cast<int>(k);
    if (auto message = ValidateEntry(e.First, e.Second)) {
      Refuse(*message, cell);
      return std::nullopt;
    }
    row.EditedByHand();
    // The entry may move to another place; stored entries come first among the children, so the
    // editor's index is also the child index.
    const std::size_t at = row.editor.Replace(k, e);
    ShowInput(i);
    return static_cast<int>(at);
  }

  // A new entry becomes one when both its values are in and pass; until
  // then it keeps what was typed, as a form would.
  EntryTexts& fresh = row.fresh.at(k - stored);
  (first ? fresh.First : fresh.Second) = typed;
  row.EditedByHand();
  // One value is still missing, so there is nothing to validate yet and the entry keeps its place.
  if (fresh.First.empty() || fresh.Second.empty()) {
    ShowInput(i);
    return static_cast<int>(k);
  }
  if (auto message = ValidateEntry(fresh.First, fresh.Second)) {
    // Unlike a refused change to a stored entry, the typed text stays in the fresh entry, and the
    // redraw shows it before the message comes.
    ShowInput(i);
    Refuse(*message, cell);
    return std::nullopt;
  }
  // Copied first: fresh refers to an element of the vector, and the erase would leave it on
  // another entry or past the end.
  const EntryTexts done = fresh;
  row.fresh.erase(row.fresh.begin() + static_cast<std::ptrdiff_t>(k - stored));
  const std::size_t at = row.editor.InsertSorted(done);
  ShowInput(i);
  // With 3 stored entries, child 4 is fresh[1]; once complete it leaves the fresh list, and if it
  // sorts to place 1, the result is 1.
  return static_cast<int>(at);
}

// Receives every item change of the tree, so all but the check box of an input's row are ignored.
// Ticking saves the input and mutes it; unticking restores what was saved.
void FrequenciesDialog::MuteToggled(QTreeWidgetItem* item, int column) {
  if (column != ScheduleTree::kMute || item->parent()) return;
  const std::size_t i = InputOf(item);
  InputRow& row = inputs_[i];
  const bool muted = item->checkState(ScheduleTree::kMute) == Qt::Checked;
  // The box already agrees with the data, so only the display is refreshed.
  if (muted == row.editor.Muted()) {
    ShowInput(i);
    return;
  }
  if (muted) {
    // Saved before Mute replaces the entries. The changed mark is saved too, so ticking and
    // unticking an untouched input leaves it untouched.
    row.unmuted = InputRow::Unmuted{row.editor, row.fresh, row.changed};
    row.editor.Mute();
    row.fresh.clear();
    row.changed = true;
  } else if (row.unmuted) {
    row.editor = row.unmuted->editor;
    row.fresh = row.unmuted->fresh;
    row.changed = row.unmuted->changed;
    row.unmuted.reset();
  } else {
    // Silent as it came: there is nothing to give back, and a frequency
    // typed in is what makes it sound.
    ShowInput(i);
    // Opens the editor only after the handling of this item change is over. The item is looked up
    // again by index, as the tree may have changed by then, and the timer is dropped if the dialog
    // is destroyed.
    QTimer::singleShot(0, this, [this, i] {
      QTreeWidgetItem* top = table_->topLevelItem(static_cast<int>(i));
      if (top && top->childCount() > 0)
        table_->EditCell(table_->indexFromItem(top->child(0), ScheduleTree::kSecond));
    });
    return;
  }
  ShowInput(i);
}

void FrequenciesDialog::AddEntry() {
  // Done before the current item is read, because storing the open value can move entries and the
  // cursor.
  table_->FinishEdit();
  QTreeWidgetItem* current = table_->currentItem();
  // Without a current row the entry goes to the first input; with no inputs nothing happens.
  if (!current) current = table_->topLevelItem(0);
  if (!current) return;
  const std::size_t i = InputOf(current);
  InputRow& row = inputs_[i];
  // Appended at the end, so it is the last child after the redraw, which is the one opened for
  // editing below.
  row.fresh.push_back({});
  row.EditedByHand();
  ShowInput(i);
  QTreeWidgetItem* top = table_->topLevelItem(static_cast<int>(i));
  table_->setFocus();
  table_->EditCell(table_->indexFromItem(top->child(top->childCount() - 1), ScheduleTree::kFirst));
}

// Collects the selected entries by input, removes them from the stored and fresh lists, and places
// the cursor near the gap.
void FrequenciesDialog::RemoveEntries() {
  table_->FinishEdit();
  // The entry rows with a selected cell, or else the current one.
  std::map<std::size_t, std::vector<std::size_t>> doomed;
  // The selection is made of cells, so an entry with both values selected appears twice; the
  // duplicates are dropped further down.
  for (const QModelIndex& cell : table_->selectionModel()->selectedIndexes()) {
    QTreeWidgetItem* item = table_->itemFromIndex(cell);
    if (item && item->parent())
      doomed[InputOf(item)].push_back(static_cast<std::size_t>(item->parent()->indexOfChild(item)));
  }
  QTreeWidgetItem* current = table_->currentItem();
  if (doomed.empty() && current && current->parent())
    doomed[InputOf(current)].push_back(static_cast<std::size_t>(current->parent()->indexOfChild(current)));
  if (doomed.empty()) return;
  // Keeps the cursor in a value column even if it stood on the mode or further left.
  const int column = std::max(table_->currentIndex().column(), static_cast<int>(ScheduleTree::kFirst));
  // Taken now, because the redraws below delete surplus items and current may be one of them.
  const int nearRow = current && current->parent() ? current->parent()->indexOfChild(current) : 0;

  for (auto& [i, rows] : doomed) {
    InputRow& row = inputs_[i];
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Read before anything is removed: the boundary between stored and fresh must match the
    // collected indices.
    const std::size_t stored = row.editor.Entries().size();
    // Erased from the highest index down, so the lower ones stay valid. With 3 stored entries and
    // rows 1, 3 and 4, fresh[1] goes first, then fresh[0], and row 1 is left to the editor.
    for (auto r = rows.rbegin(); r != rows.rend(); ++r)
      if (*r >= stored) row.fresh.erase(row.fresh.begin() + static_cast<std::ptrdiff_t>(*r - stored));
    std::vector<std::size_t> entries;
    for (std::size_t r : rows)
      if (r < stored) entries.push_back(r);
    row.editor.Remove(entries);
    row.EditedByHand();
    ShowInput(i);
  }
  // The cursor stays where the (first) removed row stood, or on its input.
  QTreeWidgetItem* top = table_->topLevelItem(static_cast<int>(doomed.begin()->first));
  // If row 2 of three was removed, two are left and the cursor goes to row 1, the new last one.
  const int left = top->childCount();
  if (left == 0)
    table_->setCurrentItem(top, ScheduleTree::kMode);
  else
    table_->setCurrentItem(top->child(std::min(nearRow, left - 1)), column);
}

// Remembers the message, puts the cursor back on the refused cell and shows the box from the event
// loop, after the closing cell editor has finished its work. Until then refusal_ also tells
// AcceptSchedule that the last value did not pass.
void FrequenciesDialog::Refuse(const std::string& message, const QModelIndex& cell) {
  refusal_ = message;
  table_->setCurrentIndex(cell);
  QTimer::singleShot(0, this, &FrequenciesDialog::ShowRefusal);
}

void FrequenciesDialog::ShowRefusal() {
  if (!refusal_) return;
  const QString message = QString::fromStdString(*refusal_);
  // Cleared before the box opens: the box runs its own event loop, where a pending timer may call
  // this method again and must find nothing to show.
  refusal_.reset();
  ShowErrorBox(this, message);
}

// Checks the changed inputs in order and stops at the first fault, with the cursor on it and the
// window still open. The result is built only when all of them pass.
void FrequenciesDialog::AcceptSchedule() {
  table_->FinishEdit();
  // FinishEdit may just have refused the open value; its message is shown now instead of waiting
  // for the timer, and the window stays open.
  if (refusal_) {
    ShowRefusal();
    return;
  }
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    InputRow& row = inputs_[i];
    // Untouched inputs are neither checked nor written, so they come back exactly as they were
    // passed in.
    if (!row.changed) continue;
    // New entries left blank are dropped; one half typed is refused.
    std::erase_if(row.fresh, [](const EntryTexts& e) { return e.First.empty() && e.Second.empty(); });
    // Redrawn after the blanks are gone, so that child stored + f is again fresh[f] when the
    // cursor is placed below.
    ShowInput(i);
    QTreeWidgetItem* top = table_->topLevelItem(static_cast<int>(i));
    const std::size_t stored = row.editor.Entries().size();
    for (std::size_t f = 0; f < row.fresh.size(); ++f) {
      if (auto message = ValidateEntry(row.fresh[f].First, row.fresh[f].Second)) {
        // The cursor goes to the first value if it is missing, otherwise to the second.
        const int column = row.fresh[f].First.empty() ? ScheduleTree::kFirst : ScheduleTree::kSecond;
        table_->setCurrentItem(top->child(static_cast<int>(stored + f)), column);
        table_->setFocus();
        ShowErrorBox(this, QString::fromStdString(*message));
        return;
      }
    }
    // The list as a whole is checked after its single entries; a fault here belongs to no one
    // entry, so the cursor goes to the input's row.
    if (auto message = row.editor.Validate()) {
      table_->setCurrentItem(top, ScheduleTree::kMode);
      table_->scrollToItem(top);
      table_->setFocus();
      ShowErrorBox(this, QString::fromStdString(*message));
      return;
    }
  }
  // Starts from the schedule as it was opened and overwrites only the changed inputs. result_ must
  // be set before accept, since Edit reads it as soon as exec returns.
  TFreqTab result = original_;
  for (const InputRow& row : inputs_)
    if (row.changed) row.editor.StoreInto(result);
  result_ = std::move(result);
  accept();
}

}  // namespace vandrel
