// "Phase diagram": the return map of the inter-spike intervals, with the
// choice of mark colour, shape and filling for marks drawn from then on.
#pragma once

#include "gui/views/view_window.h"

class QAction;

namespace vandrel {

class PhaseMap;
class PictureWidget;

class TphaseViewer : public ViewWindow {
  Q_OBJECT

 public:
  explicit TphaseViewer(Simulation& sim);
  ~TphaseViewer() override;
  void ShowState() override;

  PictureWidget* picture() const { return picture_; }
  PhaseMap* map() const { return map_; }
  QAction* Changecolor1() const { return changecolor1_; }
  QAction* Save1() const { return save1_; }
  QAction* Circle1() const { return circle1_; }
  QAction* Square1() const { return square1_; }
  QAction* Filled1() const { return filled1_; }

 public slots:
  void Changecolor1Click();
  void Circle1Click();
  void Square1Click();
  void Filled1Click();

 private:
  void ShowStyle();

  PhaseMap* map_;
  PictureWidget* picture_;
  QAction* changecolor1_;
  QAction* save1_;
  QAction* circle1_;
  QAction* square1_;
  QAction* filled1_;
};

}  // namespace vandrel
