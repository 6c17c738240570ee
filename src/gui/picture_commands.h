// "Export picture..." and "Print..." of every view window: the view's
// picture with its axes, numbers and legend (views/view_pictures.h) as a
// PNG or SVG file for a worksheet, or on paper (Qt's print dialog, which
// also prints to a PDF file). The BMP files of a save stay as they are.
#pragma once

#include <QString>
#include <functional>

#include "platform/vector_picture.h"

class QMenu;
class QPrinter;
class QWidget;

namespace vandrel {

// Adds both items to `menu`, before its "Close1" item if it has one, else at
// its end; without a menu (a window without a menu bar) to the window's
// context menu. `picture` gives the picture as the view is now.
void AddPictureCommands(QMenu* menu, QWidget& window, std::function<VectorPicture()> picture);

// The file to export into, PNG or SVG by the filter chosen (its suffix added
// to a name without one); empty when cancelled.
QString AskPictureFile(QWidget* parent);

// Writes the picture as SVG for a name ending in ".svg" (any case), else as
// PNG at twice its size. Throws Error naming the file when it cannot be
// written.
void ExportPicture(const VectorPicture& picture, const QString& file);

// Paints the picture on the printer's page, as large as fits with its
// proportions kept.
void PrintPicture(QPrinter& printer, const VectorPicture& picture);

}  // namespace vandrel
