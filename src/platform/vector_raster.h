// A VectorPicture rasterised without a window system, for the PNG files
// vandrel-batch writes: lines one pixel wide (dashes 4 on, 3 off), texts in
// the bitmap font, images copied, all at a whole-number scale.
#pragma once

#include "platform/picture.h"
#include "platform/vector_picture.h"

namespace vandrel {

// The picture at `scale` pixels per picture pixel (1 or more).
Picture Rasterize(const VectorPicture& picture, int scale = 1);

}  // namespace vandrel
