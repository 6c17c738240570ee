// "Neuron Model View": the schematic picture of the cell, recoloured after
// every step, scaled to the window, with the keys of its colours beside it:
// the bands of potential (soma and spines) and of LTP value (memory boxes).
#pragma once

#include "gui/views/view_window.h"

namespace vandrel {

class ModelPicture;
class PictureWidget;
class ColourKeys;

class TmodelViewer : public ViewWindow {
  Q_OBJECT

 public:
  TmodelViewer(Simulation& sim, QWidget* parent);
  void ShowState() override;

 private:
  void Detach() override;
  ModelPicture* content_;
  PictureWidget* picture_;
  ColourKeys* keys_;
};

}  // namespace vandrel
