#include "gui/view_windows/view_window.h"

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
  SizeToContents(*this);
  if (!RestorePlace(*this) && parentWidget()) PlaceBeside(*this, preferred, *parentWidget());
}

void ViewWindow::closeEvent(QCloseEvent* event) {
  if (Bound()) {
    RememberPlace(*this);
    Detach();
    Simulation* sim = sim_;
    sim_ = nullptr;
    sim->CloseView(kind_);
  }
  QMainWindow::closeEvent(event);
}

}  // namespace vandrel
