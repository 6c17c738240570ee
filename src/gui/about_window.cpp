/*
 * Builds the About window, a read-only text above a Close button, and keeps its place between
 * showings. The constructor translates the text, lays out the widgets and restores the place last;
 * hideEvent remembers the place when the window goes away.
 */
#include "gui/about_window.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "gui/window_places.h"

namespace vandrel {

// QT_TRANSLATE_NOOP only marks the literal for the translation tools; the lookup happens in the
// constructor through tr(). The context string must stay the class's qualified name, or that
// lookup finds nothing.
const char* const AboutWindow::kText = QT_TRANSLATE_NOOP(
    "vandrel::AboutWindow",
    "Vandrel demo\n"
    "\n"
    "The Vandrel cell is a model neuron. It does not cover every detail of the "
    "ionic currents of a real nerve cell, but it covers what is needed to "
    "integrate time-coded spike trains arriving on its 16 inputs.\n"
    "\n"
    "In this demonstration one step is 0,5 ms of real time. Inputs 7, 8 and 9 "
    "are stimulated from step 800 to step 1600, as in the first classical "
    "long-term potentiation experiment of 1973.\n"
    "\n"
    "The \"Mem\" column of the Numerical values window shows the LTP value of "
    "each input, and the \"MVol\" column the time until the trained memory "
    "decays. The Phase chart window shows a two-dimensional Poincar\u00e9 return "
    "map of the outgoing action potentials.\n"
    "\n"
    "This is version %1. Questions, remarks and the latest "
    "version: see the README file of the Vandrel demo project.");

AboutWindow::AboutWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("Form5"));
  setWindowTitle(tr("About"));
  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName(QStringLiteral("Memo1"));
  memo_->setMinimumSize(200, 150);
  memo_->setReadOnly(true);
  // The version replaces %1 after the lookup, so the translation key does not change with each
  // version.
  memo_->setPlainText(tr(kText).arg(QStringLiteral(VANDREL_VERSION)));

  auto* close = new QPushButton(tr("Close"), this);
  close->setObjectName(QStringLiteral("CloseButton"));
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
          &QWidget::close);
  // The text above, the button centred below it; the window grows with
  // the desktop's type.
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 8, 24, 10);
  layout->setSpacing(8);
  layout->addWidget(memo_, 1);
  layout->addLayout(buttons);
  resize(337, 380);
  // Called after resize(), which would otherwise override a restored size.
  RestorePlace(*this);
}

void AboutWindow::hideEvent(QHideEvent* event) {
  // Closing a visible window also hides it, so the button and Escape both come through here.
  RememberPlace(*this);
  QWidget::hideEvent(event);
}

}  // namespace vandrel
