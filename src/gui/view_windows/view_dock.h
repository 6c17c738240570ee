// A dock of the main window that holds one view window: titled as the view,
// movable, and torn off as a window of its own and docked again as Qt's
// docks are. Closing the dock closes its view, and a view that closes
// itself (its own Close item) takes its dock with it, so a dock is never
// left empty.
#pragma once

#include <QDockWidget>

namespace vandrel {

class ViewWindow;

class ViewDock : public QDockWidget {
  Q_OBJECT

 public:
  // Takes view as its contents; named after it ("linearViewer" ->
  // "linearViewerDock"), the name under which the main window's saved layout
  // knows the dock.
  ViewDock(ViewWindow& view, QWidget* mainWindow);

  // The view shown, null once it has closed.
  ViewWindow* View() const;
  // Gives the view back, as a window of its own over the main window (not
  // shown nor placed: see ViewWindow::PlaceAsWindow), and goes.
  ViewWindow* Release();

  // The dock's object name for a view window's object name.
  static QString NameFor(const QString& viewName) { return viewName + QStringLiteral("Dock"); }

 protected:
  void closeEvent(QCloseEvent* event) override;
};

}  // namespace vandrel
