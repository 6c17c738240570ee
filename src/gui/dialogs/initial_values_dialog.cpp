#include "gui/dialogs/initial_values_dialog.h"

#include <algorithm>

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "archive/initial_values.h"

namespace vandrel {

InitialValuesDialog::InitialValuesDialog(const TNeuron& model, char decimalSeparator, QWidget* parent)
    : QDialog(parent), model_(model), decimalSeparator_(decimalSeparator) {
  setObjectName(QStringLiteral("ConstDlg"));
  setWindowTitle(tr("Set initial values dialog"));

  bevel1_ = new QFrame(this);
  bevel1_->setObjectName(QStringLiteral("Bevel1"));
  bevel1_->setFrameStyle(QFrame::Panel | QFrame::Sunken);

  le_ = new QTableWidget(0, 2, bevel1_);
  le_->setObjectName(QStringLiteral("LE"));
  le_->setMinimumSize(177, 305);
  le_->setHorizontalHeaderLabels({tr("Key"), tr("Value")});
  le_->verticalHeader()->hide();
  le_->setShowGrid(true);
  le_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  le_->setSelectionBehavior(QAbstractItemView::SelectRows);
  le_->setSelectionMode(QAbstractItemView::SingleSelection);
  le_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  le_->horizontalHeader()->setStretchLastSection(true);
  le_->setColumnWidth(0, 50);

  okBtn_ = new QPushButton(tr("OK"), this);
  okBtn_->setObjectName(QStringLiteral("OKBtn"));
  okBtn_->setDefault(true);
  connect(okBtn_, &QPushButton::clicked, this, &QDialog::accept);

  cancelBtn_ = new QPushButton(tr("Cancel"), this);
  cancelBtn_->setObjectName(QStringLiteral("CancelBtn"));
  cancelBtn_->setAutoDefault(false);
  connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);

  // The table in its sunken panel, the buttons centred below; the window
  // grows with its texts and the desktop's type.
  auto* panel = new QVBoxLayout(bevel1_);
  panel->setContentsMargins(8, 8, 8, 16);
  panel->addWidget(le_);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(13);
  buttons->addStretch();
  buttons->addWidget(okBtn_);
  buttons->addWidget(cancelBtn_);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 16, 7, 16);
  layout->setSpacing(11);
  layout->addWidget(bevel1_, 1);
  layout->addLayout(buttons);
  resize(208, 397);
}

bool InitialValuesDialog::Ask(const TNeuron& model, char decimalSeparator, QWidget* parent) {
  InitialValuesDialog dlg(model, decimalSeparator, parent);
  return dlg.exec() == QDialog::Accepted;
}

void InitialValuesDialog::showEvent(QShowEvent* event) {
  FillTable();
  QDialog::showEvent(event);
}

void InitialValuesDialog::FillTable() {
  // Rebuilt from the model at every showing, never appended to a previous fill.
  const auto rows = InitialValueRows(model_, decimalSeparator_);
  le_->clearContents();
  le_->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < le_->rowCount(); ++r) {
    const auto& row = rows[static_cast<std::size_t>(r)];
    le_->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(row.Key)));
    le_->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(row.Value)));
  }
  FitTable();
}

void InitialValuesDialog::FitTable() {
  // The keys are laid out in 50 pixels; a desktop font that needs more gets
  // more, so that no key is cut. The rows share the table's height, so all
  // seventeen are seen at once.
  const QFontMetrics fm(le_->font());
  int key = 50;
  for (int r = 0; r < le_->rowCount(); ++r)
    key = std::max(key, fm.horizontalAdvance(le_->item(r, 0)->text()) + 8);
  le_->setColumnWidth(0, key);
  if (le_->rowCount() == 0) return;
  le_->verticalHeader()->setMinimumSectionSize(1);
  const int room = le_->height() - 2 * le_->frameWidth() - le_->horizontalHeader()->sizeHint().height();
  le_->verticalHeader()->setDefaultSectionSize(std::max(fm.height() + 2, std::min(17, room / le_->rowCount())));
}

}  // namespace vandrel
