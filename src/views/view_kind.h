// The five views, registered once: every place that deals with "each view"
// (a step, a save, vandrel-batch's --views, the View menu) goes through this
// table instead of naming the views itself.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vandrel {

enum class ViewKind : std::uint8_t { Numerical, Linear, Phase, Model, Soma };

struct ViewKindInfo {
  ViewKind Kind;
  std::string_view Name;     // vandrel-batch's name for it (--views)
  std::string_view Title;    // the user's name for it, as the View menu lists it
  std::string_view Files;    // what a save writes for it, as messages name it
};

// In the order of the View menu, which is also the order of a save's files.
inline constexpr std::array<ViewKindInfo, 5> kViewKinds{{
    {ViewKind::Numerical, "numerical", "Numerical values", "numerical.txt"},
    {ViewKind::Linear, "linear", "Linear chart", "the linear chart pages"},
    {ViewKind::Phase, "phase", "Phase chart", "phase.bmp"},
    {ViewKind::Model, "model", "Neuron model", "neuron.bmp"},
    {ViewKind::Soma, "soma", "Soma potential", "soma.svg"},
}};

// The order in which a step reaches the open views.
inline constexpr std::array<ViewKind, 5> kViewStepOrder{ViewKind::Numerical, ViewKind::Linear,
                                                        ViewKind::Model, ViewKind::Phase, ViewKind::Soma};

// The kind's place in kViewKinds.
constexpr std::size_t ViewIndex(ViewKind kind) { return static_cast<std::size_t>(kind); }

// The kind's entry in kViewKinds.
constexpr const ViewKindInfo& ViewKindInfoOf(ViewKind kind) { return kViewKinds[ViewIndex(kind)]; }

static_assert(
    [] {
      for (std::size_t i = 0; i < kViewKinds.size(); ++i)
        if (ViewIndex(kViewKinds[i].Kind) != i) return false;
      return true;
    }(),
    "kViewKinds lists the kinds in the order of the enumeration");

// The kind that vandrel-batch calls `name`; none for any other text.
constexpr std::optional<ViewKind> ViewKindNamed(std::string_view name) {
  for (const ViewKindInfo& info : kViewKinds)
    if (info.Name == name) return info.Kind;
  return std::nullopt;
}

}  // namespace vandrel
