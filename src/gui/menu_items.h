// Building the windows' menus. Menus and items carry the object names the
// windows were designed with; the tests find them by these names.
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>

namespace vandrel {

// Appends a menu titled title (translated: tr("&View")) to the bar.
inline QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& title) {
  QMenu* menu = bar->addMenu(title);
  menu->setObjectName(QString::fromLatin1(name));
  return menu;
}

// Appends an item with the caption (translated) to the menu; enabled, not
// connected.
inline QAction* AddItem(QMenu* menu, const char* name, const QString& caption) {
  QAction* item = menu->addAction(caption);
  item->setObjectName(QString::fromLatin1(name));
  return item;
}

// Gives every menu title of the bar and every item of its menus that has no
// access key one: the first letter of its caption that no other title or
// item beside it uses yet. The captions read as before; only the letter is
// marked (underlined while Alt is held). Call once the menus are complete.
void AddAccessKeys(QMenuBar* bar);

// The caption as shown, without its access key mark ("&File" reads "File").
QString ShownCaption(const QAction& action);

}  // namespace vandrel
