/*
 * Asks the user for picture files to write or to read, and picks the directory where such a dialog
 * starts. Saving takes two steps: a file dialog yields a name, then the caller's filesFor turns it
 * into the files really written, and those already on disk are put to the user in a second
 * question. Both dialogs are heap objects watched by a QPointer, since each runs a nested event
 * loop in which the parent can be destroyed and take them with it.
 */
#include "gui/dialogs/picture_file_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

#include "app/simulation.h"
#include "archive/database_dir.h"

namespace vandrel {

namespace {

const QStringList kFilters = {QCoreApplication::translate("vandrel::PictureFiles", "Bitmaps (*.bmp)"), QCoreApplication::translate("vandrel::PictureFiles", "All files (*)")};

// At most this many names are listed in the question; the rest are counted.
constexpr qsizetype kNamesListed = 8;

}  // namespace

QString PictureStartDir(const Simulation& sim) {
  QString base;
  if (!sim.Save.DatabaseDir.empty()) {
    // The simulation directory of the last save lies in the base directory.
    QDir dir(QFile::decodeName(sim.Save.DatabaseDir.c_str()));
    // cleanPath resolves the ".." as text, so a last save in /data/base/run1 gives /data/base even
    // if run1 itself has been deleted since.
    base = QDir::cleanPath(dir.absoluteFilePath(QStringLiteral("..")));
  } else {
    base = QFile::decodeName(DefaultBaseDir().c_str());
  }
  // Covers both branches: a remembered base directory may have been removed, and the default one
  // need not exist yet.
  return QFileInfo(base).isDir() ? base : QDir::homePath();
}

// One file gets a sentence of its own; more are counted and listed up to kNamesListed. With 10
// files the text names 8 and adds "and 2 more"; with exactly 8 that line is left out. The caller
// asks only when the list has at least one file.
QString ReplaceQuestionText(const QStringList& existing) {
  if (existing.size() == 1)
    return QCoreApplication::translate("vandrel::PictureFiles", "%1 already exists.\nDo you want to replace it?").arg(existing.first());
  QString text =
      QCoreApplication::translate("vandrel::PictureFiles", "%1 of the files to be written already exist:\n").arg(existing.size());
  for (qsizetype i = 0; i < existing.size() && i < kNamesListed; ++i)
    text += existing[i] + QLatin1Char('\n');
  if (existing.size() > kNamesListed)
    text += QCoreApplication::translate("vandrel::PictureFiles", "and %1 more\n").arg(existing.size() - kNamesListed);
  return text + QCoreApplication::translate("vandrel::PictureFiles", "Do you want to replace them?");
}

QString AskPictureSaveName(QWidget* parent, const QString& caption, const QString& startDir,
                           const std::function<QStringList(const QString&)>& filesFor) {
  QPointer<QFileDialog> dlg = new QFileDialog(parent, caption, startDir);
  dlg->setObjectName(QStringLiteral("SavePictureDialog"));
  dlg->setAcceptMode(QFileDialog::AcceptSave);
  dlg->setFileMode(QFileDialog::AnyFile);
  dlg->setNameFilters(kFilters);
  // The dialog would ask about the name typed; the files written are others.
  dlg->setOption(QFileDialog::DontConfirmOverwrite);
  const bool accepted = dlg->exec() == QDialog::Accepted;
  // The dialog runs its own event loop: its parent may be gone by now.
  if (!dlg) return {};
  // Copied out before the delete, as the selection is read from the dialog itself.
  const QStringList selected = dlg->selectedFiles();
  delete dlg;
  if (!accepted || selected.isEmpty()) return {};
  const QString name = selected.first();

  QStringList existing;
  for (const QString& file : filesFor(name))
    if (QFileInfo::exists(file)) existing << QDir::toNativeSeparators(file);
  if (existing.isEmpty()) return name;
  QPointer<QMessageBox> box =
      new QMessageBox(QMessageBox::Question, caption, ReplaceQuestionText(existing),
                      QMessageBox::Yes | QMessageBox::No, parent);
  box->setObjectName(QStringLiteral("ReplaceQuestion"));
  // Enter pressed without reading must not overwrite anything, so No is the default.
  box->setDefaultButton(QMessageBox::No);
  const int answer = box->exec();
  // The box is a child of the same parent and can vanish during exec() too; that counts as
  // cancelling.
  if (!box) return {};
  delete box;
  return answer == QMessageBox::Yes ? name : QString();
}

QStringList AskPicturesToOpen(QWidget* parent, const QString& caption, const QString& startDir) {
  QPointer<QFileDialog> dlg = new QFileDialog(parent, caption, startDir);
  dlg->setObjectName(QStringLiteral("OpenPicturesDialog"));
  dlg->setAcceptMode(QFileDialog::AcceptOpen);
  dlg->setFileMode(QFileDialog::ExistingFiles);
  dlg->setNameFilters(kFilters);
  const bool accepted = dlg->exec() == QDialog::Accepted;
  if (!dlg) return {};
  const QStringList selected = dlg->selectedFiles();
  delete dlg;
  // A selection can be present even after Cancel, so the exec() result decides, not the list.
  return accepted ? selected : QStringList();
}

}  // namespace vandrel
