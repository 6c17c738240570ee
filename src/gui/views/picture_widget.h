// A window area that shows one of the views' pictures at a fixed place on a
// white ground. The picture is read where it lives (no copy); a repaint is
// only scheduled, so a run may change the picture many times per frame.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "platform/picture.h"

namespace vandrel {

// The picture's pixels as a read-only Qt image over the same memory.
inline QImage PictureImage(const Picture& p) {
  return QImage(p.Data(), p.Width(), p.Height(), p.Stride(), QImage::Format_RGB888);
}

class PictureWidget : public QWidget {
  Q_OBJECT

 public:
  // source gives the picture to show, or null for none.
  PictureWidget(QPoint at, std::function<const Picture*()> source, QWidget* parent);

  // Schedules a repaint when the picture changed since the last one.
  void ShowRevision(std::uint64_t revision);
  void Detach();
  QPoint PictureOrigin() const { return at_; }
  // The pixels as shown, for tests: a copy of the source picture.
  QImage Shown() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPoint at_;
  std::function<const Picture*()> source_;
  std::uint64_t revision_ = ~std::uint64_t{0};
};

}  // namespace vandrel
