// The language of the program's windows: English, in which the program is
// written, or a translation built into it (translations/vandrel_<code>.ts),
// chosen by the system's locale or by Options > Language and remembered.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace vandrel {

// The codes of the languages the program speaks, English ("en") first.
QStringList AvailableLanguages();

// A language's name in that language ("English", "Deutsch"), as a language
// menu shows it so that whoever reads it finds their own.
QString LanguageName(const QString& code);

// The language remembered from Options > Language: a code of
// AvailableLanguages(), or "" to follow the system's locale.
QString ChosenLanguage();
// Remembers the choice ("" for the system's locale); it applies from the
// next start, when the windows are made in it. An unknown code is an
// internal error.
void ChooseLanguage(const QString& code);

// The language the windows speak for a choice: the code itself, or for ""
// the first of the system's preferred languages that the program has, and
// English if it has none of them.
QString LanguageFor(const QString& choice, const QLocale& system = QLocale::system());

// Makes the application speak the language (a code of AvailableLanguages()):
// installs the program's translation and Qt's own for its standard dialogs
// and buttons, and makes the language's locale the default one, so that
// numbers shown on screen take its decimal separator (files keep theirs).
// Call once, after the application object exists and before any window.
// Returns false if the program's translation could not be loaded.
bool UseLanguage(const QString& code);

// The decimal separator of numbers shown on screen: that of the language the
// windows speak ('.' or ','). Saved files keep the environment's
// (Simulation::DecimalSeparator), whatever the windows speak.
char ScreenDecimalSeparator();

}  // namespace vandrel
