/*
 * Lays out two labelled text fields at fixed positions and closes with acceptance only once
 * ValidateEntry has passed both texts. Nothing is stored here: the accepted texts stay in the
 * public fields step and init. A static pointer, set on construction and cleared on destruction,
 * lets other code reach the dialog without holding it.
 */
#include "gui/dialogs/ins_freq_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/schedule_editing.h"
#include "gui/dialogs/error_box.h"

namespace vandrel {

TinsFreqDlg* TinsFreqDlg::instance_ = nullptr;

TinsFreqDlg::TinsFreqDlg(QWidget* parent) : QDialog(parent) {
  // The newest dialog takes the pointer over from an earlier one that may still exist.
  instance_ = this;
  setObjectName(QStringLiteral("insFreqDlg"));
  setFixedSize(240, 130);

  stepLabel = new QLabel(QStringLiteral("Step:"), this);
  stepLabel->setObjectName(QStringLiteral("stepLabel"));
  stepLabel->setGeometry(16, 20, 70, 21);
  step = new QLineEdit(this);
  step->setObjectName(QStringLiteral("step"));
  step->setGeometry(90, 20, 130, 21);
  stepLabel->setBuddy(step);

  initLabel = new QLabel(QStringLiteral("Frequency:"), this);
  initLabel->setObjectName(QStringLiteral("initLabel"));
  initLabel->setGeometry(16, 52, 70, 21);
  init = new QLineEdit(this);
  init->setObjectName(QStringLiteral("init"));
  init->setGeometry(90, 52, 130, 21);
  initLabel->setBuddy(init);

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setGeometry(40, 92, 75, 25);
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &TinsFreqDlg::OKBtnClick);

  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setGeometry(128, 92, 75, 25);
  CancelBtn->setAutoDefault(false);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TinsFreqDlg::~TinsFreqDlg() {
  // Cleared only by the dialog it points to: if B was built after A, destroying A leaves B
  // reachable.
  if (instance_ == this) instance_ = nullptr;
}

void TinsFreqDlg::SetLabels(const QString& first, const QString& second) {
  stepLabel->setText(first);
  initLabel->setText(second);
}

void TinsFreqDlg::OKBtnClick() {
  // A message means refusal, no value means both texts passed; returning before accept() keeps
  // what was typed.
  if (auto message = ValidateEntry(step->text().toStdString(), init->text().toStdString())) {
    ShowErrorBox(this, QString::fromStdString(*message));
    return;
  }
  accept();
}

}  // namespace vandrel
