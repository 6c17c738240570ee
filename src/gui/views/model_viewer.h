// "Neuron Model View": the schematic picture of the cell, recoloured after
// every step.
#pragma once

#include "gui/views/view_window.h"

namespace vandrel {

class ModelPicture;
class PictureWidget;

class TmodelViewer : public ViewWindow {
  Q_OBJECT

 public:
  TmodelViewer(Simulation& sim, QWidget* parent);
  void ShowState() override;

 private:
  void Detach() override;
  ModelPicture* content_;
  PictureWidget* picture_;
};

}  // namespace vandrel
