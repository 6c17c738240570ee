// Dialogs on small screens: a dialog's contents scroll when the screen is
// too small for them, while its buttons stay in sight below.
#pragma once

#include <QScrollArea>

class QDialog;

namespace vandrel {

// A scrolling area as large as its contents want where there is room (a
// plain QScrollArea asks for far less than its contents), smaller and
// scrolling where there is not.
class FittingScrollArea : public QScrollArea {
 public:
  // Shows contents, without a frame, in parent.
  FittingScrollArea(QWidget* contents, QWidget* parent);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
};

// Sizes a dialog laid out with a FittingScrollArea to its contents, within
// the available area of its screen.
void FitDialogToScreen(QDialog& dialog);

}  // namespace vandrel
