/*
 * Keeps one owning slot per view kind, indexed by ViewIndex, and drives the filled ones through
 * the View interface. Open puts the kind's class into its slot, and the typed accessors cast it
 * back. Steps go round in kViewStepOrder, while saves follow kViewKinds; empty slots are skipped
 * in both.
 */
#include "views/view_set.h"

#include <exception>

#include "platform/error.h"
#include "views/linear_chart.h"
#include "views/model_picture.h"
#include "views/numerical_table.h"
#include "views/phase_map.h"
#include "views/soma_potential_plot.h"

namespace vandrel {

ViewSet::ViewSet(TNeuron& model, std::int32_t topMargin) : model_(model), topMargin_(topMargin) {}

ViewSet::~ViewSet() = default;

void ViewSet::Open(ViewKind kind) {
  std::unique_ptr<View>& slot = views_[ViewIndex(kind)];
  // Opening an open view again keeps the object, and with it what it has recorded and the pointers
  // windows hold.
  if (slot) return;
  switch (kind) {
    case ViewKind::Numerical:
      slot = std::make_unique<NumericalTable>(model_);
      return;
    case ViewKind::Linear:
      slot = std::make_unique<LinearChart>(model_, topMargin_);
      return;
    case ViewKind::Phase:
      // Built without the model, which reaches it as an argument of Step.
      slot = std::make_unique<PhaseMap>();
      return;
    case ViewKind::Model:
      slot = std::make_unique<ModelPicture>(model_, topMargin_);
      return;
    case ViewKind::Soma:
      slot = std::make_unique<SomaPotentialPlot>(model_);
      return;
  }
}

// Each slot holds only its own kind's class (Open makes them), so the casts
// are exact.
NumericalTable* ViewSet::Numerical() const {
  // A null slot stays null through the cast, so closed views need no test here.
  return static_cast<NumericalTable*>(views_[ViewIndex(ViewKind::Numerical)].get());
}
LinearChart* ViewSet::Linear() const { return static_cast<LinearChart*>(views_[ViewIndex(ViewKind::Linear)].get()); }
PhaseMap* ViewSet::Phase() const { return static_cast<PhaseMap*>(views_[ViewIndex(ViewKind::Phase)].get()); }
ModelPicture* ViewSet::Model() const { return static_cast<ModelPicture*>(views_[ViewIndex(ViewKind::Model)].get()); }
SomaPotentialPlot* ViewSet::Soma() const {
  return static_cast<SomaPotentialPlot*>(views_[ViewIndex(ViewKind::Soma)].get());
}

void ViewSet::ShowStep(std::int32_t n) {
  for (const ViewKind kind : kViewStepOrder)
    if (View* view = views_[ViewIndex(kind)].get()) view->Step(model_, n);
}

// The objects stay in their slots, so pointers from the accessors remain valid.
void ViewSet::Restart() {
  for (const auto& view : views_)
    if (view) view->Restart();
}

void ViewSet::SaveToDatabase(const std::string& dir, bool saveLinearCharts) const {
  for (const ViewKindInfo& info : kViewKinds) {
    const View* view = views_[ViewIndex(info.Kind)].get();
    if (!view || (info.Kind == ViewKind::Linear && !saveLinearCharts)) continue;
    // A view's own failure that is not an Error (say, an allocation or
    // stream exception) still has to end the save with a message for the
    // user.
    try {
      view->Save(dir);
    } catch (const Error&) {
      // Passed on unchanged, so that the handler below does not wrap a message already meant for
      // the user.
      throw;
    } catch (const std::exception& e) {
      // For the phase chart and dir "out/" the text begins "Cannot write phase.bmp in out/: ".
      throw Error("Cannot write " + std::string(info.Files) + " in " + dir + ": " + e.what());
    }
  }
}

}  // namespace vandrel
