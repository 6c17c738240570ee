#include "gui/dialogs/dialog_fit.h"

#include <QDialog>
#include <QScrollBar>

#include "gui/window_places.h"

namespace vandrel {

FittingScrollArea::FittingScrollArea(QWidget* contents, QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setWidget(contents);
}

QSize FittingScrollArea::sizeHint() const {
  const QSize inner = widget() ? widget()->sizeHint() : QSize();
  // Room for a vertical scroll bar, so that scrolling never hides a column.
  return inner + QSize(2 * frameWidth() + verticalScrollBar()->sizeHint().width(), 2 * frameWidth());
}

QSize FittingScrollArea::minimumSizeHint() const {
  // A few lines of the contents, the rest scrolled to.
  const int line = fontMetrics().lineSpacing();
  return QSize(std::min(sizeHint().width(), 20 * line), std::min(sizeHint().height(), 6 * line));
}

void FitDialogToScreen(QDialog& dialog) { SizeToContents(dialog); }

}  // namespace vandrel
