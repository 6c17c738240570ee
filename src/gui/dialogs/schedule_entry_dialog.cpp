/*
 * Builds a small modal form with two captioned line edits and hands their texts back as strings.
 * Ask puts the dialog on the stack, runs it and reads the boxes once it has been accepted. The OK
 * button leads to AcceptEntries, which accepts only after ValidateEntry has returned no message,
 * so texts that reach the caller have passed that check. Cancel goes straight to reject and
 * nothing is checked.
 */
#include "gui/dialogs/schedule_entry_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/dialogs/error_box.h"

namespace vandrel {

ScheduleEntryDialog::ScheduleEntryDialog(const ColumnCaptions& labels, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("insFreqDlg"));
  setWindowTitle(tr("Insert values dialog"));

  stepLabel_ = new QLabel(QString::fromStdString(labels.First), this);
  stepLabel_->setObjectName(QStringLiteral("stepLabel"));
  step_ = new QLineEdit(this);
  step_->setObjectName(QStringLiteral("step"));
  stepLabel_->setBuddy(step_);

  initLabel_ = new QLabel(QString::fromStdString(labels.Second), this);
  initLabel_->setObjectName(QStringLiteral("initLabel"));
  init_ = new QLineEdit(this);
  init_->setObjectName(QStringLiteral("init"));
  initLabel_->setBuddy(init_);

  okBtn_ = new QPushButton(tr("OK"), this);
  okBtn_->setObjectName(QStringLiteral("OKBtn"));
  okBtn_->setDefault(true);
  connect(okBtn_, &QPushButton::clicked, this, &ScheduleEntryDialog::AcceptEntries);

  cancelBtn_ = new QPushButton(tr("Cancel"), this);
  cancelBtn_->setObjectName(QStringLiteral("CancelBtn"));
  // Without this, Cancel would become the default button while it has the focus, and Enter there
  // would cancel instead of pressing OK.
  cancelBtn_->setAutoDefault(false);
  connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);

  // The two captions beside their boxes, the buttons centred below; the
  // window grows with its texts and the desktop's type.
  auto* fields = new QGridLayout;
  fields->setHorizontalSpacing(4);
  fields->setVerticalSpacing(11);
  fields->addWidget(stepLabel_, 0, 0);
  fields->addWidget(step_, 0, 1);
  fields->addWidget(initLabel_, 1, 0);
  fields->addWidget(init_, 1, 1);
  fields->setColumnStretch(1, 1);
  step_->setMinimumWidth(130);
  init_->setMinimumWidth(130);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(13);
  buttons->addStretch();
  buttons->addWidget(okBtn_);
  buttons->addWidget(cancelBtn_);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 20, 20, 13);
  layout->setSpacing(19);
  layout->addLayout(fields);
  layout->addStretch();
  layout->addLayout(buttons);
  resize(240, 130);
}

std::optional<EntryTexts> ScheduleEntryDialog::Ask(const ColumnCaptions& labels, QWidget* parent) {
  ScheduleEntryDialog dlg(labels, parent);
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  // The same conversion as in AcceptEntries, so the caller gets exactly the strings that were
  // checked. They are copied out here because dlg and its boxes end with this function.
  return EntryTexts{dlg.step_->text().toStdString(), dlg.init_->text().toStdString()};
}

void ScheduleEntryDialog::AcceptEntries() {
  // A returned message means refusal: it is shown over the dialog, which stays open with both
  // texts untouched for correcting.
  if (auto message = ValidateEntry(step_->text().toStdString(), init_->text().toStdString())) {
    ShowErrorBox(this, QString::fromStdString(*message));
    return;
  }
  accept();
}

}  // namespace vandrel
