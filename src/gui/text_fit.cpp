#include "gui/text_fit.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <algorithm>

namespace vandrel {

QFont LargestFittingFont(QFont font, int minPixelSize,
                         const std::function<bool(const QFontMetrics&)>& fits) {
  for (int size = QFontInfo(font).pixelSize(); size > minPixelSize; --size) {
    font.setPixelSize(size);
    if (fits(QFontMetrics(font))) return font;
  }
  font.setPixelSize(minPixelSize);
  return font;
}

void FitFontToLines(QPlainTextEdit& memo, int minPixelSize) {
  const QStringList lines = memo.toPlainText().split(QLatin1Char('\n'));
  const int margins = memo.frameWidth() * 2 + static_cast<int>(memo.document()->documentMargin()) * 2;
  const int width = memo.width() - margins - 4;  // the cursor's room at a line's end
  const int height = memo.height() - margins;
  memo.setFont(LargestFittingFont(memo.font(), minPixelSize, [&](const QFontMetrics& fm) {
    int widest = 0;
    for (const QString& line : lines)  // a blank at a line's end may overhang
      widest = std::max(widest, fm.horizontalAdvance(line.trimmed()));
    return widest <= width && fm.lineSpacing() * static_cast<int>(lines.size()) <= height;
  }));
}

}  // namespace vandrel
