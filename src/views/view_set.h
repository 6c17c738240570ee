// The open view objects of one simulation, at most one of each kind, and the
// only owner of them: a window showing one holds a pointer that it gives up
// when it closes the view.
//
// A view object exists from Open to Close. While it exists, ShowStep lets it
// record every step and a save writes its files.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "model/neuron.h"
#include "views/view.h"
#include "views/view_kind.h"

namespace vandrel {

class NumericalTable;
class LinearChart;
class PhaseMap;
class ModelPicture;
class SomaPotentialPlot;

class ViewSet {
 public:
  // The views follow `model`, whose picture starts topMargin pixels down;
  // both outlive the set.
  ViewSet(TNeuron& model, std::int32_t topMargin);
  ~ViewSet();
  ViewSet(const ViewSet&) = delete;
  ViewSet& operator=(const ViewSet&) = delete;

  // Whether the kind's view object exists.
  bool IsOpen(ViewKind kind) const { return views_[ViewIndex(kind)] != nullptr; }
  // Creates the kind's view object unless it exists; it records from the
  // next step on.
  void Open(ViewKind kind);
  // Destroys the kind's view object, if any.
  void Close(ViewKind kind) { views_[ViewIndex(kind)].reset(); }
  // Each kind's view object; null while it is closed.
  NumericalTable* Numerical() const;
  LinearChart* Linear() const;
  PhaseMap* Phase() const;
  ModelPicture* Model() const;
  SomaPotentialPlot* Soma() const;

  // Step n has just been simulated: every open view records it, in
  // kViewStepOrder.
  void ShowStep(std::int32_t n);
  // New, after the model was reset: every open view starts again (the linear
  // chart with one empty page, the phase chart with its empty axes, mark
  // style and colour kept, the numerical values and the neuron model showing
  // the reset model at once), so that every view, and every file a save
  // writes, speaks of the same simulation.
  void Restart();
  // The open views' files into dir (ending with '/'), in kViewKinds order,
  // the linear chart pages only when saveLinearCharts (they can run into
  // thousands of files). The first file that cannot be written ends the save
  // with an Error naming it; the files before it stay.
  void SaveToDatabase(const std::string& dir, bool saveLinearCharts) const;

 private:
  TNeuron& model_;
  std::int32_t topMargin_;
  // Slot ViewIndex(kind) holds the kind's view object.
  std::array<std::unique_ptr<View>, kViewKinds.size()> views_;
};

}  // namespace vandrel
