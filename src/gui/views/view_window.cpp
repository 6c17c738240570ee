#include "gui/views/view_window.h"

#include <QCloseEvent>

namespace vandrel {

ViewWindow::ViewWindow(Simulation& sim, Release release, QWidget* parent)
    : QMainWindow(parent, Qt::Window), sim_(&sim), release_(release) {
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
  sim_ = nullptr;
  (sim->*release_)();
  emit Released();
}

}  // namespace vandrel
