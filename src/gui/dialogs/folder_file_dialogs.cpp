/*
 * Runs Qt's file dialog modally, once for a folder and once for a file to save, and returns the
 * first selected path, or an empty text when nothing was accepted.
 */
#include "gui/dialogs/folder_file_dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace vandrel {

namespace {

// The database's base directory exists only after a first save.
QString ExistingFolder(QString path) {
  // Climbs to the nearest existing folder: with only /a present, /a/b/c becomes /a/b and then /a.
  // A root is its own parent, which ends the loop.
  while (!path.isEmpty() && !QFileInfo(path).isDir()) {
    const QString up = QFileInfo(path).absolutePath();
    if (up == path) break;
    path = up;
  }
  // An empty start, or a root that does not exist, falls back to the home folder.
  return QFileInfo(path).isDir() ? path : QDir::homePath();
}

}  // namespace

QString AskFolder(QWidget* parent, const QString& caption, const QString& start) {
  QFileDialog dlg(parent, caption, ExistingFolder(start));
  dlg.setObjectName(QStringLiteral("FolderDialog"));
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setOption(QFileDialog::ShowDirsOnly);
  dlg.setFileMode(QFileDialog::Directory);
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return dlg.selectedFiles().first();
}

QString AskTraceFile(QWidget* parent) {
  QFileDialog dlg(parent, QCoreApplication::translate("vandrel::FileDialogs", "Record trace"));
  dlg.setObjectName(QStringLiteral("TraceFileDialog"));
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  // Saving with AnyFile accepts a name that does not exist yet; Qt asks before an existing file is
  // taken.
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setFileMode(QFileDialog::AnyFile);
  dlg.setNameFilters({QCoreApplication::translate("vandrel::FileDialogs", "CSV files (*.csv)"), QCoreApplication::translate("vandrel::FileDialogs", "All files (*)")});
  dlg.setDefaultSuffix(QStringLiteral("csv"));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return dlg.selectedFiles().first();
}

}  // namespace vandrel
