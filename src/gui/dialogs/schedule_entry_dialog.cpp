#include "gui/dialogs/schedule_entry_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/dialogs/error_box.h"
#include "gui/text_fit.h"

namespace vandrel {

ScheduleEntryDialog::ScheduleEntryDialog(const ColumnCaptions& labels, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("insFreqDlg"));
  setWindowTitle(tr("Insert values dialog"));
  setFixedSize(240, 130);

  stepLabel_ = new QLabel(QString::fromStdString(labels.First), this);
  stepLabel_->setObjectName(QStringLiteral("stepLabel"));
  stepLabel_->setGeometry(16, 20, 70, 21);
  step_ = new QLineEdit(this);
  step_->setObjectName(QStringLiteral("step"));
  step_->setGeometry(90, 20, 130, 21);
  stepLabel_->setBuddy(step_);

  initLabel_ = new QLabel(QString::fromStdString(labels.Second), this);
  initLabel_->setObjectName(QStringLiteral("initLabel"));
  initLabel_->setGeometry(16, 52, 70, 21);
  init_ = new QLineEdit(this);
  init_->setObjectName(QStringLiteral("init"));
  init_->setGeometry(90, 52, 130, 21);
  initLabel_->setBuddy(init_);

  okBtn_ = new QPushButton(tr("OK"), this);
  okBtn_->setObjectName(QStringLiteral("OKBtn"));
  okBtn_->setGeometry(40, 92, 75, 25);
  okBtn_->setDefault(true);
  connect(okBtn_, &QPushButton::clicked, this, &ScheduleEntryDialog::AcceptEntries);

  cancelBtn_ = new QPushButton(tr("Cancel"), this);
  cancelBtn_->setObjectName(QStringLiteral("CancelBtn"));
  cancelBtn_->setGeometry(128, 92, 75, 25);
  cancelBtn_->setAutoDefault(false);
  connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
  // Larger desktop type, larger window.
  GrowFixedLayout(*this);
}

std::optional<EntryTexts> ScheduleEntryDialog::Ask(const ColumnCaptions& labels, QWidget* parent) {
  ScheduleEntryDialog dlg(labels, parent);
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  return EntryTexts{dlg.step_->text().toStdString(), dlg.init_->text().toStdString()};
}

void ScheduleEntryDialog::AcceptEntries() {
  if (auto message = ValidateEntry(step_->text().toStdString(), init_->text().toStdString())) {
    ShowErrorBox(this, QString::fromStdString(*message));
    return;
  }
  accept();
}

}  // namespace vandrel
