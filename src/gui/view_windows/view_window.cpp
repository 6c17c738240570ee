#include "gui/view_windows/view_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>

#include "gui/help_pages.h"
#include "gui/menu_items.h"
#include "gui/picture_commands.h"
#include "gui/window_places.h"
#include "views/view_pictures.h"

namespace vandrel {

ViewWindow::ViewWindow(Simulation& sim, ViewKind kind, QWidget* parent)
    : QMainWindow(parent, Qt::Window), sim_(&sim), kind_(kind) {
  setAttribute(Qt::WA_DeleteOnClose);
  // Help > What's This? on any part of the view that has no text of its own.
  setWhatsThis(ViewWhatsThis(kind));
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
  // Every view can go on a worksheet, whatever its own menus.
  // The File menu, else the first menu; without a menu bar, the context menu.
  QMenu* menu = nullptr;
  if (menuWidget()) {
    menu = menuBar()->findChild<QMenu*>(QStringLiteral("File1"));
    if (!menu && !menuBar()->actions().isEmpty()) menu = menuBar()->actions().first()->menu();
  }
  AddPictureCommands(menu, *this, [this] {
    // The items go with the window; a closed window is never asked.
    if (!sim_) return VectorPicture{};
    return ViewPicture(sim_->Views(), kind_, sim_->TheNeuron, sim_->DecimalSeparator);
  });
  if (menu) AddAccessKeys(menuBar());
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
