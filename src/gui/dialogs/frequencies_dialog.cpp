#include "gui/dialogs/frequencies_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/schedule_editing.h"
#include "gui/dialogs/schedule_row_dialog.h"

namespace vandrel {

FrequenciesDialog::FrequenciesDialog(TFreqTab& freqTabRef, QWidget* parent)
    : QDialog(parent), freqTabRef_(freqTabRef) {
  setObjectName(QStringLiteral("ConfigDlg"));
  setWindowTitle(tr("Frequencies"));

  listView1_ = new QTableWidget(0, 3, this);
  listView1_->setObjectName(QStringLiteral("ListView1"));
  listView1_->setMinimumSize(404, 200);
  listView1_->setHorizontalHeaderLabels(
      {tr("Input"), tr("Mode"), tr("Values ")});
  listView1_->verticalHeader()->hide();
  listView1_->setShowGrid(true);
  listView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  listView1_->setSelectionBehavior(QAbstractItemView::SelectRows);
  listView1_->setSelectionMode(QAbstractItemView::SingleSelection);
  listView1_->setColumnWidth(0, 45);
  listView1_->setColumnWidth(1, 80);
  listView1_->horizontalHeader()->setStretchLastSection(true);
  listView1_->verticalHeader()->setDefaultSectionSize(20);
  // A double click, and Enter on the current row, both activate it.
  connect(listView1_, &QAbstractItemView::activated, this, &FrequenciesDialog::EditSelectedInput);

  // Neither button answers Enter or Escape: Enter belongs to the list.
  button1_ = new QPushButton(tr("OK"), this);
  button1_->setObjectName(QStringLiteral("Button1"));
  button1_->setAutoDefault(false);
  connect(button1_, &QPushButton::clicked, this, &QDialog::accept);

  button2_ = new QPushButton(tr("Cancel"), this);
  button2_->setObjectName(QStringLiteral("Button2"));
  button2_->setAutoDefault(false);
  connect(button2_, &QPushButton::clicked, this, &QDialog::reject);

  // The list above, the buttons at the right below it; the window grows
  // with its texts and the desktop's type.
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(11);
  buttons->addStretch();
  buttons->addWidget(button1_);
  buttons->addWidget(button2_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 11);
  layout->setSpacing(12);
  layout->addWidget(listView1_, 1);
  layout->addLayout(buttons);
  resize(420, 400);
}

bool FrequenciesDialog::Edit(TFreqTab& freqTab, QWidget* parent) {
  FrequenciesDialog dlg(freqTab, parent);
  return dlg.exec() == QDialog::Accepted;
}

void FrequenciesDialog::showEvent(QShowEvent* event) {
  FillList();
  QDialog::showEvent(event);
}

void FrequenciesDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void FrequenciesDialog::FillList() {
  const int current = listView1_->currentRow();
  const auto rows = vandrel::InputListRows(freqTabRef_);
  listView1_->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < listView1_->rowCount(); ++r) {
    const InputListRow& row = rows[static_cast<std::size_t>(r)];
    listView1_->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(row.Input)));
    listView1_->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(row.Mode)));
    listView1_->setItem(r, 2, new QTableWidgetItem(QString::fromStdString(row.Values)));
  }
  if (current >= 0 && current < listView1_->rowCount()) listView1_->selectRow(current);
}

void FrequenciesDialog::EditSelectedInput() {
  const auto selected = listView1_->selectionModel()->selectedRows();
  EditInput(selected.isEmpty() ? -1 : selected.first().row());
}

void FrequenciesDialog::EditInput(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= freqTabRef_.size()) return;
  // A double click queued before an editor opened reaches this dialog
  // through the editor's own event loop: one editor at a time.
  if (!findChild<ScheduleRowDialog*>()) {
    if (const auto edited = ScheduleRowDialog::Edit(freqTabRef_, static_cast<std::size_t>(index), this))
      edited->StoreInto(freqTabRef_);
  }
  FillList();
}

}  // namespace vandrel
