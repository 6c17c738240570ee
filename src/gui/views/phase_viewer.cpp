/*
 * Shows the simulation's phase map in a picture widget and turns menu clicks into changes of its
 * marks. The map holds the mark settings and the image; the window keeps only a pointer, which
 * Detach clears, so the slots test it before use. A style click goes to the map first, and
 * UpdateActions then copies the map's state back to the menu.
 */
#include "gui/views/phase_viewer.h"

#include <QAction>
#include <QColorDialog>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <algorithm>

#include "gui/application.h"
#include "gui/menu_items.h"
#include "gui/dialogs/error_box.h"
#include "gui/dialogs/picture_file_dialog.h"
#include "gui/views/picture_widget.h"
#include "views/phase_map.h"

namespace vandrel {

TphaseViewer::TphaseViewer(Simulation& sim, QWidget* parent)
    : ViewWindow(sim, ViewKind::Phase, parent), map_(&sim.OpenView<ViewKind::Phase>()) {
  setObjectName(QStringLiteral("phaseViewer"));
  setWindowTitle(QStringLiteral("Phase diagram"));
  // The callback reads map_ at each call, so once Detach has cleared it the widget gets null
  // instead of an old address.
  picture_ = new PictureWidget(
      QPoint(1, 1), [this]() -> const Picture* { return map_ ? &map_->Image() : nullptr; }, this);
  picture_->setObjectName(QStringLiteral("client"));
  picture_->setFixedSize(710, 710);
  setCentralWidget(picture_);

  CreateActions();

  adjustSize();
  // At its place, but with the title bar on the screen.
  QPoint at(166, -9);
  // With an available area starting at y = 0 the window moves to y = 0, and below a 25-pixel panel
  // to y = 25; x stays 166.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    at.setY(std::max(at.y(), screen->availableGeometry().top()));
  move(at);
  ShowState();
}

// map_ must be null before UpdateActions runs, which then disables saving and leaves the check
// marks as they were.
void TphaseViewer::Detach() {
  map_ = nullptr;
  picture_->Detach();
  UpdateActions();
}

void TphaseViewer::CreateActions() {
  QMenuBar* bar = menuBar();
  bar->setNativeMenuBar(false);

  QMenu* diagram = AddMenu(bar, "Diagram1", "Diagram");
  changecolor1_ = AddItem(diagram, "Changecolor1", "Change color");
  connect(changecolor1_, &QAction::triggered, this, &TphaseViewer::Changecolor1Click);
  save1_ = AddItem(diagram, "Save1", "Save ");
  connect(save1_, &QAction::triggered, this, &TphaseViewer::Save1Click);
  QMenu* style = AddMenu(bar, "Style1", "Style");
  circle1_ = AddItem(style, "Circle1", "Circle");
  connect(circle1_, &QAction::triggered, this, &TphaseViewer::Circle1Click);
  square1_ = AddItem(style, "Square1", "Square");
  connect(square1_, &QAction::triggered, this, &TphaseViewer::Square1Click);
  filled1_ = AddItem(style, "Filled1", "Filled");
  connect(filled1_, &QAction::triggered, this, &TphaseViewer::Filled1Click);
  // A click toggles a checkable action before its slot runs, so the slots call UpdateActions to
  // set the marks from the map again.
  for (QAction* a : {circle1_, square1_, filled1_}) a->setCheckable(true);

  AddAccessKeys(bar);
  UpdateActions();
}

void TphaseViewer::UpdateActions() {
  save1_->setEnabled(map_ != nullptr);
  if (!map_) return;
  circle1_->setChecked(map_->MarkStyle() == MarkShape::Circle);
  square1_->setChecked(map_->MarkStyle() == MarkShape::Square);
  filled1_->setChecked(map_->MarkFilled());
}

void TphaseViewer::ShowState() {
  // The widget ignores a revision it has already been given, so calling this often costs little.
  if (map_) picture_->ShowRevision(map_->Revision());
}

void TphaseViewer::Changecolor1Click() {
  Guarded([&] {
    if (!map_) return;
    const TColor c = map_->MarkColor();
    QPointer<TphaseViewer> self(this);
    // The dialog is a child of this window and is deleted with it; the guarded pointers turn null
    // when that happens.
    QPointer<QColorDialog> dialog = new QColorDialog(QColor(c.r, c.g, c.b), this);
    dialog->setObjectName(QStringLiteral("ColorDialog1"));
    const int result = dialog->exec();
    // The dialog runs its own event loop: the window (and the dialog with
    // it) may be gone by now.
    if (!self || !dialog) return;
    const QColor chosen = dialog->selectedColor();
    delete dialog;
    // map_ is tested again because the view may have been detached while the dialog was open.
    if (result != QDialog::Accepted || !chosen.isValid() || !map_) return;
    map_->SetMarkColor(TColor{static_cast<std::uint8_t>(chosen.red()),
                              static_cast<std::uint8_t>(chosen.green()),
                              static_cast<std::uint8_t>(chosen.blue())});
  });
}

// The suffix is added even when the name already has one: "a" is saved as "a.bmp", and "a.bmp" as
// "a.bmp.bmp".
void TphaseViewer::Save1Click() {
  Guarded([&] {
    if (!map_) return;
    // The picture goes to the name with ".bmp" appended.
    const QString name =
        AskPictureSaveName(this, QStringLiteral("Save diagram"), PictureStartDir(*simulation()),
                           [](const QString& chosen) { return QStringList{chosen + ".bmp"}; });
    // The file dialog runs its own event loop: the window may have closed.
    if (name.isEmpty() || !map_) return;
    map_->SaveAs(QFile::encodeName(name).toStdString());
    ShowMessageBox(this, QStringLiteral("Success"), QStringLiteral("Diagram saved."));
  });
}

// Clicking the shape already in use leaves it checked, since UpdateActions undoes the action's own
// toggle.
void TphaseViewer::Circle1Click() {
  if (map_) map_->SetMarkStyle(MarkShape::Circle);
  UpdateActions();
}

void TphaseViewer::Square1Click() {
  if (map_) map_->SetMarkStyle(MarkShape::Square);
  UpdateActions();
}

void TphaseViewer::Filled1Click() {
  // The new value comes from the map, not from the action's check mark, which the click has
  // already flipped.
  if (map_) map_->SetMarkFilled(!map_->MarkFilled());
  UpdateActions();
}

}  // namespace vandrel
