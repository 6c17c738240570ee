/*
 * Opens the manual at the page for a given widget. ShowFor picks the manual, turns it to the page
 * HelpPageFor names and brings it to the front; the application-wide event filter calls it for F1
 * inside a modal dialog and lets other events pass.
 */
#include "gui/context_help.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "gui/help_pages.h"
#include "gui/manual_window.h"

namespace vandrel {

ContextHelp::ContextHelp(const std::vector<Experiment>& lessons, const QString& problem, QWidget& mainWindow)
    : QObject(&mainWindow), lessons_(lessons), problem_(problem) {
  manual_ = new ManualWindow(lessons_, problem_, true, &mainWindow);
  qApp->installEventFilter(this);
}

ContextHelp::~ContextHelp() { qApp->removeEventFilter(this); }

void ContextHelp::ShowFor(QWidget* focus) {
  ManualWindow* manual = manual_;
  if (QWidget* modal = QApplication::activeModalWidget()) {
    // A second F1 in the same dialog finds the manual made by the first.
    manual = modal->findChild<ManualWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!manual) manual = new ManualWindow(lessons_, problem_, false, modal);
    if (!focus) focus = modal;
  }
  const QString page = HelpPageFor(focus);
  if (!page.isEmpty()) manual->ShowPage(page);
  manual->show();
  manual->raise();
  manual->activateWindow();
}

bool ContextHelp::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
  QWidget* modal = QApplication::activeModalWidget();
  auto* widget = qobject_cast<QWidget*>(watched);
  // The filter also sees the key on objects that are not widgets, such as the native window; those
  // are passed over.
  if (!modal || !widget || !(widget == modal || modal->isAncestorOf(widget))) return false;
  ShowFor(widget);
  return true;
}

}  // namespace vandrel
