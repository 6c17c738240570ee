#include "gui/dialogs/save_dialog.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/save_commands.h"
#include "archive/database_dir.h"
#include "gui/application.h"
#include "gui/dialogs/error_box.h"
#include "gui/dialogs/folder_file_dialogs.h"
#include "gui/text_fit.h"
#include "platform/error.h"

namespace vandrel {

SaveDialog::SaveDialog(const std::string& simName, QWidget* parent) : QDialog(parent), simName_(simName) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(tr("Saving simulation to database"));
  setFixedSize(291, 411);

  path_ = new QLineEdit(QFile::decodeName(QByteArray::fromStdString(DefaultBaseDir())), this);
  path_->setObjectName(QStringLiteral("path"));
  path_->setGeometry(56, 24, 209, 21);
  pathLabel_ = new QLabel(tr("Save to: "), this);
  pathLabel_->setObjectName(QStringLiteral("pathLabel"));
  pathLabel_->setGeometry(2, 24, 54, 21);
  pathLabel_->setBuddy(path_);
  browse_ = new QPushButton(QStringLiteral("..."), this);
  browse_->setObjectName(QStringLiteral("BrowseBtn"));
  browse_->setGeometry(267, 24, 21, 21);
  browse_->setAutoDefault(false);
  browse_->setToolTip(tr("Choose the folder"));
  connect(browse_, &QPushButton::clicked, this, [this] {
    const QString folder = AskFolder(this, tr("Save to"), path_->text());
    if (!folder.isEmpty()) path_->setText(folder);
  });

  label1_ = new QLabel(tr("Description:"), this);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->move(8, 72);
  memo1_ = new QPlainTextEdit(this);
  memo1_->setObjectName(QStringLiteral("Memo1"));
  memo1_->setGeometry(16, 96, 249, 185);

  checkBox1_ = new QCheckBox(tr("save linear charts"), this);
  checkBox1_->setObjectName(QStringLiteral("CheckBox1"));
  checkBox1_->setGeometry(16, 304, 249, 17);

  bitBtn2_ = new QPushButton(tr("Save"), this);
  bitBtn2_->setObjectName(QStringLiteral("BitBtn2"));
  bitBtn2_->setGeometry(56, 344, 75, 25);
  connect(bitBtn2_, &QPushButton::clicked, this, &SaveDialog::SaveDescription);

  bitBtn3_ = new QPushButton(tr("Cancel"), this);
  bitBtn3_->setObjectName(QStringLiteral("BitBtn3"));
  bitBtn3_->setGeometry(152, 344, 75, 25);
  bitBtn3_->setAutoDefault(false);
  connect(bitBtn3_, &QPushButton::clicked, this, &QDialog::reject);
  // Larger desktop type, larger window.
  GrowFixedLayout(*this);
}

SaveDialogResult SaveDialog::Ask(const std::string& simName, QWidget* parent) {
  SaveDialog dlg(simName, parent);
  SaveDialogResult result;
  if (dlg.exec() == QDialog::Accepted) {
    result.confirmed = true;
    result.targetDir = dlg.targetDir_;
    result.saveLinearCharts = dlg.checkBox1_->isChecked();
  }
  return result;
}

void SaveDialog::SaveDescription() {
  // An empty path names no directory at all: ask again rather than close.
  if (path_->text().isEmpty()) {
    ShowErrorBox(this, QString::fromLatin1(kEmptyBaseDirMessage));
    return;
  }
  try {
    // "~/baza" means the one in the home directory, as in a shell.
    const std::string base = HomeExpanded(QFile::encodeName(path_->text()).toStdString());
    targetDir_ = ConfirmSaveDialog(base, simName_,
                                   memo1_->toPlainText().toLocal8Bit().toStdString());
  } catch (const Error& e) {
    // The command ends here: nothing beyond what was already created.
    Application::ShowError(QString::fromLocal8Bit(e.what()));
    reject();
    return;
  }
  accept();
}

}  // namespace vandrel
