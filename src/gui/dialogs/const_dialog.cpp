/*
 * Shows the model's values as key and value rows and, on OK, resets the model's state.
 * ShowInitialValuesDialog creates the dialog and runs it modally; each showing goes through
 * showEvent to FillTable, which then calls FitTable to size the columns and rows. The dialog
 * itself sees the model as const: the reset is made by ShowInitialValuesDialog after exec has
 * returned. The static instance_, set by the constructor and cleared by the destructor, keeps a
 * second dialog from being opened.
 */
#include "gui/dialogs/const_dialog.h"

#include <algorithm>
#include <memory>

#include <QFrame>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include "archive/initial_values.h"

namespace vandrel {

TConstDlg* TConstDlg::instance_ = nullptr;

// Keeps a reference to the model, which must outlive the dialog, and registers itself as the
// instance.
TConstDlg::TConstDlg(const TNeuron& model, char decimalSeparator, QWidget* parent)
    : QDialog(parent), model_(model), decimalSeparator_(decimalSeparator) {
  instance_ = this;
  setObjectName(QStringLiteral("ConstDlg"));
  setWindowTitle(QStringLiteral("Dialog"));
  setFixedSize(208, 397);

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Bevel1->setGeometry(8, 16, 193, 329);

  LE = new QTableWidget(0, 2, this);
  LE->setObjectName(QStringLiteral("LE"));
  LE->setGeometry(16, 24, 177, 305);
  LE->setHorizontalHeaderLabels({QStringLiteral("Key"), QStringLiteral("Value")});
  LE->verticalHeader()->hide();
  LE->setShowGrid(true);
  LE->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LE->setSelectionBehavior(QAbstractItemView::SelectRows);
  LE->setSelectionMode(QAbstractItemView::SingleSelection);
  LE->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  LE->horizontalHeader()->setStretchLastSection(true);
  LE->setColumnWidth(0, 50);

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setGeometry(23, 356, 75, 25);
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setGeometry(111, 356, 75, 25);
  // Without this, Cancel would take the default role over from OK whenever it had the focus.
  CancelBtn->setAutoDefault(false);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TConstDlg::~TConstDlg() {
  // Clears the pointer only if it is its own, so another dialog registered later stays known.
  if (instance_ == this) instance_ = nullptr;
}

void TConstDlg::showEvent(QShowEvent* event) {
  FillTable();
  QDialog::showEvent(event);
}

void TConstDlg::FillTable() {
  // Rebuilt from the model at every showing, never appended to a previous fill.
  const auto rows = InitialValueRows(model_, decimalSeparator_);
  LE->clearContents();
  LE->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < LE->rowCount(); ++r) {
    const auto& row = rows[static_cast<std::size_t>(r)];
    LE->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(row.Key)));
    LE->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(row.Value)));
  }
  // Comes last, because it measures the key items just set and expects one in each row.
  FitTable();
}

void TConstDlg::FitTable() {
  // The keys are laid out in 50 pixels; a desktop font that needs more gets
  // more, so that no key is cut. The rows share the table's height, so all
  // seventeen are seen at once.
  const QFontMetrics fm(LE->font());
  int key = 50;
  for (int r = 0; r < LE->rowCount(); ++r)
    key = std::max(key, fm.horizontalAdvance(LE->item(r, 0)->text()) + 8);
  LE->setColumnWidth(0, key);
  // An empty table needs no row height, and the division below would be by zero.
  if (LE->rowCount() == 0) return;
  // Lowers the header's own floor for a row's height, which could otherwise override the height
  // computed below.
  LE->verticalHeader()->setMinimumSectionSize(1);
  const int room = LE->height() - 2 * LE->frameWidth() - LE->horizontalHeader()->sizeHint().height();
  // For example, 279 pixels of room for 17 rows give 16 each. A font 13 high needs only 15, so 16
  // is used; one 18 high needs 20, and the table then scrolls.
  LE->verticalHeader()->setDefaultSectionSize(std::max(fm.height() + 2, std::min(17, room / LE->rowCount())));
}

void ShowInitialValuesDialog(TNeuron& model, char decimalSeparator, QWidget* parent) {
  if (TConstDlg::Instance()) return;
  auto dlg = std::make_unique<TConstDlg>(model, decimalSeparator, parent);
  dlg->setWindowTitle(QStringLiteral("Set initial values dialog"));
  if (dlg->exec() == QDialog::Accepted) ResetState(model);
}

}  // namespace vandrel
