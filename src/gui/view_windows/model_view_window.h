// "Neuron Model View": the schematic picture of the cell, recoloured after
// every step, scaled to the window, with the keys of its colours beside it:
// the bands of potential (soma and spines) and of LTP value (memory boxes),
// enlarged with the picture.
#pragma once

#include <cstdint>

class QScrollArea;

#include "gui/view_windows/view_window.h"
#include "platform/picture.h"
#include "views/model_colour_scale.h"

namespace vandrel {

class ModelPicture;
class PictureWidget;
class ColourKeys;

class ModelViewWindow : public ViewWindow {
  Q_OBJECT

 public:
  ModelViewWindow(Simulation& sim, QWidget* parent);
  void ShowState() override;

  // View > Colour scale: the picture and its keys in the classic colours
  // (the default, and always what a save writes) or in cividis; the choice
  // is remembered for every later model view.
  ModelColourScale ColourScale() const { return colourScale_; }
  void SetColourScale(ModelColourScale scale);

 protected:
  // The colour keys follow the picture's scale.
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Detach() override;
  // The picture the widget shows: the view's own, or its repainting in the
  // chosen scale.
  const Picture* Shown() const;
  ModelPicture* content_;
  const TNeuron* model_;
  PictureWidget* picture_;
  ColourKeys* keys_;
  QScrollArea* keysArea_;  // the keys' scrolling area
  ModelColourScale colourScale_ = ModelColourScale::Classic;
  Picture scaled_;
  std::uint64_t scaledRevision_ = 0;  // of the view's picture scaled_ was painted from
  bool scaledValid_ = false;
};

}  // namespace vandrel
