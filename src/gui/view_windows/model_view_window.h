// "Neuron Model View": the schematic picture of the cell, recoloured after
// every step, scaled to the window, with the keys of its colours beside it:
// the bands of potential (soma and spines) and of LTP value (memory boxes),
// enlarged with the picture.
#pragma once

#include "gui/view_windows/view_window.h"

namespace vandrel {

class ModelPicture;
class PictureWidget;
class ColourKeys;

class ModelViewWindow : public ViewWindow {
  Q_OBJECT

 public:
  ModelViewWindow(Simulation& sim, QWidget* parent);
  void ShowState() override;

 protected:
  // The colour keys follow the picture's scale.
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Detach() override;
  ModelPicture* content_;
  PictureWidget* picture_;
  ColourKeys* keys_;
};

}  // namespace vandrel
