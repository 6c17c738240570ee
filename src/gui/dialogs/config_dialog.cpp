/*
 * Lists the schedule in a read-only table, one row per input, and opens an editor for the row that
 * is activated. The constructor lays the widgets out at fixed pixel places and leaves the table
 * empty; showEvent fills it. An activation runs through ListView1DblClick to EditInput, which
 * stores the edited list straight into the caller's schedule and refills the table. The schedule
 * therefore changes while this dialog is still open, and the result of Edit tells only how it was
 * closed.
 */
#include "gui/dialogs/config_dialog.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

#include "app/schedule_editing.h"
#include "gui/dialogs/change_freq_dialog.h"
#include "gui/text_fit.h"

namespace vandrel {

// Holds the schedule by reference, so it must outlive the dialog.
TConfigDlg::TConfigDlg(TFreqTab& freqTabRef, QWidget* parent)
    : QDialog(parent), freqTabRef_(freqTabRef) {
  setObjectName(QStringLiteral("ConfigDlg"));
  setWindowTitle(QStringLiteral("Frequencies"));
  setFixedSize(420, 400);

  listView1_ = new QTableWidget(0, 3, this);
  listView1_->setObjectName(QStringLiteral("ListView1"));
  listView1_->setGeometry(8, 8, 404, 344);
  listView1_->setHorizontalHeaderLabels(
      {QStringLiteral("Input"), QStringLiteral("Mode"), QStringLiteral("Values ")});
  listView1_->verticalHeader()->hide();
  listView1_->setShowGrid(true);
  // Cells are for display; values change only through EditInput.
  listView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  listView1_->setSelectionBehavior(QAbstractItemView::SelectRows);
  listView1_->setSelectionMode(QAbstractItemView::SingleSelection);
  listView1_->setColumnWidth(0, 45);
  listView1_->setColumnWidth(1, 80);
  listView1_->horizontalHeader()->setStretchLastSection(true);
  listView1_->verticalHeader()->setDefaultSectionSize(20);
  // A double click, and Enter on the current row, both activate it.
  connect(listView1_, &QAbstractItemView::activated, this, &TConfigDlg::ListView1DblClick);

  // Neither button answers Enter or Escape: Enter belongs to the list.
  button1_ = new QPushButton(QStringLiteral("OK"), this);
  button1_->setObjectName(QStringLiteral("Button1"));
  button1_->setGeometry(250, 364, 75, 25);
  // Push buttons in a QDialog are auto-default unless told otherwise and would then take Enter.
  button1_->setAutoDefault(false);
  connect(button1_, &QPushButton::clicked, this, &QDialog::accept);

  button2_ = new QPushButton(QStringLiteral("Cancel"), this);
  button2_->setObjectName(QStringLiteral("Button2"));
  button2_->setGeometry(336, 364, 75, 25);
  button2_->setAutoDefault(false);
  connect(button2_, &QPushButton::clicked, this, &QDialog::reject);
  // Larger desktop type, larger window.
  GrowFixedLayout(*this);
}

bool TConfigDlg::Edit(TFreqTab& freqTab, QWidget* parent) {
  TConfigDlg dlg(freqTab, parent);
  return dlg.exec() == QDialog::Accepted;
}

void TConfigDlg::showEvent(QShowEvent* event) {
  FillList();
  QDialog::showEvent(event);
}

// QDialog::keyPressEvent would reject the dialog on Escape, so the key is consumed here.
void TConfigDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Rebuilds the rows from the schedule. setItem takes ownership of the new item and deletes the one
// it replaces, so repeated fills do not pile up.
void TConfigDlg::FillList() {
  const int current = listView1_->currentRow();
  const auto rows = vandrel::InputListRows(freqTabRef_);
  listView1_->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < listView1_->rowCount(); ++r) {
    const InputListRow& row = rows[static_cast<std::size_t>(r)];
    listView1_->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(row.Input)));
    listView1_->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(row.Mode)));
    listView1_->setItem(r, 2, new QTableWidgetItem(QString::fromStdString(row.Values)));
  }
  // The current row is -1 before one has been chosen; it is selected again only if it still
  // exists.
  if (current >= 0 && current < listView1_->rowCount()) listView1_->selectRow(current);
}

// Goes by the selection, not the current cell; with nothing selected it passes -1, which EditInput
// ignores.
void TConfigDlg::ListView1DblClick() {
  const auto selected = listView1_->selectionModel()->selectedRows();
  EditInput(selected.isEmpty() ? -1 : selected.first().row());
}

void TConfigDlg::EditInput(int index) {
  // With 4 inputs, rows 0 to 3 pass; -1 and 4 return without opening anything.
  if (index < 0 || static_cast<std::size_t>(index) >= freqTabRef_.size()) return;
  // A double click queued before an editor opened reaches this dialog
  // through the editor's own event loop: one editor at a time.
  if (!findChild<TFreqDlg*>()) {
    if (const auto edited = TFreqDlg::Edit(freqTabRef_, static_cast<std::size_t>(index), this))
      edited->StoreInto(freqTabRef_);
  }
  FillList();
}

}  // namespace vandrel
