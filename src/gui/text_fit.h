// Fitting text into the fixed boxes of the program's windows. The boxes keep
// the sizes the program was laid out with; the fonts of the desktop vary, so
// a box's font is chosen to fit rather than the text being broken or cut.
#pragma once

class QPlainTextEdit;

namespace vandrel {

// Shrinks the memo's font (not below minPixelSize) until every one of its
// lines fits the box's width and, where possible, all lines its height, so
// its own line breaks stay the only ones.
void FitFontToLines(QPlainTextEdit& memo, int minPixelSize = 8);

}  // namespace vandrel
