// Fitting text into the fixed boxes of the program's windows. The boxes keep
// the sizes the program was laid out with; the fonts of the desktop vary, so
// a box's font is chosen to fit rather than the text being broken or cut.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <functional>

class QPlainTextEdit;

namespace vandrel {

// The font at its largest pixel size, from its own down to minPixelSize,
// with which fits holds (minPixelSize if none).
QFont LargestFittingFont(QFont font, int minPixelSize,
                         const std::function<bool(const QFontMetrics&)>& fits);

// Shrinks the memo's font (not below minPixelSize) until every one of its
// lines fits the box's width and, where possible, all lines its height, so
// its own line breaks stay the only ones.
void FitFontToLines(QPlainTextEdit& memo, int minPixelSize = 8);

}  // namespace vandrel
