#include "gui/view_windows/view_window.h"

#include <QAction>
#include <QCloseEvent>

#include "gui/window_places.h"

namespace vandrel {

ViewWindow::ViewWindow(Simulation& sim, ViewKind kind, QWidget* parent)
    : QMainWindow(parent, Qt::Window), sim_(&sim), kind_(kind) {
  setAttribute(Qt::WA_DeleteOnClose);
}

ViewWindow::~ViewWindow() {
  // Deleted only after closing (WA_DeleteOnClose, or with the main window,
  // which closes its windows first).
  Q_ASSERT(!Bound());
}

void ViewWindow::Present() {
  if (!isVisible()) {
    show();
    return;
  }
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
}

void ViewWindow::OpenAt(QPoint preferred) {
  preferred_ = preferred;
  for (QAction* a : findChildren<QAction*>()) {
    if (a->shortcut().isEmpty()) continue;
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(a);
  }
  // Without a focusable child the window itself takes the focus, so that
  // its keys work after a click anywhere in it.
  if (focusPolicy() == Qt::NoFocus) setFocusPolicy(Qt::StrongFocus);
  if (parentWidget()) PlaceAsWindow(*parentWidget());
}

void ViewWindow::SizeAsWindow() { SizeToContents(*this); }

void ViewWindow::PlaceAsWindow(QWidget& mainWindow) {
  if (!isWindow()) setParent(&mainWindow, Qt::Window);
  SizeAsWindow();
  if (!RestorePlace(*this)) PlaceBeside(*this, preferred_, mainWindow);
}

void ViewWindow::closeEvent(QCloseEvent* event) {
  if (Bound()) {
    // A docked view's place is the main window's layout, not its own.
    if (isWindow()) RememberPlace(*this);
    Detach();
    Simulation* sim = sim_;
    sim_ = nullptr;
    sim->CloseView(kind_);
    emit Closed();
  }
  QMainWindow::closeEvent(event);
}

}  // namespace vandrel
