// Where the program's windows appear: each remembers its place and size
// between uses and program starts (in ProgramSettings, by the window's
// object name), and a view window opening for the first time is placed at
// its preferred place when that leaves the main window's controls
// uncovered, else beside the main window, as large as its picture at
// actual size needs or the screen allows.
#pragma once

#include <QPoint>

class QWidget;

namespace vandrel {

// Restores the window's remembered place and size; false when there is none.
bool RestorePlace(QWidget& window);
// Remembers the window's place and size.
void RememberPlace(const QWidget& window);

// Sizes a view window to its contents' natural size within the available
// area of its screen.
void SizeToContents(QWidget& window);

// Makes the window no larger than the available area of its screen.
void FitOnScreen(QWidget& window);

// Puts a view window opening without a remembered place at `preferred`
// when it fits the screen there without covering `mainWindow`, else beside
// the main window (right, below, left, above: the first that fits), else as
// near the preferred place as the screen allows.
void PlaceBeside(QWidget& window, QPoint preferred, const QWidget& mainWindow);

}  // namespace vandrel
