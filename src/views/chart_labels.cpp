/*
 * Builds the texts shown around a chart page from the model and the page's step range, without
 * touching the picture. Row heights repeat the arithmetic of the chart drawing and share its
 * ChartThresholdY, so a change to the line geometry must be made in both.
 */
#include "views/chart_labels.h"

#include "views/chart_drawing.h"
#include "views/simulated_time.h"

namespace vandrel {

std::vector<ChartRowLabel> ChartRowLabels(const TNeuron& model, std::int32_t T) {
  std::vector<ChartRowLabel> labels;
  const std::int32_t B = kDrawingSizes.Blh;
  for (std::int32_t i = 1; i <= model.NE; ++i)
    labels.push_back({ChartRowKind::Excitatory, T + i * B, std::to_string(i)});
  // The numbers restart at 1 while the heights continue below the NE excitatory lines.
  for (std::int32_t j = 1; j <= model.NI; ++j)
    labels.push_back({ChartRowKind::Inhibitory, T + (model.NE + j) * B, std::to_string(j)});
  const std::int32_t y0 = ChartThresholdY(model, T);
  // 64-bit: the parameters may be edited, their sum must not overflow.
  const std::int64_t upper = static_cast<std::int64_t>(model.ReP) + kDrawingSizes.Alh;
  labels.push_back({ChartRowKind::Potential, y0, std::to_string(upper) + " mV"});
  labels.push_back({ChartRowKind::Potential, y0 + kDrawingSizes.Alh, std::to_string(model.ReP) + " mV"});
  return labels;
}

std::string PageStepsText(const std::optional<LinearChart::StepRange>& steps,
                          char decimalSeparator) {
  if (!steps) return "no steps yet";
  std::string ms = FormatStepsAsMs(steps->First, decimalSeparator);
  // Cuts the three characters of " ms", so "225.5 ms" becomes "225.5".
  ms.resize(ms.size() - 3);  // one unit for the range
  // The range ends where the last step ends: 900 gives 901 * 0.5 = 450.5 ms. Widening before the +
  // 1 keeps the largest step number from overflowing.
  return "steps " + std::to_string(steps->First) + "\u2013" + std::to_string(steps->Last) + ", " +
         ms + "\u2013" +
         FormatStepsAsMs(static_cast<std::int64_t>(steps->Last) + 1, decimalSeparator);
}

std::string PageNumberText(std::size_t pageIndex, std::size_t pageCount) {
  return "page " + std::to_string(pageIndex + 1) + " of " + std::to_string(pageCount);
}

}  // namespace vandrel
