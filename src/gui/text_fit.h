// Fitting the program's fixed texts and the desktop's fonts together. The
// texts keep their own line breaks and the desktop's font; where a text
// does not fit, its box grows or scrolls, and where a font is fitted to a
// box, it never goes below the desktop's smallest readable size.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QSize>
#include <functional>

class QPlainTextEdit;
class QWidget;

namespace vandrel {

// The desktop's smallest readable type, in pixels: no text is made smaller.
int SmallestReadablePixelSize();

// The font at its largest pixel size, from its own down to minPixelSize,
// with which fits holds (minPixelSize if none).
QFont LargestFittingFont(QFont font, int minPixelSize,
                         const std::function<bool(const QFontMetrics&)>& fits);

// The size of the box that shows every line of the memo's text unbroken,
// at its font, with its frame and margins.
QSize SizeForLines(const QPlainTextEdit& memo);

// Sets the memo to keep its own line breaks (no wrapping; a scroll bar
// when the box is narrower than a line) and to be as high as all its lines
// and that scroll bar need.
void FitHeightToLines(QPlainTextEdit& memo);

}  // namespace vandrel

namespace vandrel {

// How much a window laid out in fixed positions must grow for its texts at
// their fonts: the largest ratio of a caption's width (or a line's height)
// to its control's, at least 1 (the layout as drawn), at most 4.
double LayoutGrowth(const QWidget& window);

// Grows a window laid out in fixed positions with its type: every named
// control placed by hand (not by a layout) and the window's fixed or
// initial size are scaled by LayoutGrowth, so the desktop's font fits
// instead of being clipped or shrunk. The factor used is kept as the
// window's property "layoutGrowth".
void GrowFixedLayout(QWidget& window);

}  // namespace vandrel
