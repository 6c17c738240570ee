/*
 * Answers which manual page belongs to a widget, a view kind or a URL, from constant tables of
 * page ids. HelpPageFor walks from a widget out through its parents and asks OwnPage about each;
 * OwnPage tries the view windows first and then kWindowPages. The id found becomes a URL in
 * HelpPageUrl, and HelpPageId turns such a URL back into the id, so the two must change together.
 * Titles and What's This texts are kept in English and translated at each call.
 */
#include "gui/help_pages.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QWidget>
#include <array>

#include "gui/manual_window.h"
#include "gui/view_windows/view_window.h"

namespace vandrel {

namespace {

// Must stay equal to the context written out in each QT_TRANSLATE_NOOP here; with a different one
// translate() finds no entry and returns the English text.
constexpr const char* kContext = "vandrel::HelpPages";

constexpr std::array kPages{
    HelpPage{"main-window", QT_TRANSLATE_NOOP("vandrel::HelpPages", "The main window"), HelpSection::Program},
    HelpPage{"experiments", QT_TRANSLATE_NOOP("vandrel::HelpPages", "Experiments and lessons"),
             HelpSection::Program},
    HelpPage{"numerical-values", QT_TRANSLATE_NOOP("vandrel::HelpPages", "Numerical values"), HelpSection::Views},
    HelpPage{"linear-chart", QT_TRANSLATE_NOOP("vandrel::HelpPages", "Linear chart"), HelpSection::Views},
    HelpPage{"phase-chart", QT_TRANSLATE_NOOP("vandrel::HelpPages", "Phase chart"), HelpSection::Views},
    HelpPage{"neuron-model", QT_TRANSLATE_NOOP("vandrel::HelpPages", "Neuron model"), HelpSection::Views},
    HelpPage{"soma-potential", QT_TRANSLATE_NOOP("vandrel::HelpPages", "Soma potential"), HelpSection::Views},
    HelpPage{"frequencies", QT_TRANSLATE_NOOP("vandrel::HelpPages", "Frequencies"), HelpSection::Dialogs},
    HelpPage{"initial-values", QT_TRANSLATE_NOOP("vandrel::HelpPages", "Set initial values"), HelpSection::Dialogs},
    HelpPage{"model-parameters", QT_TRANSLATE_NOOP("vandrel::HelpPages", "Model parameters"), HelpSection::Dialogs},
    HelpPage{"save-database", QT_TRANSLATE_NOOP("vandrel::HelpPages", "Save as a new database"),
             HelpSection::Dialogs},
    HelpPage{"open-simulation", QT_TRANSLATE_NOOP("vandrel::HelpPages", "Open simulation"), HelpSection::Dialogs},
    HelpPage{"record-trace", QT_TRANSLATE_NOOP("vandrel::HelpPages", "Record trace"), HelpSection::Dialogs},
    HelpPage{"export-picture", QT_TRANSLATE_NOOP("vandrel::HelpPages", "Export picture and Print"),
             HelpSection::Dialogs},
    HelpPage{"picture-files", QT_TRANSLATE_NOOP("vandrel::HelpPages", "Diagram files"), HelpSection::Dialogs},
};

// The windows other than the views that have a page of their own.
struct WindowPage {
  // The class name of a window ("vandrel::SaveDialog"), or the object name
  // of a file or print dialog of Qt's.
  const char* Window;
  // An id as in kPages, which HelpPageUrl turns into the file's name.
  const char* Page;
  // A chooser that several commands open: inside a window that has a page
  // of its own, that window's page is shown rather than this one.
  bool Shared = false;
};
// Searched from the top, and the first match wins. Class names carry their namespace because
// inherits() compares them with the full name in the meta-object.
constexpr WindowPage kWindowPages[] = {
    {"vandrel::LessonWindow", "experiments"},
    {"vandrel::FrequenciesDialog", "frequencies"},
    {"vandrel::InitialValuesDialog", "initial-values"},
    {"vandrel::ModelParametersDialog", "model-parameters"},
    {"vandrel::SaveDialog", "save-database"},
    {"FolderDialog", "open-simulation", true},
    {"TraceFileDialog", "record-trace"},
    {"PictureExportDialog", "export-picture"},
    {"PrintDialog", "export-picture"},
    {"SavePictureDialog", "picture-files"},
    {"OpenPicturesDialog", "picture-files"},
};

// The What's This texts of the views, by ViewIndex.
constexpr std::array<const char*, kViewKinds.size()> kViewTexts{
    QT_TRANSLATE_NOOP("vandrel::HelpPages",
                      "<b>Numerical values</b>: a row per position of the dendrite, after the last step. "
                      "SpPot is the spine potential in mV, MVol how many steps the trained memory still "
                      "lasts, Mem the input's LTP value (1.00 untrained). Press F1 for more."),
    QT_TRANSLATE_NOOP("vandrel::HelpPages",
                      "<b>Linear chart</b>: one column per step. A peak on an input's line is a spike "
                      "arriving (excitatory red, inhibitory green); the band below is the soma "
                      "potential between threshold and rest, and a peak above it a firing. Press F1 for "
                      "more."),
    QT_TRANSLATE_NOOP("vandrel::HelpPages",
                      "<b>Phase chart</b>: one mark per firing, the last interval between firings "
                      "across, the one before it up. A steady rhythm stays on one point of the diagonal; "
                      "faster firing lies nearer the origin. Press F1 for more."),
    QT_TRANSLATE_NOOP("vandrel::HelpPages",
                      "<b>Neuron model</b>: the cell in colours. Synapse marks light up with arriving "
                      "spikes, memory boxes show each input's LTP value, spine boxes and soma their "
                      "potentials (see the colour keys), the output flashes after a firing. Press F1 "
                      "for more."),
    QT_TRANSLATE_NOOP("vandrel::HelpPages",
                      "<b>Soma potential</b>: the potential in mV against the model time in ms, with "
                      "the threshold, rest and floor as dashed lines at the cell's parameters; a red "
                      "mark above the plot is a firing. Press F1 for more."),
};

// In ViewIndex order, like kViewTexts. The array's size follows kViewKinds, so a kind added there
// without an entry here compiles and leaves a null pointer at the end.
constexpr std::array<const char*, kViewKinds.size()> kViewPages{
    "numerical-values", "linear-chart", "phase-chart", "neuron-model", "soma-potential"};

// Starts a lesson's page id and, by its colon, also serves as the URL scheme: "lesson:abc" plus
// ".md" parses as scheme "lesson" and path "abc.md".
const QString kLessonPrefix = QStringLiteral("lesson:");

// The page a widget has of its own, if any (not looking at its parents).
QString OwnPage(const QWidget& w) {
  // A view window is known by its kind, so the views need no rows in kWindowPages.
  if (const auto* view = qobject_cast<const ViewWindow*>(&w)) return QString::fromLatin1(ViewHelpPage(view->Kind()));
  for (const WindowPage& entry : kWindowPages) {
    // Qt's own dialogs share one class for several purposes, so only the object name tells a
    // folder chooser from a trace file chooser.
    if (!w.inherits(entry.Window) && w.objectName() != QLatin1String(entry.Window)) continue;
    // The search starts again at the parent, so it ends at the outermost window. A FolderDialog
    // inside a SaveDialog gives "save-database"; directly on the main window the search yields
    // kMainHelpPage, which here means that nothing around it has a page, and "open-simulation" is
    // used.
    if (entry.Shared && w.parentWidget()) {
      const QString outer = HelpPageFor(w.parentWidget());
      if (outer != QLatin1String(kMainHelpPage)) return outer;
    }
    return QString::fromLatin1(entry.Page);
  }
  return {};
}

}  // namespace

std::span<const HelpPage> HelpPages() { return kPages; }

QString HelpPageTitle(const HelpPage& page) { return QCoreApplication::translate(kContext, page.Title); }

const char* ViewHelpPage(ViewKind kind) { return kViewPages[ViewIndex(kind)]; }

QString ViewWhatsThis(ViewKind kind) { return QCoreApplication::translate(kContext, kViewTexts[ViewIndex(kind)]); }

QUrl HelpPageUrl(const QString& id) {
  if (id.startsWith(kLessonPrefix)) return QUrl(id + QStringLiteral(".md"));
  // QLocale() is the default locale that UseLanguage sets, not the system's; "de_DE" gives "de".
  const QString language = QLocale().name().section(QLatin1Char('_'), 0, 0);
  const QString translated = QStringLiteral("/help/%1/%2.md").arg(language, id);
  // The same path is written in two ways: QFile takes ":/help/de/x.md", a QUrl
  // "qrc:/help/de/x.md". A page not yet translated fails the test and falls through to the English
  // one.
  if (language != QLatin1String("en") && QFile::exists(QLatin1Char(':') + translated))
    return QUrl(QStringLiteral("qrc:") + translated);
  return QUrl(QStringLiteral("qrc:/help/") + id + QStringLiteral(".md"));
}

// "qrc:/help/de/frequencies.md" loses ".md", then "/help/", then the folder "de", leaving
// "frequencies": the id is the same in every language. A fragment after "#" is not part of path()
// and does not matter.
QString HelpPageId(const QUrl& url) {
  QString path = url.path();
  if (!path.endsWith(QLatin1String(".md"))) return {};
  path.chop(3);
  if (url.scheme() == QLatin1String("lesson")) return kLessonPrefix + path;
  if (url.scheme() != QLatin1String("qrc") || !path.startsWith(QLatin1String("/help/"))) return {};
  // A translated page is in a folder of its language's code ("de/").
  return path.mid(6).section(QLatin1Char('/'), -1);
}

QString LessonPageId(const QString& name) { return kLessonPrefix + name; }

// The widget itself is tried first, then its parents, so the innermost page wins. A null widget
// skips the loop and gets the main page.
QString HelpPageFor(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    // Tested before OwnPage, and ends the walk: going on to the manual's parents would find a page
    // for another window and replace the one being read.
    if (qobject_cast<const ManualWindow*>(w)) return {};
    const QString page = OwnPage(*w);
    if (!page.isEmpty()) return page;
  }
  return QString::fromLatin1(kMainHelpPage);
}

}  // namespace vandrel
