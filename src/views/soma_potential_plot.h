// The "Soma potential" view: the soma potential in mV against the model time
// in ms, a page of kPageSteps steps at a time as the linear chart pages its
// steps, with the cell's threshold, resting potential and floor drawn at the
// values they have now and labelled with them, and the firings marked. The
// plot is a VectorPicture (axes, ticks, numbers and legend included), which
// the window paints and a save writes as "soma.svg".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/neuron.h"
#include "platform/vector_picture.h"
#include "views/view.h"

namespace vandrel {

class SomaPotentialPlot : public View {
 public:
  // 200 ms of model time a page.
  static constexpr std::int32_t kPageSteps = 400;
  static constexpr const char* kFileName = "soma.svg";

  // The plot follows `model`, which outlives it.
  explicit SomaPotentialPlot(const TNeuron& model) : model_(model) {}

  // Step n has just been simulated: its SomaPot and Fired are recorded. A
  // step beyond the page in view (or before it, as after New) opens the
  // page that holds it.
  void Step(const TNeuron& model, std::int32_t n) override;
  // New: an empty first page.
  void Restart() override;
  // Writes Picture() as dir + kFileName; throws the Error of WriteSvgFile.
  void Save(const std::string& dir) const override;

  // The first step of the page in view (a multiple of kPageSteps).
  std::int32_t PageStart() const { return pageStart_; }
  // The steps of the page recorded so far, first and last; none on an
  // empty page.
  struct StepRange {
    std::int32_t First, Last;
  };
  std::optional<StepRange> Steps() const;
  // The recorded potential of step n of the page (mV), none for a step not
  // recorded.
  std::optional<float> PotentialAt(std::int32_t n) const;
  // The page's steps that fired, in order.
  std::vector<std::int32_t> Firings() const;

  // The page as a plot at the model's current parameters.
  VectorPicture Picture() const;

  // How the plot maps millivolts: the range shown (multiples of 10 mV, with
  // room around floor and threshold) and pixels per mV.
  struct PotentialScale {
    std::int32_t LowMv, HighMv, PixelsPerMv, TickMv;
  };
  static PotentialScale ScaleFor(const TNeuron& model);

 private:
  const TNeuron& model_;
  std::int32_t pageStart_ = 0;
  // Per step of the page from PageStart(): the potential, NaN where no
  // step was recorded, and whether it fired.
  std::vector<float> potential_;
  std::vector<std::uint8_t> fired_;
};

}  // namespace vandrel
