#include "gui/dialogs/save_dialog.h"

#include <memory>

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
#include "platform/error.h"

namespace vandrel {

TForm2* TForm2::instance_ = nullptr;

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
  instance_ = this;
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Saving simulation to database"));
  setFixedSize(291, 411);

  path = new QLineEdit(QFile::decodeName(QByteArray::fromStdString(DefaultBaseDir())), this);
  path->setObjectName(QStringLiteral("path"));
  path->setGeometry(56, 24, 209, 21);
  pathLabel = new QLabel(QStringLiteral("Save to: "), this);
  pathLabel->setObjectName(QStringLiteral("pathLabel"));
  pathLabel->setGeometry(2, 24, 54, 21);
  pathLabel->setBuddy(path);

  Label1 = new QLabel(QStringLiteral("Description:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->move(8, 72);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(16, 96, 249, 185);

  CheckBox1 = new QCheckBox(QStringLiteral("save linear charts"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1->setGeometry(16, 304, 249, 17);

  BitBtn2 = new QPushButton(QStringLiteral("Save"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setGeometry(56, 344, 75, 25);
  connect(BitBtn2, &QPushButton::clicked, this, &TForm2::BitBtn2Click);

  BitBtn3 = new QPushButton(QStringLiteral("Cancel"), this);
  BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
  BitBtn3->setGeometry(152, 344, 75, 25);
  BitBtn3->setAutoDefault(false);
  connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

TForm2::~TForm2() {
  if (instance_ == this) instance_ = nullptr;
}

void TForm2::BitBtn2Click() {
  // An empty path names no directory at all: ask again rather than close.
  if (path->text().isEmpty()) {
    ShowErrorBox(this, QString::fromLatin1(kEmptyBaseDirMessage));
    return;
  }
  try {
    TargetDir = ConfirmSaveDialog(QFile::encodeName(path->text()).toStdString(), SimName,
                                  Memo1->toPlainText().toLocal8Bit().toStdString());
  } catch (const Error& e) {
    // The command ends here: nothing beyond what was already created.
    Application::ShowError(QString::fromLocal8Bit(e.what()));
    reject();
    return;
  }
  accept();
}

SaveDialogResult ShowSaveDialog(const Simulation& sim, QWidget* parent) {
  SaveDialogResult result;
  if (TForm2::Instance()) return result;
  auto dlg = std::make_unique<TForm2>(parent);
  dlg->SimName = sim.Save.SimulationName;
  if (dlg->exec() == QDialog::Accepted) {
    result.confirmed = true;
    result.targetDir = dlg->TargetDir;
    result.saveLinearCharts = dlg->CheckBox1->isChecked();
  }
  return result;
}

void Savetodatabase1Click(Simulation& sim, QWidget* parent) {
  if (TForm2::Instance()) return;
  BeginSaveAsNew(sim);
  const SaveDialogResult r = ShowSaveDialog(sim, parent);
  if (!r.confirmed) return;
  const std::string message = FinishSaveAsNew(sim, r.targetDir, r.saveLinearCharts);
  ShowMessageBox(parent, QString::fromLatin1(kSavedCaption), QString::fromStdString(message));
}

void Save1Click(Simulation& sim, QWidget* parent) {
  const std::string message = SaveAgain(sim);
  ShowMessageBox(parent, QString::fromLatin1(kSavedCaption), QString::fromStdString(message));
}

}  // namespace vandrel
