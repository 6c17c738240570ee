#include "gui/text_fit.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <algorithm>

namespace vandrel {

void FitFontToLines(QPlainTextEdit& memo, int minPixelSize) {
  const QStringList lines = memo.toPlainText().split(QLatin1Char('\n'));
  const int margins = memo.frameWidth() * 2 + static_cast<int>(memo.document()->documentMargin()) * 2;
  const int width = memo.width() - margins - 4;  // the cursor's room at a line's end
  const int height = memo.height() - margins;
  QFont font = memo.font();
  int size = QFontInfo(font).pixelSize();
  for (; size > minPixelSize; --size) {
    font.setPixelSize(size);
    const QFontMetrics fm(font);
    int widest = 0;
    for (const QString& line : lines)  // a blank at a line's end may overhang
      widest = std::max(widest, fm.horizontalAdvance(line.trimmed()));
    if (widest <= width && fm.lineSpacing() * static_cast<int>(lines.size()) <= height) break;
  }
  font.setPixelSize(size);
  memo.setFont(font);
}

}  // namespace vandrel
