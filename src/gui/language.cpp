#include "gui/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "gui/program_settings.h"
#include "platform/assertion.h"

// The translations are a resource of this library; this reference makes the
// linker keep it. (Outside any namespace, as Qt requires.)
static void InitTranslationResource() { Q_INIT_RESOURCE(vandrel_translations); }

namespace vandrel {

namespace {

constexpr const char* kLanguageKey = "ui/language";

struct LanguageInfo {
  const char* code;
  const char* name;  // in the language itself
};
constexpr LanguageInfo kLanguages[] = {
    {"en", "English"},
    {"de", "Deutsch"},
};

}  // namespace

QStringList AvailableLanguages() {
  QStringList codes;
  for (const LanguageInfo& l : kLanguages) codes << QString::fromLatin1(l.code);
  return codes;
}

QString LanguageName(const QString& code) {
  for (const LanguageInfo& l : kLanguages)
    if (code == QLatin1String(l.code)) return QString::fromUtf8(l.name);
  return code;
}

QString ChosenLanguage() {
  const QString code = ProgramSettings().value(QString::fromLatin1(kLanguageKey)).toString();
  // A settings file edited by hand, or written by a later version with a
  // language this one lacks, falls back to the system's locale.
  return AvailableLanguages().contains(code) ? code : QString();
}

void ChooseLanguage(const QString& code) {
  VANDREL_ASSERT(code.isEmpty() || AvailableLanguages().contains(code));
  ProgramSettings().setValue(QString::fromLatin1(kLanguageKey), code);
}

QString LanguageFor(const QString& choice, const QLocale& system) {
  if (!choice.isEmpty()) return choice;
  const QStringList available = AvailableLanguages();
  for (const QString& preferred : system.uiLanguages()) {
    // "de-AT" and "de" both choose German.
    const QString language = preferred.section(QLatin1Char('-'), 0, 0).toLower();
    if (available.contains(language)) return language;
  }
  return QStringLiteral("en");
}

bool UseLanguage(const QString& code) {
  VANDREL_ASSERT(AvailableLanguages().contains(code));
  QLocale::setDefault(QLocale(code));
  // English is the text of the program itself.
  if (code == QLatin1String("en")) return true;
  InitTranslationResource();
  auto* own = new QTranslator(QCoreApplication::instance());
  if (!own->load(QStringLiteral(":/i18n/vandrel_") + code)) {
    delete own;
    return false;
  }
  QCoreApplication::installTranslator(own);
  // Qt's standard dialogs (the file and folder choosers, the buttons of a
  // message box) from Qt's own translations, where they are installed.
  auto* qt = new QTranslator(QCoreApplication::instance());
  if (qt->load(QLocale(code), QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(qt);
  else
    delete qt;
  return true;
}

char ScreenDecimalSeparator() {
  return QLocale().decimalPoint() == QLatin1String(",") ? ',' : '.';
}

}  // namespace vandrel
