// The picture file dialogs of the view windows: Qt's own dialog (not the
// platform's), modal, BMP pictures by default.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace vandrel {

// The name chosen to save under, or an empty text when cancelled.
QString AskPictureSaveName(QWidget* parent, const QString& caption);
// The existing pictures chosen, or none when cancelled.
QStringList AskPicturesToOpen(QWidget* parent, const QString& caption);

}  // namespace vandrel
