#include "gui/text_fit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QWidget>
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

namespace vandrel {

namespace {

// Placed by hand: a control of ours (named, not one of Qt's own parts) that
// no layout manages.
bool PlacedByHand(const QWidget& w, const QWidget& window) {
  if (w.window() != &window || w.isWindow() || w.objectName().isEmpty() ||
      w.objectName().startsWith(QLatin1String("qt_")))
    return false;
  const QWidget* parent = w.parentWidget();
  return parent && (!parent->layout() || parent->layout()->indexOf(&w) < 0);
}

}  // namespace

double LayoutGrowth(const QWidget& window) {
  double f = 1.0;
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    if (!PlacedByHand(*w, window) || w->width() <= 0 || w->height() <= 0) continue;
    QString text;
    int padding = 0;
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
      // Captions only: the windows name their fixed texts "Label...",
      // "StaticText..." or "...Label"; numbers and paths shown in labels
      // change and are not what the layout is drawn for.
      const QString name = w->objectName();
      if (label->wordWrap() ||
          !(name.startsWith(QLatin1String("Label")) ||
            name.startsWith(QLatin1String("StaticText")) || name.endsWith(QLatin1String("Label"))))
        continue;
      text = label->text();
      padding = label->indent() > 0 ? label->indent() : 0;
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
      text = button->text().remove(QLatin1Char('&'));
      padding = 12;  // the button's frame and margins
    } else if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
      text = box->title();
      padding = 16;
    } else {
      continue;
    }
    if (text.isEmpty()) continue;
    const QFontMetrics fm(w->font());
    f = std::max(f, double(fm.horizontalAdvance(text) + padding) / w->width());
    f = std::max(f, double(fm.height()) / w->height());
  }
  return std::min(f, 4.0);
}

void GrowFixedLayout(QWidget& window) {
  const double f = LayoutGrowth(window);
  window.setProperty("layoutGrowth", f);
  if (f <= 1.0) return;
  auto scaled = [f](const QRect& r) {
    return QRect(int(r.x() * f + 0.5), int(r.y() * f + 0.5), int(r.width() * f + 0.5),
                 int(r.height() * f + 0.5));
  };
  for (QWidget* w : window.findChildren<QWidget*>())
    if (PlacedByHand(*w, window)) w->setGeometry(scaled(w->geometry()));
  const QSize size = (QSizeF(window.size()) * f).toSize();
  if (window.minimumSize() == window.maximumSize())
    window.setFixedSize(size);
  else
    window.resize(size);
}

}  // namespace vandrel
