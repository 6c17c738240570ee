// Each open view as a picture for a worksheet: its own picture (or table)
// with the numbers, axes and legend its window writes around it, as a
// VectorPicture that is written as PNG and SVG ("Export picture...",
// vandrel-batch --export). The BMP files a save writes stay as they are.
#pragma once

#include <string>

#include "model/neuron.h"
#include "platform/vector_picture.h"
#include "views/view_kind.h"
#include "views/view_set.h"

namespace vandrel {

// The picture of the kind's open view (the linear chart's page in view);
// decimalSeparator for the numbers written with one. The view must be open.
VectorPicture ViewPicture(const ViewSet& views, ViewKind kind, const TNeuron& model, char decimalSeparator);

// Writes the pictures of every open view into dir (ending with '/') as
// <name>.png and <name>.svg, names as --views takes them ("linear.png",
// "soma.svg"); PNGs at `scale` pixels per picture pixel. Returns the files
// written, in kViewKinds order. Throws Error naming the first file that
// cannot be written.
std::vector<std::string> ExportViewPictures(const ViewSet& views, const TNeuron& model, char decimalSeparator,
                                            const std::string& dir, int scale = 2);

}  // namespace vandrel
