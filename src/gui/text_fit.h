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
