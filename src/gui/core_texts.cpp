/*
 * Turns the English texts of the lower layers into the program's language at the moment they are
 * shown. The tables only mark texts for lupdate, except kPlainNames, which is also searched at run
 * time. Fixed texts go straight through Translated, while legends and page captions go through
 * TranslatedWithNumbers, which swaps their numbers for placeholders so that one translated form
 * serves every value. Since the English text itself is the lookup key, a text changed in a lower
 * layer must be changed here as well.
 */
#include "gui/core_texts.h"

#include "gui/language.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <cstring>
#include <string>

namespace vandrel {

namespace {

// The texts as the layers below spell them, marked here so that lupdate
// collects them; looked up by the same text when shown. A text of a lower
// layer that is not listed here is shown as it is, in English.
[[maybe_unused]] constexpr const char* kViewTitles[] = {
    QT_TRANSLATE_NOOP("vandrel::View", "Numerical values"),
    QT_TRANSLATE_NOOP("vandrel::View", "Linear chart"),
    QT_TRANSLATE_NOOP("vandrel::View", "Phase chart"),
    QT_TRANSLATE_NOOP("vandrel::View", "Neuron model"),
    QT_TRANSLATE_NOOP("vandrel::View", "Soma potential"),
};

// ParameterExplanation looks up the parameter's own Explanation, so each entry has to match that
// text character for character, under the same context.
[[maybe_unused]] constexpr const char* kExplanations[] = {
    QT_TRANSLATE_NOOP("vandrel::Parameter", "Firing threshold: the cell fires when the soma potential reaches it"),
    QT_TRANSLATE_NOOP("vandrel::Parameter", "Lowest value the soma potential can take"),
    QT_TRANSLATE_NOOP("vandrel::Parameter", "Resting potential, to which every delay line returns"),
    QT_TRANSLATE_NOOP("vandrel::Parameter", "Refractory steps after a firing, in which arriving spikes are lost"),
    QT_TRANSLATE_NOOP("vandrel::Parameter", "Weight left at the far end of the dendrite (soma weight of input 1)"),
    QT_TRANSLATE_NOOP("vandrel::Parameter", "Spine potential at or above which a spike trains its input's memory"),
    QT_TRANSLATE_NOOP("vandrel::Parameter", "Divisor of the logarithm in the LTP value (about ln 10 by default)"),
    QT_TRANSLATE_NOOP("vandrel::Parameter", "While hyperpolarized, a spent inhibitory line advances every SleepC-th step"),
    QT_TRANSLATE_NOOP("vandrel::Parameter", "Kept with the parameters; no computation reads it"),
    QT_TRANSLATE_NOOP("vandrel::Parameter", "Peak of the excitatory time course (EPSP) of one spike"),
    QT_TRANSLATE_NOOP("vandrel::Parameter", "Peak of the inhibitory time course (IPSP) of one spike"),
    QT_TRANSLATE_NOOP("vandrel::Parameter", "Number of excitatory inputs"),
    QT_TRANSLATE_NOOP("vandrel::Parameter", "Number of inhibitory inputs"),
    QT_TRANSLATE_NOOP("vandrel::Parameter", "Distance between input lines in the pictures"),
    QT_TRANSLATE_NOOP("vandrel::Parameter", "Height of the potential band in the pictures"),
    QT_TRANSLATE_NOOP("vandrel::Parameter", "Height of a spike mark in the linear chart"),
    QT_TRANSLATE_NOOP("vandrel::Parameter", "Base width of the neuron model picture"),
};

// ParameterUnit finds these by the unit's text; a parameter without a unit needs no entry.
[[maybe_unused]] constexpr const char* kUnits[] = {
    QT_TRANSLATE_NOOP("vandrel::Unit", "mV"),
    QT_TRANSLATE_NOOP("vandrel::Unit", "steps"),
    QT_TRANSLATE_NOOP("vandrel::Unit", "px"),
};

// The plain names, by key: the keys are the model's own (and misspelt,
// "Treshold"), kept in files; a class reads the name.
struct PlainName {
  // Compared with ParameterInfo::Name by exact spelling and never shown from here; correcting a
  // misspelt key would break the match.
  const char* key;
  const char* name;
};
constexpr PlainName kPlainNames[] = {
    {"Treshold", QT_TRANSLATE_NOOP("vandrel::Parameter", "Firing threshold")},
    {"KEP", QT_TRANSLATE_NOOP("vandrel::Parameter", "Lowest potential")},
    {"ReP", QT_TRANSLATE_NOOP("vandrel::Parameter", "Resting potential")},
    {"CRefrak", QT_TRANSLATE_NOOP("vandrel::Parameter", "Refractory period")},
    {"LSW", QT_TRANSLATE_NOOP("vandrel::Parameter", "Far dendrite weight")},
    {"CaMT", QT_TRANSLATE_NOOP("vandrel::Parameter", "Training level")},
    {"Clog", QT_TRANSLATE_NOOP("vandrel::Parameter", "LTP divisor")},
    {"SleepC", QT_TRANSLATE_NOOP("vandrel::Parameter", "Inhibitory slow-down")},
    {"RSP", QT_TRANSLATE_NOOP("vandrel::Parameter", "Unused, kept in files")},
    {"EPSPd", QT_TRANSLATE_NOOP("vandrel::Parameter", "EPSP peak")},
    {"IPSPd", QT_TRANSLATE_NOOP("vandrel::Parameter", "IPSP peak")},
    {"NE", QT_TRANSLATE_NOOP("vandrel::Parameter", "Excitatory inputs")},
    {"NI", QT_TRANSLATE_NOOP("vandrel::Parameter", "Inhibitory inputs")},
    {"Blh", QT_TRANSLATE_NOOP("vandrel::Parameter", "Line distance")},
    {"Alh", QT_TRANSLATE_NOOP("vandrel::Parameter", "Band height")},
    {"PulsH", QT_TRANSLATE_NOOP("vandrel::Parameter", "Spike mark height")},
    {"RYS", QT_TRANSLATE_NOOP("vandrel::Parameter", "Picture width")},
};

// Only whole, fixed messages can be listed, because CoreMessage does not take numbers or names out
// of a text.
[[maybe_unused]] constexpr const char* kMessages[] = {
    QT_TRANSLATE_NOOP("vandrel::Message", "Success"),
    QT_TRANSLATE_NOOP("vandrel::Message", "Saved to database"),
    QT_TRANSLATE_NOOP("vandrel::Message", "Nothing to save into yet: use \"Save as a new database\" first"),
};

// The bands' words; their numbers are replaced by %1 and %2.
[[maybe_unused]] constexpr const char* kLegendForms[] = {
    QT_TRANSLATE_NOOP("vandrel::Legend", "%1 mV and above"),
    QT_TRANSLATE_NOOP("vandrel::Legend", "%1 to %2 mV"),
    QT_TRANSLATE_NOOP("vandrel::Legend", "%1 mV and below"),
    QT_TRANSLATE_NOOP("vandrel::Legend", "%1 and above"),
    QT_TRANSLATE_NOOP("vandrel::Legend", "%1 to %2"),
    QT_TRANSLATE_NOOP("vandrel::Legend", "below %1"),
};

// The ranges are written with an en dash, not a hyphen: the number pattern would read a hyphen
// before a digit as a minus sign.
[[maybe_unused]] constexpr const char* kPageCaptionForms[] = {
    QT_TRANSLATE_NOOP("vandrel::PageCaption", "steps %1–%2, %3–%4 ms"),
    QT_TRANSLATE_NOOP("vandrel::PageCaption", "page %1 of %2"),
    QT_TRANSLATE_NOOP("vandrel::PageCaption", "no steps yet"),
};

QString Translated(const char* context, const char* text) {
  // translate returns the source text when it finds no translation, which is how unlisted texts
  // stay in English.
  return QCoreApplication::translate(context, text);
}

// A text of the views translated by its words: its numbers, in order, are
// taken out ("-75 to -70 mV" is "%1 to %2 mV" with -75 and -70), the form
// is translated, and the numbers go back with the screen's decimal
// separator.
QString TranslatedWithNumbers(const char* context, const std::string& text) {
  // Matches an optional minus sign, digits and an optional fraction with a full stop, which is how
  // the lower layers write numbers whatever the screen's language.
  static const QRegularExpression number(QStringLiteral("-?[0-9]+(\\.[0-9]+)?"));
  QString form = QString::fromStdString(text);
  QStringList numbers;
  QRegularExpressionMatch m;
  int from = 0;
  while ((m = number.match(form, from)).hasMatch()) {
    numbers << m.captured();
    // Marks count from %1 in reading order: "steps 451–900, 225.5–450.5 ms" becomes "steps %1–%2,
    // %3–%4 ms" with 451, 900, 225.5 and 450.5 set aside.
    const QString mark = QStringLiteral("%") + QString::number(numbers.size());
    form.replace(m.capturedStart(), m.capturedLength(), mark);
    // The search goes on behind the mark just inserted; otherwise the digit in "%1" would be taken
    // for a number and the loop would not end.
    from = static_cast<int>(m.capturedStart() + mark.size());
  }
  QString shown = Translated(context, form.toUtf8().constData());
  const QString point = QString(QLatin1Char(ScreenDecimalSeparator()));
  // Each arg call fills the lowest mark left, so the numbers return to their own places even if a
  // translation orders the marks differently. With a comma as separator, 225.5 goes back as 225,5.
  for (const QString& n : numbers) shown = shown.arg(QString(n).replace(QLatin1Char('.'), point));
  return shown;
}

}  // namespace

QString ViewTitle(const ViewKindInfo& info) {
  // The temporary string lives until the whole expression is done, so the pointer is good for the
  // lookup.
  return Translated("vandrel::View", std::string(info.Title).c_str());
}

QString ParameterPlainName(const ParameterInfo& p) {
  // A plain search is enough for so short a table. The key "Treshold" yields the translation of
  // "Firing threshold".
  for (const PlainName& n : kPlainNames)
    if (std::strcmp(n.key, p.Name) == 0) return Translated("vandrel::Parameter", n.name);
  // A parameter missing from the table is shown by its key, untranslated, rather than as an empty
  // label.
  return QString::fromLatin1(p.Name);
}

QString ParameterExplanation(const ParameterInfo& p) {
  return Translated("vandrel::Parameter", p.Explanation);
}

QString ParameterUnit(const ParameterInfo& p) {
  // Reads the first character to detect an empty unit, so Unit must point to a text and not be
  // null; an empty one skips the lookup.
  return *p.Unit ? Translated("vandrel::Unit", p.Unit) : QString();
}

QString CoreMessage(const std::string& text) {
  // A message that names a file or a number matches no entry and comes back unchanged.
  return Translated("vandrel::Message", text.c_str());
}

// "-75 to -70 mV" is looked up as "%1 to %2 mV", and "below 1.8" as "below %1".
QString LegendText(const std::string& text) { return TranslatedWithNumbers("vandrel::Legend", text); }

QString PageCaptionText(const std::string& text) {
  return TranslatedWithNumbers("vandrel::PageCaption", text);
}

}  // namespace vandrel
