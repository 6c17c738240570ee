/*
 * Ties a simulation view to its window: closing or destroying the window releases the view,
 * whichever comes first, and the later call does nothing.
 */
#include "gui/views/view_window.h"

#include <QCloseEvent>

namespace vandrel {

ViewWindow::ViewWindow(Simulation& sim, ViewKind kind)
    : QMainWindow(nullptr), sim_(&sim), kind_(kind) {
  setAttribute(Qt::WA_DeleteOnClose);
}

ViewWindow::~ViewWindow() { Unbind(); }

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

void ViewWindow::closeEvent(QCloseEvent* event) {
  Unbind();
  QMainWindow::closeEvent(event);
}

void ViewWindow::Unbind() {
  if (!sim_) return;
  Simulation* sim = sim_;
  // Cleared before the calls below, so a nested Unbind returns at once.
  sim_ = nullptr;
  sim->CloseView(kind_);
  emit Released();
}

}  // namespace vandrel
