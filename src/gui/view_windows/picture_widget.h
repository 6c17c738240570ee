// A window area that shows one of the views' pictures on a white ground,
// scaled to the largest size that fits the area with the picture's own
// proportions ("fit"), or at its actual size. Whole multiples are drawn
// nearest-neighbour, so every picture pixel stays a sharp square; sizes in
// between are smoothed. At actual size the pixels on the screen are the
// picture's. The window may write labels around the picture (margins kept
// free for them) or over it, through a decoration drawn after the picture:
// the picture itself is never changed. An enlarged picture has its labels
// and their margins enlarged with it, so they stay readable beside it.
//
// The picture is read where it lives (no copy); a repaint is only
// scheduled, so a run may change the picture many times per frame.
#pragma once

#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/picture.h"

class QMenu;
class QPainter;

namespace vandrel {

// The picture's pixels as a read-only Qt image over the same memory.
inline QImage PictureImage(const Picture& p) {
  return QImage(p.Data(), p.Width(), p.Height(), p.Stride(), QImage::Format_RGB888);
}

class PictureWidget : public QWidget {
  Q_OBJECT

 public:
  // source gives the picture to show, or null for none; pictureSize is its
  // size (fixed for the life of the view).
  PictureWidget(QSize pictureSize, std::function<const Picture*()> source, QWidget* parent);

  // Room kept free around the picture for the window's labels.
  void SetLabelMargins(const QMargins& margins);
  // Drawn after the picture: painter, where the picture lies, its scale.
  using Decoration = std::function<void(QPainter&, const QRect&, double)>;
  void SetDecoration(Decoration decoration) { decoration_ = std::move(decoration); }

  // Schedules a repaint when the picture changed since the last one.
  void ShowRevision(std::uint64_t revision);
  void Detach();

  // Actual size (1:1) or fit. Fit is the default; a resize of the window
  // after "actual size" fits again.
  bool ActualSize() const { return actual_; }
  void SetActualSize(bool actual);
  // The next resize is the window's own (sizing itself to the picture at
  // actual size) and keeps actual size.
  void KeepActualSizeThroughNextResize() { keepThroughResize_ = true; }

  // Where the picture is drawn, in widget coordinates, and its scale.
  QRect PictureRect() const;
  double Scale() const;
  // How much the labels are enlarged: with the picture when it is enlarged
  // (at 2x the labels are twice the desktop font, their margins twice as
  // wide), never below the desktop's size.
  double LabelScale() const;
  // font enlarged by LabelScale, for the decoration's labels.
  QFont LabelFont(QFont font) const;
  QPoint PictureOrigin() const { return PictureRect().topLeft(); }
  // The picture pixel under a widget position, none outside the picture.
  std::optional<QPoint> PicturePixelAt(QPoint widgetPos) const;
  // The size the widget needs for the picture at 1:1 with its margins.
  QSize ActualSizeHint() const;

  // The pixels as shown, for tests: a copy of the source picture.
  QImage Shown() const;

  QSize sizeHint() const override { return ActualSizeHint(); }
  QSize minimumSizeHint() const override;

 signals:
  void ActualSizeChanged(bool actual);
  void PointerMoved(std::optional<QPoint> picturePixel);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  // The label margins at the labels' scale.
  QMargins ScaledMargins() const;

  QSize pictureSize_;
  std::function<const Picture*()> source_;
  QMargins margins_;
  Decoration decoration_;
  bool actual_ = false;
  bool keepThroughResize_ = false;
  std::uint64_t revision_ = ~std::uint64_t{0};
};

}  // namespace vandrel

namespace vandrel {

// Appends the checkable items "Actual size" (Ctrl+0: the picture at 1:1,
// the window sized to it) and "Fit window" (the picture as large as the
// window allows; the default, and what a resize returns to) to a window's
// View menu.
void AddPictureSizeItems(QMenu* menu, PictureWidget& picture, QWidget& window);

}  // namespace vandrel
