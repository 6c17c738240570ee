#include "gui/menu_items.h"

#include <QList>
#include <QSet>

namespace vandrel {

namespace {

// The letter a caption marks with '&' (not "&&", a literal ampersand).
QChar MarkedKey(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != QLatin1Char('&')) continue;
    if (caption[i + 1] != QLatin1Char('&')) return caption[i + 1].toLower();
    ++i;
  }
  return {};
}

// Marks, in each caption without a key, the first letter not yet taken.
void MarkFreeKeys(const QList<QAction*>& actions) {
  QSet<QChar> taken;
  for (const QAction* a : actions)
    if (const QChar key = MarkedKey(a->text()); !key.isNull()) taken.insert(key);
  for (QAction* a : actions) {
    const QString caption = a->text();
    if (a->isSeparator() || caption.isEmpty() || !MarkedKey(caption).isNull()) continue;
    // A word's first letter reads best; any other letter if none is free.
    auto free = [&](qsizetype i) {
      return caption[i].isLetterOrNumber() && !taken.contains(caption[i].toLower());
    };
    qsizetype at = -1;
    for (qsizetype i = 0; i < caption.size() && at < 0; ++i)
      if (free(i) && (i == 0 || caption[i - 1] == QLatin1Char(' '))) at = i;
    for (qsizetype i = 0; i < caption.size() && at < 0; ++i)
      if (free(i)) at = i;
    if (at < 0) continue;
    taken.insert(caption[at].toLower());
    a->setText(caption.left(at) + QLatin1Char('&') + caption.mid(at));
  }
}

// The bar's titles or a menu's items, then the items of every menu below.
void MarkFreeKeysBelow(QWidget& barOrMenu) {
  MarkFreeKeys(barOrMenu.actions());
  for (QAction* a : barOrMenu.actions())
    if (QMenu* menu = a->menu()) MarkFreeKeysBelow(*menu);
}

}  // namespace

void AddAccessKeys(QMenuBar* bar) { MarkFreeKeysBelow(*bar); }

QString ShownCaption(const QAction& action) {
  QString shown;
  const QString caption = action.text();
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

}  // namespace vandrel
