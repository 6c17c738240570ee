// Painting a VectorPicture (views/ and platform/ make them without Qt) with
// Qt: on a window, into an image for "Export picture..." and on a printer's
// page, all from the same elements, texts in the desktop's font.
#pragma once

#include <QImage>
#include <QPainter>

#include "platform/vector_picture.h"

namespace vandrel {

// Paints the picture at 1:1 picture pixels in the painter's coordinates
// (scale the painter to paint it larger).
void PaintVectorPicture(QPainter& painter, const VectorPicture& picture);

// The picture painted on a white image of `scale` device pixels per picture
// pixel.
QImage VectorPictureImage(const VectorPicture& picture, qreal scale);

}  // namespace vandrel
