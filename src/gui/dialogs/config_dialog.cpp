#include "gui/dialogs/config_dialog.h"

#include <memory>

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

#include "app/schedule_editing.h"
#include "gui/dialogs/change_freq_dialog.h"

namespace vandrel {

TConfigDlg* TConfigDlg::instance_ = nullptr;

TConfigDlg::TConfigDlg(TFreqTab& freqTabRef, QWidget* parent)
    : QDialog(parent), freqTabRef_(freqTabRef) {
  instance_ = this;
  setObjectName(QStringLiteral("ConfigDlg"));
  setFixedSize(420, 400);

  ListView1 = new QTableWidget(0, 3, this);
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->setGeometry(8, 8, 404, 344);
  ListView1->setHorizontalHeaderLabels(
      {QStringLiteral("Input"), QStringLiteral("Mode"), QStringLiteral("Values ")});
  ListView1->verticalHeader()->hide();
  ListView1->setShowGrid(true);
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView1->setColumnWidth(0, 45);
  ListView1->setColumnWidth(1, 80);
  ListView1->horizontalHeader()->setStretchLastSection(true);
  ListView1->verticalHeader()->setDefaultSectionSize(20);
  // A double click, and Enter on the current row, both activate it.
  connect(ListView1, &QAbstractItemView::activated, this, &TConfigDlg::ListView1DblClick);

  // Neither button answers Enter or Escape: Enter belongs to the list.
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(250, 364, 75, 25);
  Button1->setAutoDefault(false);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

  Button2 = new QPushButton(QStringLiteral("Cancel"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setGeometry(336, 364, 75, 25);
  Button2->setAutoDefault(false);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

TConfigDlg::~TConfigDlg() {
  if (instance_ == this) instance_ = nullptr;
}

void TConfigDlg::showEvent(QShowEvent* event) {
  FillList();
  QDialog::showEvent(event);
}

void TConfigDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TConfigDlg::FillList() {
  const int current = ListView1->currentRow();
  const auto rows = vandrel::InputListRows(freqTabRef_);
  ListView1->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < ListView1->rowCount(); ++r) {
    const InputListRow& row = rows[static_cast<std::size_t>(r)];
    ListView1->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(row.Input)));
    ListView1->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(row.Mode)));
    ListView1->setItem(r, 2, new QTableWidgetItem(QString::fromStdString(row.Values)));
  }
  if (current >= 0 && current < ListView1->rowCount()) ListView1->selectRow(current);
}

void TConfigDlg::ListView1DblClick() {
  const auto selected = ListView1->selectionModel()->selectedRows();
  EditInput(selected.isEmpty() ? -1 : selected.first().row());
}

void TConfigDlg::EditInput(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= freqTabRef_.size()) return;
  if (!TFreqDlg::Instance()) {
    auto dlg = std::make_unique<TFreqDlg>(freqTabRef_, static_cast<std::size_t>(index), this);
    dlg->setWindowTitle(QStringLiteral("Change values dialog"));
    if (dlg->exec() == QDialog::Accepted) dlg->Editor().StoreInto(freqTabRef_);
  }
  FillList();
}

void ShowFrequenciesDialog(Stimulus& stim, QWidget* parent) {
  if (TConfigDlg::Instance()) return;
  auto dlg = std::make_unique<TConfigDlg>(stim.FreqTab, parent);
  dlg->setWindowTitle(QStringLiteral("Frequencies"));
  if (dlg->exec() == QDialog::Accepted) ApplyInitialSchedule(stim);
}

}  // namespace vandrel
