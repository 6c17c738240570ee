#include "gui/program_settings.h"

#include <QDir>
#include <QStandardPaths>

namespace vandrel {

namespace {
// The folder given to KeepSettingsIn; empty for the user's own places.
QString& KeptFolder() {
  static QString folder;
  return folder;
}
}  // namespace

QSettings ProgramSettings() {
  // Not the application's name ("Vandrel demo", shown in title bars): the
  // file's place stays the same whatever the program is called on screen.
  return QSettings(QStringLiteral("vandrel"), QStringLiteral("vandrel"));
}

void KeepSettingsIn(const QString& dir) {
  // Both formats: ProgramSettings uses the native one, and a format chosen
  // later must not find the user's files either.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir);
  KeptFolder() = dir;
}

QString UnsavedCopyFolder() {
  // As the settings, named "vandrel" whatever the program is called on screen.
  const QString base =
      KeptFolder().isEmpty()
          ? QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                .filePath(QStringLiteral("vandrel"))
          : KeptFolder();
  return QDir(base).filePath(QStringLiteral("unsaved"));
}

}  // namespace vandrel
