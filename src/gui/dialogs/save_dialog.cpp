/*
 * Collects what a save to the database needs: a base directory, a description and whether to store
 * the linear charts. Ask runs the dialog and packs the answers into a SaveDialogResult. The Save
 * button does more than close it: SaveDescription calls ConfirmSaveDialog while the dialog is
 * still open and keeps the directory it returns in targetDir_, which Ask reads after acceptance.
 * An Error from that call ends the dialog as a cancel would.
 */
#include "gui/dialogs/save_dialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/save_commands.h"
#include "archive/database_dir.h"
#include "gui/application.h"
#include "gui/dialogs/error_box.h"
#include "gui/dialogs/folder_file_dialogs.h"
#include "platform/error.h"

namespace vandrel {

SaveDialog::SaveDialog(const std::string& simName, QWidget* parent) : QDialog(parent), simName_(simName) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(tr("Saving simulation to database"));

  // File names pass through decodeName here and encodeName in SaveDescription, so the path keeps
  // the file system's encoding both ways, while the description uses the local 8-bit one.
  path_ = new QLineEdit(QFile::decodeName(QByteArray::fromStdString(DefaultBaseDir())), this);
  path_->setObjectName(QStringLiteral("path"));
  pathLabel_ = new QLabel(tr("Save to: "), this);
  pathLabel_->setObjectName(QStringLiteral("pathLabel"));
  pathLabel_->setBuddy(path_);
  browse_ = new QPushButton(QStringLiteral("..."), this);
  browse_->setObjectName(QStringLiteral("BrowseBtn"));
  browse_->setAutoDefault(false);
  browse_->setToolTip(tr("Choose the folder"));
  connect(browse_, &QPushButton::clicked, this, [this] {
    const QString folder = AskFolder(this, tr("Save to"), path_->text());
    // An empty answer leaves the typed path as it was.
    if (!folder.isEmpty()) path_->setText(folder);
  });

  label1_ = new QLabel(tr("Description:"), this);
  label1_->setObjectName(QStringLiteral("Label1"));
  memo1_ = new QPlainTextEdit(this);
  memo1_->setObjectName(QStringLiteral("Memo1"));
  memo1_->setMinimumSize(249, 120);

  checkBox1_ = new QCheckBox(tr("save linear charts"), this);
  checkBox1_->setObjectName(QStringLiteral("CheckBox1"));

  // Save keeps the auto-default that push buttons have inside a QDialog, while the folder and
  // Cancel buttons give it up; Enter in the path field therefore presses Save.
  bitBtn2_ = new QPushButton(tr("Save"), this);
  bitBtn2_->setObjectName(QStringLiteral("BitBtn2"));
  connect(bitBtn2_, &QPushButton::clicked, this, &SaveDialog::SaveDescription);

  bitBtn3_ = new QPushButton(tr("Cancel"), this);
  bitBtn3_->setObjectName(QStringLiteral("BitBtn3"));
  bitBtn3_->setAutoDefault(false);
  connect(bitBtn3_, &QPushButton::clicked, this, &QDialog::reject);

  // Top to bottom: the path with its caption and folder button, the
  // description, the charts box and the two buttons centred; the window
  // grows with its texts and the desktop's type.
  auto* pathRow = new QHBoxLayout;
  pathRow->setSpacing(2);
  pathRow->addWidget(pathLabel_);
  pathRow->addWidget(path_, 1);
  pathRow->addWidget(browse_);
  browse_->setMinimumWidth(21);
  // The button hugs its caption but never gets narrower than 21 pixels: a caption 8 wide would
  // give 20 and is raised to 21, one 14 wide gives 26.
  browse_->setMaximumWidth(std::max(21, browse_->fontMetrics().horizontalAdvance(browse_->text()) + 12));

  auto* body = new QGridLayout;
  body->setContentsMargins(14, 0, 24, 0);
  body->setVerticalSpacing(23);
  body->addWidget(memo1_, 0, 0);
  body->addWidget(checkBox1_, 1, 0);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(21);
  buttons->addStretch();
  buttons->addWidget(bitBtn2_);
  buttons->addWidget(bitBtn3_);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 24, 3, 24);
  layout->setSpacing(6);
  layout->addLayout(pathRow);
  layout->addSpacing(21);
  layout->addWidget(label1_);
  // Only the body row stretches, so extra window height goes to the description.
  layout->addLayout(body, 1);
  layout->addSpacing(17);
  layout->addLayout(buttons);
  label1_->setContentsMargins(6, 0, 0, 0);
  resize(291, 411);
}

// Unless Save succeeded, the result goes back as default-constructed, so callers must look at
// confirmed before using the other members. The texts are read here while dlg and its widgets
// still exist.
SaveDialogResult SaveDialog::Ask(const std::string& simName, QWidget* parent) {
  SaveDialog dlg(simName, parent);
  SaveDialogResult result;
  if (dlg.exec() == QDialog::Accepted) {
    result.confirmed = true;
    result.targetDir = dlg.targetDir_;
    result.saveLinearCharts = dlg.checkBox1_->isChecked();
    result.description = dlg.memo1_->toPlainText().toLocal8Bit().toStdString();
  }
  return result;
}

// Ends in one of three ways: an empty path leaves the dialog open, a failure rejects it, success
// accepts it.
void SaveDialog::SaveDescription() {
  // An empty path names no directory at all: ask again rather than close.
  if (path_->text().isEmpty()) {
    ShowErrorBox(this, QString::fromLatin1(kEmptyBaseDirMessage));
    return;
  }
  try {
    // "~/baza" means the one in the home directory, as in a shell.
    const std::string base = HomeExpanded(QFile::encodeName(path_->text()).toStdString());
    // Assigned only when ConfirmSaveDialog returns; if it throws, targetDir_ keeps its earlier
    // value and accept() is not reached.
    targetDir_ = ConfirmSaveDialog(base, simName_,
                                   memo1_->toPlainText().toLocal8Bit().toStdString());
  } catch (const Error& e) {
    // The command ends here: nothing beyond what was already created.
    Application::ShowError(QString::fromLocal8Bit(e.what()));
    // Rejecting makes Ask report an unconfirmed save, so its caller does not go on with a
    // directory that was never settled.
    reject();
    return;
  }
  accept();
}

}  // namespace vandrel
