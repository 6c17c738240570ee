/*
 * Draws a picture's elements in a fixed order, each kind over the ones before it: background,
 * images, lines, polylines, texts. PaintVectorPicture works in picture pixels and restores the
 * painter's state at the end. VectorPictureImage calls it on a scaled painter, so a larger image
 * is drawn anew at that size, not enlarged from pixels.
 */
#include "gui/vector_painting.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPolygonF>

namespace vandrel {

namespace {

QColor Qt(TColor c) { return QColor(c.r, c.g, c.b); }

}  // namespace

void PaintVectorPicture(QPainter& painter, const VectorPicture& p) {
  painter.save();
  painter.fillRect(QRectF(0, 0, p.Width, p.Height), Qt(p.Background));
  for (const VectorImage& image : p.Images) {
    const Picture& px = image.Pixels;
    // The QImage borrows the pixel rows of px without copying them, so it must not outlive p; here
    // it is dropped after each turn.
    const QImage shown(px.Data(), px.Width(), px.Height(), px.Stride(), QImage::Format_RGB888);
    painter.drawImage(QPointF(image.X, image.Y), shown);
  }
  painter.setRenderHint(QPainter::Antialiasing, true);
  for (const VectorLine& l : p.Lines) {
    QPen pen(Qt(l.Color), 1);
    if (l.Style == LineStyle::Dashed) pen.setDashPattern({4, 3});
    painter.setPen(pen);
    painter.drawLine(QPointF(l.X1, l.Y1), QPointF(l.X2, l.Y2));
  }
  for (const VectorPolyline& pl : p.Polylines) {
    QPolygonF points;
    for (std::size_t i = 0; i < pl.X.size() && i < pl.Y.size(); ++i) points << QPointF(pl.X[i], pl.Y[i]);
    painter.setPen(QPen(Qt(pl.Color), 1));
    painter.drawPolyline(points);
  }
  QFont font = painter.font();
  font.setPixelSize(static_cast<int>(p.FontPixels));
  painter.setFont(font);
  const QFontMetricsF fm(font);
  for (const VectorText& t : p.Texts) {
    const QString text = QString::fromUtf8(t.Text);
    qreal x = t.X;
    // drawText starts at the given x, so a text 40 wide at X 100 begins at 80 when centred and at
    // 60 when anchored at its end.
    if (t.Anchor == TextAnchor::Middle) x -= fm.horizontalAdvance(text) / 2;
    if (t.Anchor == TextAnchor::End) x -= fm.horizontalAdvance(text);
    painter.setPen(Qt(t.Color));
    painter.drawText(QPointF(x, t.Y), text);
  }
  painter.restore();
}

QImage VectorPictureImage(const VectorPicture& picture, qreal scale) {
  QImage image(QSize(qRound(picture.Width * scale), qRound(picture.Height * scale)), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(scale, scale);
  PaintVectorPicture(painter, picture);
  return image;
}

}  // namespace vandrel
