// The open view objects of one simulation, at most one of each kind, and the
// only owner of them: a window showing one holds a pointer that it gives up
// when it closes the view.
//
// A view object exists from Open to Close. While it exists, ShowStep lets it
// record every step and a save writes its files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "model/neuron.h"
#include "views/view_kind.h"

namespace vandrel {

class NumericalTable;
class LinearChart;
class PhaseMap;
class ModelPicture;

// The owned view objects, one slot per kind in the order of ViewKind (and
// of kViewKinds).
using ViewSlots = std::tuple<std::unique_ptr<NumericalTable>, std::unique_ptr<LinearChart>,
                             std::unique_ptr<PhaseMap>, std::unique_ptr<ModelPicture>>;
static_assert(std::tuple_size_v<ViewSlots> == kViewKinds.size(), "one slot per view kind");

// The class of each kind's view object.
template <ViewKind K>
using ViewClassOf = typename std::tuple_element_t<ViewIndex(K), ViewSlots>::element_type;

class ViewSet {
 public:
  // The views follow `model`, whose picture starts topMargin pixels down;
  // both outlive the set.
  ViewSet(TNeuron& model, std::int32_t topMargin);
  ~ViewSet();
  ViewSet(const ViewSet&) = delete;
  ViewSet& operator=(const ViewSet&) = delete;

  // Whether the kind's view object exists.
  bool IsOpen(ViewKind kind) const;
  // Creates the kind's view object unless it exists; it records from the
  // next step on.
  void Open(ViewKind kind);
  // Destroys the kind's view object, if any.
  void Close(ViewKind kind);
  // The kind's view object; null while it is closed.
  template <ViewKind K>
  ViewClassOf<K>* Get() const {
    return std::get<ViewIndex(K)>(views_).get();
  }

  // Step n has just been simulated: every open view records it, in
  // kViewStepOrder (the phase chart only when the cell fired for the third
  // time or later).
  void ShowStep(std::int32_t n);
  // New, after the model was reset: the linear chart starts again with one
  // empty page, the phase chart with its empty axes (mark style and colour
  // kept), the numerical values show the reset model at once and the neuron
  // model the picture of a fresh simulation, so that every view, and every
  // file a save writes, speaks of the same simulation.
  void Restart();
  // The open views' files into dir (ending with '/'), in kViewKinds order,
  // the linear chart pages only when saveLinearCharts. The first file that
  // cannot be written ends the save with an Error naming it; the files
  // before it stay.
  void SaveToDatabase(const std::string& dir, bool saveLinearCharts) const;

 private:
  TNeuron& model_;
  std::int32_t topMargin_;
  // Slot ViewIndex(kind) holds the kind's view object.
  ViewSlots views_;
};

}  // namespace vandrel
