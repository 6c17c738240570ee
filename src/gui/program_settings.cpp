#include "gui/program_settings.h"

namespace vandrel {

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
}

}  // namespace vandrel
