/*
 * Lets the user edit a working copy of one schedule row, held in a ScheduleRowEditor, while the
 * table widget merely displays it. The constructor builds the widgets, and showEvent creates the
 * editor and fills them from it, so the slots test for an editor before they act. Changes go to
 * the editor first and are then shown again through ShowRows or ShowCaptions; nothing is read back
 * from the table's cells. OK validates the editor, and Edit then moves it out to the caller.
 */
#include "gui/dialogs/schedule_row_dialog.h"

#include <utility>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/dialogs/error_box.h"
#include "gui/dialogs/schedule_entry_dialog.h"

namespace vandrel {

// Keeps only a reference to the table, which must therefore outlive the dialog; Edit ensures that
// by running it modally within its own call. editor_ stays empty until showEvent.
ScheduleRowDialog::ScheduleRowDialog(const TFreqTab& freqTabRef, std::size_t inputIndex, QWidget* parent)
    : QDialog(parent), freqTabRef_(freqTabRef), inputIndex_(inputIndex) {
  setObjectName(QStringLiteral("FreqDlg"));
  setWindowTitle(tr("Change values dialog"));

  input_ = new QLabel(this);
  input_->setObjectName(QStringLiteral("Input"));
  QFont bold = input_->font();
  bold.setBold(true);
  input_->setFont(bold);

  label1_ = new QLabel(tr("Mode:"), this);
  label1_->setObjectName(QStringLiteral("Label1"));
  mode_ = new QComboBox(this);
  mode_->setObjectName(QStringLiteral("Mode"));
  mode_->setEditable(true);
  // The user may type a mode that is not in the list. The typed text becomes the mode but is not
  // added to the items.
  mode_->setInsertPolicy(QComboBox::NoInsert);
  // This fires for typing as well as for choosing, so the editor follows the text with each
  // keystroke and needs no reading of the box on OK.
  connect(mode_, &QComboBox::currentTextChanged, this, &ScheduleRowDialog::ModeChange);

  label2_ = new QLabel(tr("Frequences:"), this);
  label2_->setObjectName(QStringLiteral("Label2"));
  listView1_ = new QTableWidget(0, 2, this);
  listView1_->setObjectName(QStringLiteral("ListView1"));
  listView1_->setMinimumSize(184, 150);
  listView1_->verticalHeader()->hide();
  listView1_->setShowGrid(true);
  listView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  listView1_->setSelectionBehavior(QAbstractItemView::SelectRows);
  listView1_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  listView1_->horizontalHeader()->setStretchLastSection(true);
  listView1_->setColumnWidth(0, 80);
  listView1_->verticalHeader()->setDefaultSectionSize(20);

  add_ = new QPushButton(tr("Add"), this);
  add_->setObjectName(tr("Add"));
  add_->setAutoDefault(false);
  connect(add_, &QPushButton::clicked, this, &ScheduleRowDialog::AddEntry);

  remove_ = new QPushButton(tr("Remove"), this);
  remove_->setObjectName(tr("Remove"));
  remove_->setAutoDefault(false);
  connect(remove_, &QPushButton::clicked, this, &ScheduleRowDialog::RemoveEntry);

  okBtn_ = new QPushButton(tr("OK"), this);
  okBtn_->setObjectName(QStringLiteral("OKBtn"));
  okBtn_->setDefault(true);
  connect(okBtn_, &QPushButton::clicked, this, &ScheduleRowDialog::AcceptEntries);

  cancelBtn_ = new QPushButton(tr("Cancel"), this);
  cancelBtn_->setObjectName(QStringLiteral("CancelBtn"));
  cancelBtn_->setAutoDefault(false);
  connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);

  // Top to bottom: the input, its mode, and the list with the buttons in a
  // column at its right (Add and Remove at the top, OK and Cancel at the
  // bottom); the window grows with its texts and the desktop's type.
  auto* modeRow = new QHBoxLayout;
  modeRow->setSpacing(4);
  modeRow->addWidget(label1_);
  modeRow->addWidget(mode_);
  modeRow->addStretch();
  label1_->setMinimumWidth(60);
  mode_->setMinimumWidth(120);

  auto* side = new QVBoxLayout;
  side->setSpacing(7);
  side->addWidget(add_);
  side->addWidget(remove_);
  side->addStretch();
  side->addWidget(okBtn_);
  side->addWidget(cancelBtn_);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(2);
  grid->addWidget(label2_, 0, 0);
  grid->addWidget(listView1_, 1, 0);
  grid->addLayout(side, 1, 1);
  grid->setColumnStretch(0, 1);
  grid->setRowStretch(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 12, 13, 14);
  layout->setSpacing(10);
  layout->addWidget(input_);
  layout->addLayout(modeRow);
  layout->addLayout(grid, 1);
  resize(300, 330);
}

std::optional<ScheduleRowEditor> ScheduleRowDialog::Edit(const TFreqTab& freqTab, std::size_t inputIndex,
                                         QWidget* parent) {
  ScheduleRowDialog dlg(freqTab, inputIndex, parent);
  // editor_ is filled by showEvent, so the second test guards the move below against an empty
  // editor.
  if (dlg.exec() != QDialog::Accepted || !dlg.editor_) return std::nullopt;
  // The member belongs to a local dialog about to be destroyed, so it is moved out; a plain return
  // of a member would copy it.
  return std::move(dlg.editor_);
}

void ScheduleRowDialog::showEvent(QShowEvent* event) {
  editor_.emplace(freqTabRef_, inputIndex_);
  input_->setText(QString::fromStdString(editor_->InputCaption()));
  {
    // Selecting the row's mode is not a change of mode.
    const QSignalBlocker block(mode_);
    // Clearing changes the current text to empty, and adding the first item selects that item.
    // Unblocked, both would reach ModeChange and overwrite the editor's mode before ModeText is
    // read below.
    mode_->clear();
    for (const auto& item : ScheduleRowEditor::ModeItems())
      mode_->addItem(QString::fromStdString(item));
    mode_->setCurrentText(QString::fromStdString(editor_->ModeText()));
  }
  // With the box's signals blocked above, ModeChange did not run, so the column headings have to
  // be set here.
  ShowCaptions();
  ShowRows();
  QDialog::showEvent(event);
}

void ScheduleRowDialog::ModeChange(const QString& text) {
  if (!editor_) return;
  // The editor must have the new mode before ShowCaptions, which takes the headings from it. The
  // entries keep their texts, so the rows are not refilled.
  editor_->SetMode(text.toStdString());
  ShowCaptions();
}

void ScheduleRowDialog::AddEntry() {
  // A click queued before the insert dialog opened reaches this dialog
  // through the insert dialog's own event loop: one insert at a time.
  if (!editor_ || findChild<ScheduleEntryDialog*>()) return;
  // The entry dialog is a child of this one for as long as Ask runs, which is what the findChild
  // test above relies on. Its labels come from the mode as it stands in the editor now.
  const std::optional<EntryTexts> row =
      ScheduleEntryDialog::Ask(EntryLabelsForMode(editor_->ModeText()), this);
  if (!row || !editor_) return;
  // The entry goes to its sorted place, not to the end, and the index returned is also its table
  // row.
  const std::size_t at = editor_->InsertSorted(*row);
  ShowRows();
  // Only valid after ShowRows: with three entries before the insert, a new last entry has index 3,
  // and the table had only rows 0 to 2 until it was refilled.
  listView1_->setCurrentCell(static_cast<int>(at), 0);
}

void ScheduleRowDialog::RemoveEntry() {
  if (!editor_) return;
  // Row numbers serve directly as entry indexes because ShowRows puts entry r into row r. They are
  // gathered in full before Remove, since removing one entry would shift those after it. With
  // nothing selected the list is empty.
  std::vector<std::size_t> selected;
  for (const QModelIndex& index : listView1_->selectionModel()->selectedRows())
    selected.push_back(static_cast<std::size_t>(index.row()));
  editor_->Remove(selected);
  ShowRows();
}

void ScheduleRowDialog::AcceptEntries() {
  if (!editor_) return;
  // Checks the whole row; a message keeps the dialog open with the edits intact.
  if (auto message = editor_->Validate()) {
    ShowErrorBox(this, QString::fromStdString(*message));
    return;
  }
  accept();
}

void ScheduleRowDialog::ShowRows() {
  // The selection belongs to row positions, not entries. If rows 1 and 2 of four are removed, the
  // old row 3 moves up to row 1, which would still be selected, and a second click on Remove would
  // delete it too.
  listView1_->clearSelection();
  listView1_->setRowCount(static_cast<int>(editor_->Entries().size()));
  for (int r = 0; r < listView1_->rowCount(); ++r) {
    const EntryTexts& row = editor_->Entries()[static_cast<std::size_t>(r)];
    // The table owns its items and deletes the one it replaces, so refilling existing rows leaks
    // nothing.
    listView1_->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(row.First)));
    listView1_->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(row.Second)));
  }
}

void ScheduleRowDialog::ShowCaptions() {
  const ColumnCaptions& c = editor_->Captions();
  listView1_->setHorizontalHeaderLabels(
      {QString::fromStdString(c.First), QString::fromStdString(c.Second)});
}

}  // namespace vandrel
