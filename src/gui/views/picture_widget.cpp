/*
 * Paints a picture owned elsewhere, fetching it through a callback at each use. A new revision
 * number schedules the repaint, and a missing picture leaves the white ground.
 */
#include "gui/views/picture_widget.h"

#include <QPaintEvent>
#include <QPainter>

namespace vandrel {

PictureWidget::PictureWidget(QPoint at, std::function<const Picture*()> source, QWidget* parent)
    : QWidget(parent), at_(at), source_(std::move(source)) {
  // Qt then skips erasing the background, so paintEvent must fill the whole exposed area.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureWidget::ShowRevision(std::uint64_t revision) {
  if (revision == revision_) return;
  revision_ = revision;
  const Picture* p = source_ ? source_() : nullptr;
  if (p) update(QRect(at_, QSize(p->Width(), p->Height())));
}

void PictureWidget::Detach() { source_ = nullptr; }

QImage PictureWidget::Shown() const {
  const Picture* p = source_ ? source_() : nullptr;
  // The copy owns its pixels and outlives the source picture.
  return p ? PictureImage(*p).copy() : QImage();
}

void PictureWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), Qt::white);
  const Picture* p = source_ ? source_() : nullptr;
  if (p && p->Width() > 0 && p->Height() > 0) painter.drawImage(at_, PictureImage(*p));
}

}  // namespace vandrel
