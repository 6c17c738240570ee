// The classroom layout: the main window filling its screen, its run
// controls at the top left, the numerical values under them, the linear
// chart at the top right and the phase diagram and the neuron model side by
// side under it, the soma potential under the numerical values, every view a dock, none over another and none cut, from a
// projector's 1024 x 768 up to 4K and at a scale factor of 2.
//
// The layout the user leaves (docks moved, resized, torn off) is remembered
// with the screen it was made for (its name, available size and pixel
// ratio); on another screen, or when it no longer fits, the program falls
// back to the classroom layout.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QStringList>
#include <optional>

class QDockWidget;
class QMainWindow;
class QWidget;

namespace vandrel {

// The docks of the five views, null for a view not shown.
struct ClassroomDocks {
  QDockWidget* numerical = nullptr;
  QDockWidget* linear = nullptr;
  QDockWidget* phase = nullptr;
  QDockWidget* model = nullptr;
  QDockWidget* soma = nullptr;
};

// Fills the available area of the window's screen with the main window and
// tiles the docks in it as described above (each docked, shown). controls
// is the size the run controls need at the top left.
void TileClassroom(QMainWindow& window, const ClassroomDocks& docks, QSize controls);

// Adds a dock to the place the classroom layout gives its view, beside the
// docks already there (a view opened again after it was closed).
void DockInItsPlace(QMainWindow& window, const ClassroomDocks& docks, QDockWidget& dock);

// A layout remembered for the window's screen.
struct SavedLayout {
  QByteArray geometry;  // QWidget::saveGeometry
  QByteArray state;     // QMainWindow::saveState
  QStringList views;    // the kinds of the views that were docked (ViewKindInfo::Name)
};

// The layout remembered for the screen the window is on now; none when
// nothing was remembered or it was made for another screen.
std::optional<SavedLayout> RememberedLayout(const QWidget& window);
// Remembers the window's layout, its docked views and its screen.
void RememberLayout(const QMainWindow& window, const QStringList& views);

// Moves a shown window whose frame sticks out of its screen back onto it
// (a place restored before the window had a frame); false when it is larger
// than the screen.
bool MoveOntoScreen(QWidget& window);

// Gives the window the remembered geometry and dock layout (the docks of
// saved.views made first); false when either cannot be read.
bool RestoreLayout(QMainWindow& window, const SavedLayout& saved);

// Whether the window (with the least sizes of its docks) and all its
// floating docks lie within the available area of their screens.
bool LayoutFitsScreen(const QMainWindow& window);

}  // namespace vandrel
