// What the linear chart window writes beside and under a page: the numbers
// of the input lines, the millivolts of the threshold and resting lines, and
// the page's steps, model time and number. The page pictures never contain
// them; the positions are those of the page's own geometry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/neuron.h"
#include "views/linear_chart.h"
#include "views/drawing_sizes.h"

namespace vandrel {

enum class ChartRowKind { Excitatory, Inhibitory, Potential };

struct ChartRowLabel {
  ChartRowKind Kind;
  std::int32_t Y;    // page row of the line the label names
  std::string Text;  // "1".."NE", "1".."NI", or the line's potential, "-50 mV"
};

// One label per input line (excitatory 1..NE, inhibitory 1..NI, top to
// bottom), then the upper and the lower line of the potential band. The
// band's millivolts follow the drawing: one pixel per mV with the lower
// line at the resting potential ReP, so the upper line is ReP + Alh
// (-50 and -80 mV with the defaults).
std::vector<ChartRowLabel> ChartRowLabels(const TNeuron& model, std::int32_t T);

// "steps 451–900, 225.5–450.5 ms": the steps drawn on a page and the model
// time they span (step s from s * 0.5 to (s + 1) * 0.5 ms); "no steps yet"
// for a page without one.
std::string PageStepsText(const std::optional<LinearChart::StepRange>& steps,
                          char decimalSeparator);

// "page k of n", k counted from 1.
std::string PageNumberText(std::size_t pageIndex, std::size_t pageCount);

}  // namespace vandrel
