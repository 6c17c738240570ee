#include "views/view_set.h"

#include <exception>
#include <utility>

#include "platform/error.h"
#include "views/linear_chart.h"
#include "views/model_picture.h"
#include "views/numerical_table.h"
#include "views/phase_map.h"

namespace vandrel {

namespace {

// What each kind needs: how it is made, how it follows a step, whether a
// save includes it and what New does to it.
struct Defaults {
  static bool Saved(bool /*saveLinearCharts*/) { return true; }
  template <class View>
  static void Restart(View&) {}
};

template <ViewKind K>
struct Behaviour;

template <>
struct Behaviour<ViewKind::Numerical> : Defaults {
  static auto Make(TNeuron& model, std::int32_t) { return std::make_unique<NumericalTable>(model); }
  static void ShowStep(NumericalTable& view, const TNeuron&, std::int32_t n) { view.ShowStep(n); }
  // The values as New left them, at once.
  static void Restart(NumericalTable& view) { view.ShowStep(0); }
};

template <>
struct Behaviour<ViewKind::Linear> : Defaults {
  static auto Make(TNeuron& model, std::int32_t topMargin) {
    return std::make_unique<LinearChart>(model, topMargin);
  }
  static void ShowStep(LinearChart& view, const TNeuron&, std::int32_t n) { view.ShowStep(n); }
  // The pages can run into thousands of files: saved only when asked for.
  static bool Saved(bool saveLinearCharts) { return saveLinearCharts; }
  static void Restart(LinearChart& view) { view.ResetChart(); }
};

template <>
struct Behaviour<ViewKind::Phase> : Defaults {
  static auto Make(TNeuron&, std::int32_t) { return std::make_unique<PhaseMap>(); }
  // A mark needs two intervals, so three firings.
  static void ShowStep(PhaseMap& view, const TNeuron& model, std::int32_t) {
    if (model.Fired == 1 && model.SpikeTimes.size() > 2)
      view.ShowStep(model.LastISI, model.PrevISI);
  }
  // The marks belong to the run before.
  static void Restart(PhaseMap& view) { view.Clear(); }
};

template <>
struct Behaviour<ViewKind::Model> : Defaults {
  static auto Make(TNeuron& model, std::int32_t topMargin) {
    return std::make_unique<ModelPicture>(model, topMargin);
  }
  static void ShowStep(ModelPicture& view, const TNeuron&, std::int32_t n) { view.ShowStep(n); }
  static void Restart(ModelPicture& view) { view.Restart(); }
};

// Calls f with the kind as a compile-time constant.
template <class F, std::size_t... I>
void Dispatch(ViewKind kind, F&& f, std::index_sequence<I...>) {
  constexpr auto kinds = std::array{static_cast<ViewKind>(I)...};
  ((ViewIndex(kind) == I ? f(std::integral_constant<ViewKind, kinds[I]>{}) : void()), ...);
}
template <class F>
void Dispatch(ViewKind kind, F&& f) {
  Dispatch(kind, f, std::make_index_sequence<kViewKinds.size()>{});
}

// Calls f with every kind of `order` as a compile-time constant, in that order.
template <const auto& order, class F, std::size_t... I>
void ForEach(F&& f, std::index_sequence<I...>) {
  (f(std::integral_constant<ViewKind, order[I]>{}), ...);
}
template <const auto& order, class F>
void ForEach(F&& f) {
  ForEach<order>(f, std::make_index_sequence<order.size()>{});
}

constexpr auto kTableOrder = [] {
  std::array<ViewKind, kViewKinds.size()> order{};
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = kViewKinds[i].Kind;
  return order;
}();

// A view's own failure that is not an Error (say, an allocation or stream
// exception) still has to end the save with a message for the user.
template <class F>
void SaveView(std::string_view files, const std::string& dir, F&& save) {
  try {
    save();
  } catch (const Error&) {
    throw;
  } catch (const std::exception& e) {
    throw Error("Cannot write " + std::string(files) + " in " + dir + ": " + e.what());
  }
}

}  // namespace

ViewSet::ViewSet(TNeuron& model, std::int32_t topMargin) : model_(model), topMargin_(topMargin) {}

ViewSet::~ViewSet() = default;

bool ViewSet::IsOpen(ViewKind kind) const {
  bool open = false;
  Dispatch(kind, [&](auto k) { open = Get<decltype(k)::value>() != nullptr; });
  return open;
}

void ViewSet::Open(ViewKind kind) {
  Dispatch(kind, [&](auto k) {
    constexpr ViewKind K = decltype(k)::value;
    auto& slot = std::get<ViewIndex(K)>(views_);
    if (!slot) slot = Behaviour<K>::Make(model_, topMargin_);
  });
}

void ViewSet::Close(ViewKind kind) {
  Dispatch(kind, [&](auto k) { std::get<ViewIndex(decltype(k)::value)>(views_).reset(); });
}

void ViewSet::ShowStep(std::int32_t n) {
  ForEach<kViewStepOrder>([&](auto k) {
    constexpr ViewKind K = decltype(k)::value;
    if (auto* view = Get<K>()) Behaviour<K>::ShowStep(*view, model_, n);
  });
}

void ViewSet::Restart() {
  ForEach<kTableOrder>([&](auto k) {
    constexpr ViewKind K = decltype(k)::value;
    if (auto* view = Get<K>()) Behaviour<K>::Restart(*view);
  });
}

void ViewSet::SaveToDatabase(const std::string& dir, bool saveLinearCharts) const {
  ForEach<kTableOrder>([&](auto k) {
    constexpr ViewKind K = decltype(k)::value;
    const auto* view = Get<K>();
    if (view && Behaviour<K>::Saved(saveLinearCharts))
      SaveView(ViewKindInfoOf(K).Files, dir, [&] { view->SaveToDatabase(dir); });
  });
}

}  // namespace vandrel
