#include "gui/view_windows/picture_widget.h"

#include <QCoreApplication>
#include <QActionGroup>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "gui/window_places.h"

namespace vandrel {

namespace {

// The smallest scale the window may be shrunk to: small enough for every
// view to have its tile of the classroom layout on a 1920 x 1080 screen at a
// scale factor of 2 (960 x 540), large enough to see the curves.
constexpr double kSmallestScale = 0.15;

}  // namespace

PictureWidget::PictureWidget(QSize pictureSize, std::function<const Picture*()> source,
                             QWidget* parent)
    : QWidget(parent), pictureSize_(pictureSize), source_(std::move(source)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setMouseTracking(true);
}

void PictureWidget::SetLabelMargins(const QMargins& margins) {
  margins_ = margins;
  updateGeometry();
  update();
}

void PictureWidget::ShowRevision(std::uint64_t revision) {
  if (revision == revision_) return;
  revision_ = revision;
  update(PictureRect());
}

void PictureWidget::Detach() { source_ = nullptr; }

void PictureWidget::SetActualSize(bool actual) {
  if (actual == actual_) return;
  actual_ = actual;
  update();
  emit ActualSizeChanged(actual_);
}

double PictureWidget::Scale() const {
  if (actual_) return 1.0;
  const QRect room = rect().marginsRemoved(margins_);
  if (room.width() <= 0 || room.height() <= 0) return kSmallestScale;
  const double small = std::min(double(room.width()) / pictureSize_.width(),
                                double(room.height()) / pictureSize_.height());
  if (small <= 1.0) return small;
  // Enlarged, the labels grow with the picture: picture and margins
  // together fill the widget.
  const QSize whole = ActualSizeHint();
  return std::max(1.0, std::min(double(width()) / whole.width(), double(height()) / whole.height()));
}

double PictureWidget::LabelScale() const { return std::max(1.0, Scale()); }

QFont PictureWidget::LabelFont(QFont font) const {
  const double scale = LabelScale();
  if (scale > 1.0) font.setPointSizeF(QFontInfo(font).pointSizeF() * scale);
  return font;
}

QMargins PictureWidget::ScaledMargins() const {
  const double f = LabelScale();
  auto grow = [f](int m) { return int(std::floor(m * f + 1e-9)); };
  return QMargins(grow(margins_.left()), grow(margins_.top()), grow(margins_.right()),
                  grow(margins_.bottom()));
}

QRect PictureWidget::PictureRect() const {
  const double scale = Scale();
  // Whole pixels: at a whole multiple every picture pixel is a square.
  const QSize size(int(std::floor(pictureSize_.width() * scale + 1e-9)),
                   int(std::floor(pictureSize_.height() * scale + 1e-9)));
  const QRect room = rect().marginsRemoved(ScaledMargins());
  // Centred in the room; at actual size in a small window, from its corner.
  const int x = room.left() + std::max(0, (room.width() - size.width()) / 2);
  const int y = room.top() + std::max(0, (room.height() - size.height()) / 2);
  return QRect(QPoint(x, y), size);
}

std::optional<QPoint> PictureWidget::PicturePixelAt(QPoint widgetPos) const {
  const QRect r = PictureRect();
  if (!r.contains(widgetPos) || r.isEmpty()) return std::nullopt;
  const int x = (widgetPos.x() - r.left()) * pictureSize_.width() / r.width();
  const int y = (widgetPos.y() - r.top()) * pictureSize_.height() / r.height();
  return QPoint(std::min(x, pictureSize_.width() - 1), std::min(y, pictureSize_.height() - 1));
}

QSize PictureWidget::ActualSizeHint() const {
  return pictureSize_ +
         QSize(margins_.left() + margins_.right(), margins_.top() + margins_.bottom());
}

QSize PictureWidget::minimumSizeHint() const {
  return (QSizeF(pictureSize_) * kSmallestScale).toSize() +
         QSize(margins_.left() + margins_.right(), margins_.top() + margins_.bottom());
}

QImage PictureWidget::Shown() const {
  const Picture* p = source_ ? source_() : nullptr;
  return p ? PictureImage(*p).copy() : QImage();
}

void PictureWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), Qt::white);
  const QRect target = PictureRect();
  const Picture* p = source_ ? source_() : nullptr;
  if (p && p->Width() > 0 && p->Height() > 0) {
    const double scale = Scale();
    const bool whole = std::abs(scale - std::round(scale)) < 1e-9;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !whole);
    if (whole && scale == 1.0) {
      painter.drawImage(target.topLeft(), PictureImage(*p));
    } else {
      // Qt scales 32-bit pixels along its fast path, 24-bit ones through a
      // generic one: converting the picture once first is much cheaper.
      painter.drawImage(target, PictureImage(*p).convertToFormat(QImage::Format_RGB32));
    }
  }
  if (decoration_) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    decoration_(painter, target, Scale());
  }
}

void PictureWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A window resized by the user fits its picture again.
  if (keepThroughResize_)
    keepThroughResize_ = false;
  else if (actual_)
    SetActualSize(false);
}

void PictureWidget::mouseMoveEvent(QMouseEvent* event) {
  emit PointerMoved(PicturePixelAt(event->position().toPoint()));
  QWidget::mouseMoveEvent(event);
}

void PictureWidget::leaveEvent(QEvent* event) {
  emit PointerMoved(std::nullopt);
  QWidget::leaveEvent(event);
}

}  // namespace vandrel

namespace vandrel {

void AddPictureSizeItems(QMenu* menu, PictureWidget& picture, QWidget& window) {
  auto* group = new QActionGroup(menu);
  QAction* actual = menu->addAction(QCoreApplication::translate("vandrel::PictureWidget", "Actual size"));
  actual->setObjectName(QStringLiteral("actualSize"));
  actual->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  QAction* fit = menu->addAction(QCoreApplication::translate("vandrel::PictureWidget", "Fit window"));
  fit->setObjectName(QStringLiteral("fitWindow"));
  for (QAction* a : {actual, fit}) {
    a->setCheckable(true);
    group->addAction(a);
  }
  fit->setChecked(!picture.ActualSize());
  actual->setChecked(picture.ActualSize());
  QObject::connect(actual, &QAction::triggered, &picture, [&picture, &window] {
    if (window.isMaximized() || window.isFullScreen()) window.showNormal();
    picture.SetActualSize(true);
    // The window as large as the picture at 1:1 needs; the picture keeps
    // its actual size until the window is resized.
    picture.KeepActualSizeThroughNextResize();
    SizeToContents(window);
  });
  QObject::connect(fit, &QAction::triggered, &picture,
                   [&picture] { picture.SetActualSize(false); });
  QObject::connect(&picture, &PictureWidget::ActualSizeChanged, menu, [actual, fit](bool isActual) {
    actual->setChecked(isActual);
    fit->setChecked(!isActual);
  });
}

}  // namespace vandrel
