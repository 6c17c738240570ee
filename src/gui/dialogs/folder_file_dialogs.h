// The folder and file choosers of the Simulation menu and the save dialog:
// Qt's own dialog (not the platform's), modal.
#pragma once

#include <QString>

class QWidget;

namespace vandrel {

// A folder chosen, starting in `start` (or the nearest folder above it that
// exists); an empty text when cancelled.
QString AskFolder(QWidget* parent, const QString& caption, const QString& start);

// The CSV file to record a trace into (".csv" added to a name without a
// suffix); an empty text when cancelled.
QString AskTraceFile(QWidget* parent);

}  // namespace vandrel
