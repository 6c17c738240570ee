/*
 * Arranges the main window and its docks on one screen, and keeps the user's own arrangement in
 * the program's settings. TileClassroom lays everything out afresh, while DockInItsPlace puts a
 * single dock back beside the same neighbours. RememberLayout stores a layout under a signature of
 * the screen, and RememberedLayout hands it back only while that signature still matches.
 * RestoreLayout applies it to docks that must already exist, and MoveOntoScreen and
 * LayoutFitsScreen deal with a result that does not suit the screen.
 */
#include "gui/classroom_layout.h"

#include <QDockWidget>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <algorithm>

#include "gui/program_settings.h"

namespace vandrel {

namespace {

constexpr const char* kGeometryKey = "layout/geometry";
constexpr const char* kStateKey = "layout/state";
constexpr const char* kViewsKey = "layout/views";
constexpr const char* kScreenKey = "layout/screen";
// The version of the saved dock state; a change of the docks' names would
// make an older state meaningless.
constexpr int kStateVersion = 1;

// Can still be null when the application has no screen at all, so both callers test the result.
QScreen* ScreenOf(const QWidget& window) {
  return window.screen() ? window.screen() : QGuiApplication::primaryScreen();
}

// The screen a layout is made for: its name, its available size in
// device-independent pixels and its pixel ratio.
QString ScreenSignature(const QWidget& window) {
  const QScreen* screen = ScreenOf(window);
  if (!screen) return {};
  const QRect area = screen->availableGeometry();
  // A screen "HDMI-1" with 1920 x 1040 available at ratio 1.5 gives "HDMI-1 1920x1040 @1.5". A
  // task bar that changes the available area changes the signature too, and the stored layout no
  // longer matches.
  return QStringLiteral("%1 %2x%3 @%4")
      .arg(screen->name())
      .arg(area.width())
      .arg(area.height())
      .arg(screen->devicePixelRatio());
}

QRect AvailableArea(const QWidget& window) {
  const QScreen* screen = ScreenOf(window);
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The frame the window system puts around a window, once it has one.
QMargins FrameOf(const QWidget& window) {
  // QRect's right and bottom lie one pixel inside the true edge, but both rectangles share that
  // offset, so the differences come out exact.
  const QRect frame = window.frameGeometry(), inner = window.geometry();
  return QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                  frame.right() - inner.right(), frame.bottom() - inner.bottom());
}

void Dock(QMainWindow& window, QDockWidget* dock, Qt::DockWidgetArea area) {
  if (!dock) return;
  window.addDockWidget(area, dock);
  // A dock that was torn off, or hidden by removeDockWidget, needs both calls to appear in the
  // area again.
  dock->setFloating(false);
  dock->show();
}

}  // namespace

void TileClassroom(QMainWindow& window, const ClassroomDocks& docks, QSize controls) {
  // The right-hand column runs the whole height; the bottom area lies under
  // the run controls only.
  window.setCorner(Qt::TopRightCorner, Qt::RightDockWidgetArea);
  window.setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
  window.setCorner(Qt::TopLeftCorner, Qt::TopDockWidgetArea);
  window.setCorner(Qt::BottomLeftCorner, Qt::BottomDockWidgetArea);
  // Taking every dock out first clears the old splits and tabs, so the order of the calls below
  // alone decides the arrangement. removeDockWidget hides a dock without deleting it.
  for (QDockWidget* d : {docks.numerical, docks.linear, docks.phase, docks.model, docks.soma})
    if (d) window.removeDockWidget(d);

  const QRect area = AvailableArea(window);
  const QMargins frame = FrameOf(window);
  window.setWindowState(window.windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
  window.move(area.topLeft());
  // move places the frame but resize sets the size inside it, so the margins come off here: 1920 x
  // 1040 with margins of 8, 31, 8 and 8 (left, top, right, bottom) leaves 1904 x 1001.
  window.resize(area.width() - frame.left() - frame.right(),
                area.height() - frame.top() - frame.bottom());

  Dock(window, docks.linear, Qt::RightDockWidgetArea);
  Dock(window, docks.phase, Qt::RightDockWidgetArea);
  // The model can share the phase diagram's row only when both exist; alone it gets a row of its
  // own in the right-hand column.
  if (docks.phase && docks.model) {
    window.splitDockWidget(docks.phase, docks.model, Qt::Horizontal);
    docks.model->setFloating(false);
    docks.model->show();
  } else {
    Dock(window, docks.model, Qt::RightDockWidgetArea);
  }
  Dock(window, docks.numerical, Qt::BottomDockWidgetArea);
  if (docks.numerical && docks.soma) {
    window.splitDockWidget(docks.numerical, docks.soma, Qt::Vertical);
    docks.soma->setFloating(false);
    docks.soma->show();
  } else {
    Dock(window, docks.soma, Qt::BottomDockWidgetArea);
  }

  // The sizes: the controls keep what they need, the views share the rest.
  const QSize inner = window.size();
  // The right-hand column gets at least half the window: at 1904 wide, controls of 700 leave it
  // 1204, while controls of 1100 would leave 804 and it takes 952.
  const int rightWidth = std::max(inner.width() - controls.width(), inner.width() / 2);
  const int height = inner.height();
  QList<QDockWidget*> right, column;
  QList<int> widths, heights;
  for (QDockWidget* d : {docks.linear, docks.phase, docks.model})
    if (d) right << d;
  if (!right.isEmpty()) {
    window.resizeDocks({right.first()}, {rightWidth}, Qt::Horizontal);
    // The linear chart, wide and low, takes a little more than half the height.
    if (docks.linear && (docks.phase || docks.model))
      window.resizeDocks({docks.linear, docks.phase ? docks.phase : docks.model},
                         {height * 11 / 20, height * 9 / 20}, Qt::Vertical);
    if (docks.phase && docks.model)
      window.resizeDocks({docks.phase, docks.model}, {rightWidth / 2, rightWidth / 2},
                         Qt::Horizontal);
  }
  // The same rule downwards, with a third as the least: at height 1001, controls of 500 leave 501,
  // split below into 250 and 251 so that no pixel is lost to rounding; controls of 800 would leave
  // 201, so 333 is used.
  const int bottom = std::max(height - controls.height(), height / 3);
  if (docks.numerical && docks.soma)
    window.resizeDocks({docks.numerical, docks.soma}, {bottom / 2, bottom - bottom / 2}, Qt::Vertical);
  else if (docks.numerical || docks.soma)
    window.resizeDocks({docks.numerical ? docks.numerical : docks.soma}, {bottom}, Qt::Vertical);
}

void DockInItsPlace(QMainWindow& window, const ClassroomDocks& docks, QDockWidget& dock) {
  // Only a neighbour that is visible inside the main window has a place to split; a closed or
  // floating one does not count, and the dock then goes to its area by itself.
  auto docked = [&](QDockWidget* d) { return d && d != &dock && !d->isFloating() && d->isVisible(); };
  if (&dock == docks.soma && docked(docks.numerical)) {
    window.splitDockWidget(docks.numerical, &dock, Qt::Vertical);
  } else if (&dock == docks.numerical && docked(docks.soma)) {
    window.splitDockWidget(docks.soma, &dock, Qt::Vertical);
  } else if (&dock == docks.numerical || &dock == docks.soma) {
    window.addDockWidget(Qt::BottomDockWidgetArea, &dock);
  } else if (&dock == docks.model && docked(docks.phase)) {
    window.splitDockWidget(docks.phase, &dock, Qt::Horizontal);
  } else if (&dock == docks.phase && docked(docks.model)) {
    window.splitDockWidget(docks.model, &dock, Qt::Horizontal);
  } else {
    // Reached by the linear chart, and by the phase diagram or the model when the other is not
    // docked.
    window.addDockWidget(Qt::RightDockWidgetArea, &dock);
  }
  dock.show();
}

std::optional<SavedLayout> RememberedLayout(const QWidget& window) {
  const QSettings settings = ProgramSettings();
  if (settings.value(QString::fromLatin1(kScreenKey)).toString() != ScreenSignature(window))
    return std::nullopt;
  SavedLayout saved{settings.value(QString::fromLatin1(kGeometryKey)).toByteArray(),
                    settings.value(QString::fromLatin1(kStateKey)).toByteArray(),
                    settings.value(QString::fromLatin1(kViewsKey)).toStringList()};
  // Geometry and state are useful only together. An empty list of views is accepted, since a user
  // may have closed them all.
  if (saved.geometry.isEmpty() || saved.state.isEmpty()) return std::nullopt;
  return saved;
}

void RememberLayout(const QMainWindow& window, const QStringList& views) {
  QSettings settings = ProgramSettings();
  settings.setValue(QString::fromLatin1(kScreenKey), ScreenSignature(window));
  settings.setValue(QString::fromLatin1(kGeometryKey), window.saveGeometry());
  // RestoreLayout must pass the same version number, or restoreState refuses the data.
  settings.setValue(QString::fromLatin1(kStateKey), window.saveState(kStateVersion));
  settings.setValue(QString::fromLatin1(kViewsKey), views);
}

bool MoveOntoScreen(QWidget& window) {
  const QRect area = AvailableArea(window);
  const QRect frame = window.frameGeometry();
  // This test also keeps the clamps below valid, as std::clamp needs a lower bound that is not
  // above the upper one.
  if (frame.width() > area.width() || frame.height() > area.height()) return false;
  QPoint at = frame.topLeft();
  // right() is the last pixel inside the area, hence the + 1: in an area from 0 to 1919, a frame
  // 800 wide may start at 1120 at most, so one at 1500 moves to 1120.
  at.setX(std::clamp(at.x(), area.left(), area.right() + 1 - frame.width()));
  at.setY(std::clamp(at.y(), area.top(), area.bottom() + 1 - frame.height()));
  if (at != frame.topLeft()) window.move(at);
  return true;
}

bool RestoreLayout(QMainWindow& window, const SavedLayout& saved) {
  // The geometry goes first; when the state is then refused, the window keeps the new geometry
  // although the result is false.
  return window.restoreGeometry(saved.geometry) && window.restoreState(saved.state, kStateVersion);
}

bool LayoutFitsScreen(const QMainWindow& window) {
  // A window not shown yet has no frame: its place is restoreGeometry's,
  // which keeps it on the screen; its size and its docks' least sizes must fit.
  const QRect area = AvailableArea(window);
  if (window.isVisible() ? !area.contains(window.frameGeometry())
                         : window.width() > area.width() || window.height() > area.height())
    return false;
  const QSize least = window.minimumSizeHint();
  if (least.width() > area.width() || least.height() > area.height()) return false;
  // Docked views are already covered by the window's own size, so only floating ones are tested,
  // each against the screen it is on.
  for (const QDockWidget* d : window.findChildren<QDockWidget*>())
    if (d->isVisible() && d->isFloating() && !AvailableArea(*d).contains(d->frameGeometry()))
      return false;
  return true;
}

}  // namespace vandrel
