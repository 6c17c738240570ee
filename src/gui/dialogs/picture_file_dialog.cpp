#include "gui/dialogs/picture_file_dialog.h"

#include <QFileDialog>

namespace vandrel {

namespace {

const QStringList kFilters = {QStringLiteral("Bitmaps (*.bmp)"),
                              QStringLiteral("All files (*)")};

}  // namespace

QString AskPictureSaveName(QWidget* parent, const QString& caption) {
  QFileDialog dlg(parent, caption);
  dlg.setObjectName(QStringLiteral("SavePictureDialog"));
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setFileMode(QFileDialog::AnyFile);
  dlg.setNameFilters(kFilters);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return dlg.selectedFiles().first();
}

QStringList AskPicturesToOpen(QWidget* parent, const QString& caption) {
  QFileDialog dlg(parent, caption);
  dlg.setObjectName(QStringLiteral("OpenPicturesDialog"));
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  dlg.setFileMode(QFileDialog::ExistingFiles);
  dlg.setNameFilters(kFilters);
  if (dlg.exec() != QDialog::Accepted) return {};
  return dlg.selectedFiles();
}

}  // namespace vandrel
