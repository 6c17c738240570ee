// "Phase diagram": the return map of the inter-spike intervals, scaled to
// the window, with the interval values (steps and ms) at the ticks of both
// axes, their titles, and the interval pair under the mouse pointer in the
// status line; the choice of mark colour, shape and filling for marks drawn
// from then on, and "Save " to write the diagram as a picture.
#pragma once

#include "gui/view_windows/view_window.h"

#include <QPoint>
#include <optional>

class QAction;
class QPainter;

namespace vandrel {

class PhaseMap;
class PictureWidget;

class PhaseDiagramWindow : public ViewWindow {
  Q_OBJECT

 public:
  PhaseDiagramWindow(Simulation& sim, QWidget* parent);
  void ShowState() override;

 public slots:
  void ChooseMarkColour();
  void SavePicture();
  void UseCircleMarks();
  void UseSquareMarks();
  void ToggleFilledMarks();

 private:
  void Detach() override;
  // Builds the menu bar with every item, connected to its slot.
  void CreateActions();
  // Enables the items and sets the check marks of the mark style.
  void UpdateActions();
  // The tick values and axis titles around the picture.
  void DrawAxes(QPainter& painter, const QRect& picture, double scale) const;
  // The interval pair at a picture pixel, in the status line.
  void ShowPointer(std::optional<QPoint> pixel);

  PhaseMap* map_;
  PictureWidget* picture_;
  QAction* changecolor1_;
  QAction* save1_;
  QAction* circle1_;
  QAction* square1_;
  QAction* filled1_;
};

}  // namespace vandrel
