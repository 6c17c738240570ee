/*
 * Ties the lifetimes of a dock and the view window inside it: closing either one closes the other,
 * while Release cuts that tie and hands the view out alive.
 */
#include "gui/view_windows/view_dock.h"

#include <QCloseEvent>

#include "gui/view_windows/view_window.h"

namespace vandrel {

ViewDock::ViewDock(ViewWindow& view, QWidget* mainWindow) : QDockWidget(mainWindow) {
  setObjectName(NameFor(view.objectName()));
  setWindowTitle(view.windowTitle());
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
              QDockWidget::DockWidgetFloatable);
  setAttribute(Qt::WA_DeleteOnClose);
  setWidget(&view);
  // The view's own Close item, or the window system closing it.
  connect(&view, &ViewWindow::Closed, this, [this] {
    if (isVisible()) close();
    else deleteLater();
  });
}

ViewWindow* ViewDock::View() const {
  auto* view = qobject_cast<ViewWindow*>(widget());
  // A closed view is no longer bound though it may still be the widget, so closeEvent does not
  // close it a second time.
  return view && view->Bound() ? view : nullptr;
}

ViewWindow* ViewDock::Release() {
  ViewWindow* view = View();
  if (view) {
    disconnect(view, nullptr, this, nullptr);
    setWidget(nullptr);
    // The view gets a new parent before the dock is deleted, since a widget destroys its children.
    view->setParent(parentWidget(), Qt::Window);
  }
  hide();
  deleteLater();
  return view;
}

void ViewDock::closeEvent(QCloseEvent* event) {
  if (ViewWindow* view = View()) {
    // The view may refuse to close; then the dock stays.
    if (!view->close()) {
      event->ignore();
      return;
    }
  }
  QDockWidget::closeEvent(event);
}

}  // namespace vandrel
