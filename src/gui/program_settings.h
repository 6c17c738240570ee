// The choices the desktop program remembers between its starts (the run
// speed, the pause at schedule changes, the windows' places), all in one
// settings file of the user's.
#pragma once

#include <QSettings>
#include <QString>

namespace vandrel {

// The user's settings of the program: organisation and application
// "vandrel", on Linux ~/.config/vandrel/vandrel.conf. Every reading and
// writing of a remembered choice goes through here.
QSettings ProgramSettings();

// Puts the settings files of this process under dir instead of the user's
// own place, for programs that drive the windows themselves (tests, the
// screenshots, benchmarks) and must neither read nor change the user's
// choices; the copy of an unsaved simulation goes under dir as well. dir
// must outlive every ProgramSettings() made afterwards.
void KeepSettingsIn(const QString& dir);

// The folder of the copy of an unsaved simulation (unsaved_copy.h):
// "vandrel/unsaved" in the user's data folder (on Linux
// ~/.local/share/vandrel/unsaved), or "unsaved" under the folder given to
// KeepSettingsIn.
QString UnsavedCopyFolder();

}  // namespace vandrel
