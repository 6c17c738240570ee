#include "gui/views/phase_viewer.h"

#include <QAction>
#include <QColorDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <algorithm>

#include "gui/application.h"
#include "gui/dialogs/view_commands.h"
#include "gui/views/picture_widget.h"
#include "views/phase_map.h"

namespace vandrel {

TphaseViewer::TphaseViewer(Simulation& sim)
    : ViewWindow(sim, ViewKind::Phase), map_(&sim.OpenView<ViewKind::Phase>()) {
  setObjectName(QStringLiteral("phaseViewer"));
  setWindowTitle(QStringLiteral("Phase diagram"));
  picture_ = new PictureWidget(
      QPoint(1, 1), [this]() -> const Picture* { return map_ ? &map_->Image() : nullptr; }, this);
  picture_->setObjectName(QStringLiteral("client"));
  picture_->setFixedSize(710, 710);
  setCentralWidget(picture_);

  QMenuBar* bar = menuBar();
  bar->setNativeMenuBar(false);
  QMenu* diagram = bar->addMenu(QStringLiteral("Diagram"));
  diagram->setObjectName(QStringLiteral("Diagram1"));
  changecolor1_ = diagram->addAction(QStringLiteral("Change color"));
  changecolor1_->setObjectName(QStringLiteral("Changecolor1"));
  save1_ = diagram->addAction(QStringLiteral("Save "));
  save1_->setObjectName(QStringLiteral("Save1"));
  save1_->setEnabled(false);
  QMenu* style = bar->addMenu(QStringLiteral("Style"));
  style->setObjectName(QStringLiteral("Style1"));
  circle1_ = style->addAction(QStringLiteral("Circle"));
  circle1_->setObjectName(QStringLiteral("Circle1"));
  square1_ = style->addAction(QStringLiteral("Square"));
  square1_->setObjectName(QStringLiteral("Square1"));
  filled1_ = style->addAction(QStringLiteral("Filled"));
  filled1_->setObjectName(QStringLiteral("Filled1"));
  for (QAction* a : {circle1_, square1_, filled1_}) a->setCheckable(true);
  connect(changecolor1_, &QAction::triggered, this, &TphaseViewer::Changecolor1Click);
  connect(circle1_, &QAction::triggered, this, &TphaseViewer::Circle1Click);
  connect(square1_, &QAction::triggered, this, &TphaseViewer::Square1Click);
  connect(filled1_, &QAction::triggered, this, &TphaseViewer::Filled1Click);

  adjustSize();
  // At its place, but with the title bar on the screen.
  QPoint at(166, -9);
  if (QScreen* screen = QGuiApplication::primaryScreen())
    at.setY(std::max(at.y(), screen->availableGeometry().top()));
  move(at);
  connect(this, &ViewWindow::Released, this, [this] {
    map_ = nullptr;
    picture_->Detach();
  });
  InstallPhaseViewCommands(*this);
  ShowStyle();
  ShowState();
}

TphaseViewer::~TphaseViewer() { Unbind(); }

void TphaseViewer::ShowState() {
  if (map_) picture_->ShowRevision(map_->Revision());
}

void TphaseViewer::ShowStyle() {
  if (!map_) return;
  circle1_->setChecked(map_->MarkStyle() == MarkShape::Circle);
  square1_->setChecked(map_->MarkStyle() == MarkShape::Square);
  filled1_->setChecked(map_->MarkFilled());
}

void TphaseViewer::Changecolor1Click() {
  Guarded([&] {
    if (!map_) return;
    const TColor c = map_->MarkColor();
    QPointer<TphaseViewer> self(this);
    QPointer<QColorDialog> dialog = new QColorDialog(QColor(c.r, c.g, c.b), this);
    dialog->setObjectName(QStringLiteral("ColorDialog1"));
    const int result = dialog->exec();
    // The dialog runs its own event loop: the window (and the dialog with
    // it) may be gone by now.
    if (!self || !dialog) return;
    const QColor chosen = dialog->selectedColor();
    delete dialog;
    if (result != QDialog::Accepted || !chosen.isValid() || !map_) return;
    map_->SetMarkColor(TColor{static_cast<std::uint8_t>(chosen.red()),
                              static_cast<std::uint8_t>(chosen.green()),
                              static_cast<std::uint8_t>(chosen.blue())});
  });
}

void TphaseViewer::Circle1Click() {
  if (map_) map_->SetMarkStyle(MarkShape::Circle);
  ShowStyle();
}

void TphaseViewer::Square1Click() {
  if (map_) map_->SetMarkStyle(MarkShape::Square);
  ShowStyle();
}

void TphaseViewer::Filled1Click() {
  if (map_) map_->SetMarkFilled(!map_->MarkFilled());
  ShowStyle();
}

}  // namespace vandrel
