#include "gui/help_window.h"

#include <QKeySequence>
#include <QBoxLayout>
#include <QPlainTextEdit>
#include <algorithm>
#include <QShortcut>

#include "gui/text_fit.h"
#include "gui/window_places.h"

namespace vandrel {

// Twelve lines; the trailing blanks belong to the text.
const char* const HelpWindow::kText = QT_TRANSLATE_NOOP(
    "vandrel::HelpWindow",
    "To run simulation you must perform following \n"
    "steps:\n"
    "1)  fill out  the 'steps'  field with the desired \n"
    "number of steps (or dismiss this step to leave the \n"
    "default value)\n"
    "2)  open one of view windows by clicking on \n"
    "menu bar; choose 'linear chart' to see history of \n"
    "action potential arrivals and action potential \n"
    "generation by Vandrel\n"
    "3)  click on 'start' button to start simulation; you \n"
    "can also use 'step' button to run simulation \n"
    "manually ");

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("Form4"));
  setWindowTitle(tr("Vandrel help"));
  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName(QStringLiteral("Memo1"));
  memo_->setFrameStyle(QFrame::Box | QFrame::Plain);
  memo_->setReadOnly(true);
  memo_->setPlainText(tr(kText));
  // The twelve lines keep their breaks and the desktop's type: the window
  // is made large enough for them (never smaller than its 259 x 279), and a
  // window made smaller scrolls.
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 18, 38);
  layout->addWidget(memo_);
  const QSize text = SizeForLines(*memo_);
  resize(std::max(259, text.width() + 26), std::max(279, text.height() + 46));
  layout->activate();
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
          &QWidget::close);
  RestorePlace(*this);
}

void HelpWindow::hideEvent(QHideEvent* event) {
  RememberPlace(*this);
  QWidget::hideEvent(event);
}

}  // namespace vandrel
