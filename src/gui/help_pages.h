// The pages of the manual and which page belongs to which window.
//
// A page is a Markdown file of the help/ folder, built into the program as
// the resource :/help/<id>.md, and its German translation help/de/<id>.md
// as :/help/de/<id>.md; the lessons of the library of experiments are
// pages too, made from the library as the Experiments menu lists it. F1
// shows the page of whatever has the focus: a view window's (docked or not),
// a dialog's, else the main window's.
#pragma once

#include <QString>
#include <QUrl>
#include <span>

#include "views/view_kind.h"

class QWidget;

namespace vandrel {

enum class HelpSection : std::uint8_t { Program, Views, Dialogs };

struct HelpPage {
  const char* Id;     // the file's name without ".md"
  const char* Title;  // as the contents list it, in English (HelpPageTitle translates)
  HelpSection Section;
};

// Every page but the lessons, in the order of the contents.
std::span<const HelpPage> HelpPages();
// The page's title in the windows' language.
QString HelpPageTitle(const HelpPage& page);
// The page shown when nothing more particular has the focus.
inline constexpr const char* kMainHelpPage = "main-window";

// The page of the view kind's window.
const char* ViewHelpPage(ViewKind kind);
// The short text of the kind's window in What's This mode: what it shows and
// how to read it, in the windows' language.
QString ViewWhatsThis(ViewKind kind);

// Where a page is read from: qrc:/help/<code>/<id>.md in the language of
// the windows (QLocale's default) where the manual has it, else the
// English qrc:/help/<id>.md; for the lesson of the experiment `name`
// ("lesson:" + name as the page's id) lesson:<name>.md (the lessons are in
// English).
QUrl HelpPageUrl(const QString& id);
// The page's id for a URL of HelpPageUrl; empty for any other.
QString HelpPageId(const QUrl& url);
// The id of the lesson page of experiment `name`.
QString LessonPageId(const QString& name);

// The page of the window that holds `widget` (the focus widget, or a modal
// dialog): the innermost view window or window with a page of its own,
// else the main window's page. Empty inside the manual itself, whose page
// stays.
QString HelpPageFor(const QWidget* widget);

}  // namespace vandrel
