/*
 * Saves and restores window geometry under a key made from the object name, and chooses sizes and
 * positions within the screen's available area. The frame is measured separately because resize
 * sets the inner size while move places the outer frame.
 */
#include "gui/window_places.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "gui/program_settings.h"

namespace vandrel {

namespace {

QString PlaceKey(const QWidget& window) { return QStringLiteral("windows/") + window.objectName(); }

QRect AvailableArea(const QWidget& window) {
  QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
}

// The frame's extra size around the window's own area: the title bar and
// borders, once the window system has given them; none before.
QMargins FrameOf(const QWidget& window) {
  const QRect frame = window.frameGeometry(), inner = window.geometry();
  return QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                  frame.right() - inner.right(), frame.bottom() - inner.bottom());
}

}  // namespace

bool RestorePlace(QWidget& window) {
  const QByteArray saved = ProgramSettings().value(PlaceKey(window)).toByteArray();
  // A missing key gives an empty array, which counts as no remembered place.
  return !saved.isEmpty() && window.restoreGeometry(saved);
}

void RememberPlace(const QWidget& window) {
  QSettings settings = ProgramSettings();
  settings.setValue(PlaceKey(window), window.saveGeometry());
}

namespace {

// The room for the window's own area on its screen, frame taken off.
QSize RoomFor(const QWidget& window) {
  const QRect area = AvailableArea(window);
  const QMargins frame = FrameOf(window);
  return QSize(area.width() - frame.left() - frame.right(),
               area.height() - frame.top() - frame.bottom());
}

}  // namespace

void SizeToContents(QWidget& window) {
  // The room on the screen is applied last, so it wins even over the minimum size hint.
  window.resize(
      window.sizeHint().expandedTo(window.minimumSizeHint()).boundedTo(RoomFor(window)));
}

void FitOnScreen(QWidget& window) { window.resize(window.size().boundedTo(RoomFor(window))); }

void PlaceBeside(QWidget& window, QPoint preferred, const QWidget& mainWindow) {
  const QRect area = AvailableArea(window);
  const QMargins frame = FrameOf(window);
  const QSize outer =
      window.size() + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
  // A hidden main window gives a null rectangle, which intersects nothing.
  const QRect main = mainWindow.isVisible() ? mainWindow.frameGeometry() : QRect();
  auto fits = [&](QPoint at) {
    const QRect r(at, outer);
    return area.contains(r) && !r.intersects(main);
  };
  constexpr int kGap = 8;
  // QRect's right() is the last pixel inside: a main window at x = 100, 400 wide, ends at 499, so
  // the place to its right starts at 508.
  const QPoint candidates[] = {
      preferred,
      QPoint(main.right() + 1 + kGap, main.top()),
      QPoint(main.left(), main.bottom() + 1 + kGap),
      QPoint(main.left() - kGap - outer.width(), main.top()),
      QPoint(main.left(), main.top() - kGap - outer.height()),
  };
  QPoint at = preferred;
  for (const QPoint& c : candidates) {
    // Without a visible main window the other candidates have no meaning, so only the preferred
    // place is tried.
    if (main.isNull() && c != preferred) break;
    if (fits(c)) {
      at = c;
      break;
    }
  }
  // On the screen in any case, title bar first.
  at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())));
  // For an area from 0 to 1079 and an outer height of 760, y is at most 320. If the window is
  // taller than the area, the inner max makes both bounds the top edge, which keeps clamp's limits
  // in order and the title bar visible.
  at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
  window.move(at);
}

}  // namespace vandrel
