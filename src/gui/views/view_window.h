// A window that shows one of the simulation's views.
//
// The window is bound to its view object in the Simulation from creation
// until it is closed. Closing releases the view object at once (the run loop
// stops telling it about steps from the next step on), so reopening during
// a run creates a fresh view even while Qt has not yet deleted this window.
#pragma once

#include <QMainWindow>

#include "app/simulation.h"

namespace vandrel {

class ViewWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Bound to the simulation's view object of `kind` (the derived window opens
  // it); closing the window closes that view.
  ViewWindow(Simulation& sim, ViewKind kind);
  ~ViewWindow() override;

  bool Bound() const { return sim_ != nullptr; }
  // Brings the window's contents up to the view object's state; called by
  // the main window at display pace during a run and whenever a run ends or
  // pauses. Schedules a repaint; never paints synchronously.
  virtual void ShowState() = 0;
  // Shows a newly created window, or restores (un-minimises), raises and
  // focuses an existing one.
  void Present();

 signals:
  // The view object is gone: the window is closing and no longer shows it.
  void Released();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Releases the view object; after this the window must not touch it.
  void Unbind();
  Simulation* sim_;

 private:
  ViewKind kind_;
};

}  // namespace vandrel
