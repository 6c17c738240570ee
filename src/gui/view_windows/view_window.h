// A window that shows one of the simulation's views.
//
// Who owns what: the Simulation owns the view object, from OpenView to
// CloseView; the main window owns this window as its child (a window of its
// own that goes with the main window). A view window is bound to its view
// object from creation until it is closed, and closing is the one way it
// ends: by its own Close item, by the window manager, or by the main window
// closing every window as the program ends. Closing detaches the window
// from the view object and closes the view at once (the run loop stops
// telling it about steps from the next step on), so reopening during a run
// creates a fresh view even while Qt has not yet deleted this window.
//
// The same window is either a window of its own or the contents of a dock
// of the main window (ViewDock); it can go from one to the other at any time
// (PlaceAsWindow, and the dock taking it). Its keys (Ctrl+0, the linear
// chart's paging keys) act only while the focus is in it, so that docked
// beside the others they do not clash, nor take the arrows from a field.
#pragma once

#include <QMainWindow>

#include "app/simulation.h"

namespace vandrel {

class ViewWindow : public QMainWindow {
  Q_OBJECT

 public:
  ~ViewWindow() override;

  // Shows its view object: from creation until it is closed.
  bool Bound() const { return sim_ != nullptr; }
  // The kind of view shown.
  ViewKind Kind() const { return kind_; }
  // Brings the window's contents up to the view object's state; called by
  // the main window at display pace during a run and whenever a run ends or
  // pauses. Schedules a repaint; never paints synchronously.
  virtual void ShowState() = 0;
  // Shows a newly created window, or restores (un-minimises), raises and
  // focuses an existing one.
  void Present();
  // Makes the view a window of its own over mainWindow, sized to its
  // contents within the screen, at its remembered place or else at its
  // preferred one or beside the main window (see PlaceBeside); not shown.
  void PlaceAsWindow(QWidget& mainWindow);

 signals:
  // The window was closed and has let go of its view object.
  void Closed();

 protected:
  // A window of its own over parent. The derived window opens the view
  // object of `kind` (it knows its type) and keeps a pointer to it.
  ViewWindow(Simulation& sim, ViewKind kind, QWidget* parent);
  // Sizes the window to its contents within the screen and puts it at its
  // remembered place, else at `preferred` or beside the main window (see
  // PlaceBeside); the keys of its menus are made the window's own. Called
  // once by the derived window, its contents built.
  void OpenAt(QPoint preferred);
  // The size the window takes as a window of its own before its remembered
  // place applies: its contents' natural size by default.
  virtual void SizeAsWindow();
  // The simulation shown, null once the window is closed.
  Simulation* simulation() const { return sim_; }
  void closeEvent(QCloseEvent* event) override;
  // Runs once, as the window closes and before its view object is destroyed:
  // the window drops every pointer into the view object and must not touch
  // it again.
  virtual void Detach() = 0;

 private:
  Simulation* sim_;
  ViewKind kind_;
  QPoint preferred_;
};

}  // namespace vandrel
