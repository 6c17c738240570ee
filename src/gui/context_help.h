// F1 anywhere in the program: the manual (ManualWindow) at the page of what
// has the focus (HelpPageFor): a view, docked or a window of its own, a
// dialog, else the main window.
//
// Outside a modal dialog F1 is the main window's Help > Manual item, which
// calls ShowFor with the focus widget; the manual is the program's one
// ManualWindow. While a modal dialog is open, every other window is shut to
// the user and the item's key does not reach it; this object then takes F1
// from the dialog itself and shows its page in a manual of the dialog's own
// (a child of the dialog, so that it can be read and clicked while the
// dialog waits, and gone with it).
#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "archive/experiment.h"

class QWidget;

namespace vandrel {

class ManualWindow;

class ContextHelp : public QObject {
  Q_OBJECT

 public:
  // The manual's lessons are `lessons` (or, with none, `problem` says why);
  // the program's manual is a child window of mainWindow, made hidden now,
  // and the only one whose lessons start their experiments (a dialog's
  // manual cannot: the dialog holds everything else while it is open).
  ContextHelp(const std::vector<Experiment>& lessons, const QString& problem, QWidget& mainWindow);
  ~ContextHelp() override;

  // The program's manual.
  ManualWindow& Manual() const { return *manual_; }
  // Shows the manual (the modal dialog's own while one is open) at the page
  // of `focus`, in front; inside the manual itself the page stays.
  void ShowFor(QWidget* focus);

 protected:
  // F1 in a modal dialog.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<Experiment> lessons_;
  QString problem_;
  ManualWindow* manual_;
};

}  // namespace vandrel
