/*
 * Lets the user edit the mode and the entries of one input's row of a frequency table. The widgets
 * only display: each show event builds a ScheduleRowEditor from the table and the input index, the
 * slots pass every edit to it, and ShowRows and ShowCaptions then redraw from it. Until the first
 * show there is no editor, so the slots test for one. OK closes the dialog only when the editor
 * finds nothing to object to.
 */
#include "gui/dialogs/change_freq_dialog.h"

#include <memory>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include "gui/dialogs/error_box.h"
#include "gui/dialogs/ins_freq_dialog.h"

namespace vandrel {

TFreqDlg* TFreqDlg::instance_ = nullptr;

TFreqDlg::TFreqDlg(const TFreqTab& freqTabRef, std::size_t inputIndex, QWidget* parent)
    : QDialog(parent), freqTabRef_(freqTabRef), inputIndex_(inputIndex) {
  // The dialog constructed last is the one recorded.
  instance_ = this;
  setObjectName(QStringLiteral("FreqDlg"));
  setFixedSize(300, 330);

  Input = new QLabel(this);
  Input->setObjectName(QStringLiteral("Input"));
  QFont bold = Input->font();
  bold.setBold(true);
  Input->setFont(bold);
  Input->setGeometry(16, 12, 200, 20);

  Label1 = new QLabel(QStringLiteral("Mode:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(16, 42, 60, 21);
  Mode = new QComboBox(this);
  Mode->setObjectName(QStringLiteral("Mode"));
  Mode->setEditable(true);
  // The user may type a mode as well as pick one; what is typed is not added to the list.
  Mode->setInsertPolicy(QComboBox::NoInsert);
  Mode->setGeometry(80, 42, 120, 22);
  // Fires for each change of the text, so a typed mode reaches the editor keystroke by keystroke.
  connect(Mode, &QComboBox::currentTextChanged, this, &TFreqDlg::ModeChange);

  Label2 = new QLabel(QStringLiteral("Frequences:"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(16, 74, 100, 20);
  ListView1 = new QTableWidget(0, 2, this);
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->setGeometry(16, 96, 184, 220);
  ListView1->verticalHeader()->hide();
  ListView1->setShowGrid(true);
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListView1->horizontalHeader()->setStretchLastSection(true);
  ListView1->setColumnWidth(0, 80);
  ListView1->verticalHeader()->setDefaultSectionSize(20);

  Add = new QPushButton(QStringLiteral("Add"), this);
  Add->setObjectName(QStringLiteral("Add"));
  Add->setGeometry(212, 96, 75, 25);
  // Only OK keeps the default role; with autoDefault left on, a focused Add would take the Enter
  // key.
  Add->setAutoDefault(false);
  connect(Add, &QPushButton::clicked, this, &TFreqDlg::AddClick);

  Remove = new QPushButton(QStringLiteral("Remove"), this);
  Remove->setObjectName(QStringLiteral("Remove"));
  Remove->setGeometry(212, 128, 75, 25);
  Remove->setAutoDefault(false);
  connect(Remove, &QPushButton::clicked, this, &TFreqDlg::RemoveClick);

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setGeometry(212, 259, 75, 25);
  OKBtn->setDefault(true);
  // Not connected to accept directly, because OKBtnClick may have to keep the dialog open.
  connect(OKBtn, &QPushButton::clicked, this, &TFreqDlg::OKBtnClick);

  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setGeometry(212, 291, 75, 25);
  CancelBtn->setAutoDefault(false);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TFreqDlg::~TFreqDlg() {
  // If a later dialog has taken over the pointer, it must stay as it is.
  if (instance_ == this) instance_ = nullptr;
}

void TFreqDlg::showEvent(QShowEvent* event) {
  // Comes before everything else here, since the caption, mode and rows below are all read from
  // the editor.
  editor_.emplace(freqTabRef_, inputIndex_);
  Input->setText(QString::fromStdString(editor_->InputCaption()));
  {
    // Selecting the row's mode is not a change of mode.
    const QSignalBlocker block(Mode);
    Mode->clear();
    for (const auto& item : ScheduleRowEditor::ModeItems()) Mode->addItem(QString::fromStdString(item));
    Mode->setCurrentText(QString::fromStdString(editor_->ModeText()));
  }
  // With the combo box's signals blocked ModeChange did not run, so the headings are set here.
  ShowCaptions();
  ShowRows();
  QDialog::showEvent(event);
}

void TFreqDlg::ModeChange(const QString& text) {
  if (!editor_) return;
  editor_->SetMode(text.toStdString());
  ShowCaptions();
}

void TFreqDlg::AddClick() {
  // Only one insert dialog may exist at a time.
  if (TinsFreqDlg::Instance() || !editor_) return;
  // The pointer deletes the dialog on every way out, which also takes it off its parent's list of
  // children; its fields are therefore read before the function ends.
  auto ins = std::make_unique<TinsFreqDlg>(this);
  ins->setWindowTitle(QStringLiteral("Insert values dialog"));
  // The labels of the two entry fields follow the mode chosen at this moment.
  const ColumnCaptions labels = EntryLabelsForMode(editor_->ModeText());
  ins->SetLabels(QString::fromStdString(labels.First), QString::fromStdString(labels.Second));
  if (ins->exec() != QDialog::Accepted) return;
  const std::size_t at =
      editor_->InsertSorted({ins->step->text().toStdString(), ins->init->text().toStdString()});
  ShowRows();
  // The editor decides where the entry belongs; the index it returned is a valid row only after
  // ShowRows has rebuilt the table.
  ListView1->setCurrentCell(static_cast<int>(at), 0);
}

void TFreqDlg::RemoveClick() {
  if (!editor_) return;
  std::vector<std::size_t> selected;
  for (const QModelIndex& index : ListView1->selectionModel()->selectedRows())
    selected.push_back(static_cast<std::size_t>(index.row()));
  // All selected rows are handed over in one call, as removing them one at a time would shift the
  // indices of those that follow.
  editor_->Remove(selected);
  ShowRows();
}

void TFreqDlg::OKBtnClick() {
  if (!editor_) return;
  // Validate returns a message only when something is wrong; the dialog then stays open with the
  // entries as they were.
  if (auto message = editor_->Validate()) {
    ShowErrorBox(this, QString::fromStdString(*message));
    return;
  }
  accept();
}

void TFreqDlg::ShowRows() {
  ListView1->clearSelection();
  // Row r of the table is entry r of the editor, which AddClick and RemoveClick rely on when they
  // convert between the two.
  ListView1->setRowCount(static_cast<int>(editor_->Entries().size()));
  for (int r = 0; r < ListView1->rowCount(); ++r) {
    const EntryTexts& row = editor_->Entries()[static_cast<std::size_t>(r)];
    // The table owns the items and deletes the one it replaces, so rebuilding leaks nothing.
    ListView1->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(row.First)));
    ListView1->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(row.Second)));
  }
}

void TFreqDlg::ShowCaptions() {
  const ColumnCaptions& c = editor_->Captions();
  ListView1->setHorizontalHeaderLabels(
      {QString::fromStdString(c.First), QString::fromStdString(c.Second)});
}

}  // namespace vandrel
