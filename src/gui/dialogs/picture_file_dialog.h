// The picture file dialogs of the view windows: the platform's own file
// dialog where it has one, modal, BMP pictures by default, starting in the
// database's base directory, where the saved simulations and their pictures
// are.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace vandrel {

class Simulation;

// The directory the picture dialogs start in: the base directory of the
// last save, or the default base directory; the home directory when that
// does not exist (yet).
QString PictureStartDir(const Simulation& sim);

// The name chosen to save under, or an empty text when cancelled. A save
// under a name writes the files filesFor(name) lists (not necessarily the
// name itself); when some of them exist the user is asked, naming them,
// whether to replace them, and "No" counts as cancelling.
QString AskPictureSaveName(QWidget* parent, const QString& caption, const QString& startDir,
                           const std::function<QStringList(const QString&)>& filesFor);
// The existing pictures chosen, or none when cancelled.
QStringList AskPicturesToOpen(QWidget* parent, const QString& caption, const QString& startDir);

// The question about replacing existing files (the window's title is the
// dialog's caption). Its box is named "ReplaceQuestion".
QString ReplaceQuestionText(const QStringList& existing);

}  // namespace vandrel
