/*
 * Measures text in the widgets' own fonts, either to choose a type size that suits a box or to
 * size a memo's box to its text; FitHeightToLines takes its height from SizeForLines and adds room
 * for the scroll bar.
 */
#include "gui/text_fit.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <algorithm>

namespace vandrel {

int SmallestReadablePixelSize() {
  // Never above the program's own type (a desktop may report a "smallest"
  // font larger than its general one).
  return std::min(
      QFontInfo(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont)).pixelSize(),
      QFontInfo(QApplication::font()).pixelSize());
}

QFont LargestFittingFont(QFont font, int minPixelSize,
                         const std::function<bool(const QFontMetrics&)>& fits) {
  // Tries one pixel size at a time from the font's resolved size downwards: from 12 with a minimum
  // of 9, fits is asked about 12, 11 and 10, and 9 is returned unasked. A font already below the
  // minimum is raised to it.
  for (int size = QFontInfo(font).pixelSize(); size > minPixelSize; --size) {
    font.setPixelSize(size);
    if (fits(QFontMetrics(font))) return font;
  }
  font.setPixelSize(minPixelSize);
  return font;
}

QSize SizeForLines(const QPlainTextEdit& memo) {
  const QFontMetrics fm(memo.font());
  const QStringList lines = memo.toPlainText().split(QLatin1Char('\n'));
  int widest = 0;
  for (const QString& line : lines) widest = std::max(widest, fm.horizontalAdvance(line));
  const int margins =
      memo.frameWidth() * 2 + static_cast<int>(memo.document()->documentMargin()) * 2;
  // The cursor's room at a line's end.
  return QSize(widest + margins + 4, fm.lineSpacing() * int(lines.size()) + margins + 2);
}

void FitHeightToLines(QPlainTextEdit& memo) {
  memo.setLineWrapMode(QPlainTextEdit::NoWrap);
  memo.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  memo.setFixedHeight(SizeForLines(memo).height() +
                      memo.horizontalScrollBar()->sizeHint().height());
}

}  // namespace vandrel
