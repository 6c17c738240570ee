// "Phase diagram": the return map of the inter-spike intervals, with the
// choice of mark colour, shape and filling for marks drawn from then on, and
// "Save " to write the diagram as a picture.
#pragma once

#include "gui/views/view_window.h"

class QAction;

namespace vandrel {

class PhaseMap;
class PictureWidget;

class TphaseViewer : public ViewWindow {
  Q_OBJECT

 public:
  TphaseViewer(Simulation& sim, QWidget* parent);
  void ShowState() override;

 public slots:
  void Changecolor1Click();
  void Save1Click();
  void Circle1Click();
  void Square1Click();
  void Filled1Click();

 private:
  void Detach() override;
  // Builds the menu bar with every item, connected to its slot.
  void CreateActions();
  // Enables the items and sets the check marks of the mark style.
  void UpdateActions();

  PhaseMap* map_;
  PictureWidget* picture_;
  QAction* changecolor1_;
  QAction* save1_;
  QAction* circle1_;
  QAction* square1_;
  QAction* filled1_;
};

}  // namespace vandrel
