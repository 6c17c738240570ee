/*
 * Keeps one picture widget showing the view object's image: the widget asks for it through a
 * callback, and ShowState passes on the revision.
 */
#include "gui/views/model_viewer.h"

#include "gui/views/picture_widget.h"
#include "views/model_picture.h"

namespace vandrel {

TmodelViewer::TmodelViewer(Simulation& sim, QWidget* parent)
    : ViewWindow(sim, ViewKind::Model, parent), content_(&sim.OpenView<ViewKind::Model>()) {
  setObjectName(QStringLiteral("modelViewer"));
  setWindowTitle(QStringLiteral("Neuron Model View"));
  picture_ = new PictureWidget(
      QPoint(0, 0), [this]() -> const Picture* { return content_ ? &content_->Image() : nullptr; },
      this);
  picture_->setObjectName(QStringLiteral("client"));
  setCentralWidget(picture_);
  resize(208, 419);
  move(540, 86);
  ShowState();
}

void TmodelViewer::Detach() {
  // Cleared first, so the image callback yields null from now on and ShowState does nothing.
  content_ = nullptr;
  picture_->Detach();
}

void TmodelViewer::ShowState() {
  if (content_) picture_->ShowRevision(content_->Revision());
}

}  // namespace vandrel
