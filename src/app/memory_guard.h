// A long run with the linear chart open makes a packed page of the chart for
// every 451 steps. They go to a temporary file beyond a few megabytes
// (views/chart_page_store.h), but where it cannot be written (no temporary
// directory, a full disk) they stay in memory, and a busy page takes far
// more than a quiet one: the estimate made before a run (run_fit.h) cannot
// know which. So a run asks
// for the memory left at steps that open a new page and stops before such a
// step, as Stop does, while what is left still holds everything the
// program needs afterwards: showing the views, a save, a message. Nothing
// simulated is lost, and Start goes on from there once memory is free again.
//
// Without the linear chart nothing grows from step to step, and nothing is
// asked. With it, asking at every page would cost a fast run a good part of
// its time (the system writes its figures anew for each question, some tens
// of microseconds against the few hundred that 451 steps take). So a figure
// that leaves a wide margin over the reserve lets the next pages go by
// unasked, as many as the run's own pages could take only an eighth of that
// margin even at their largest, and never more than kMaxPagesUnasked; once
// the margin is narrow, every page is asked.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "app/simulation.h"
#include "platform/system_resources.h"
#include "views/linear_chart.h"

namespace vandrel {

// What a run leaves untouched: the larger of 64 MB and 16 plain chart pages.
// A save unpacks one page at a time and the views paint one or two, a few MB
// at most; the rest is room for the desktop program's windows and message
// boxes, the trace's buffers and the system's own need of the moment, which
// a figure of available memory does not foresee. 64 MB (decimal, as every
// figure the messages show) is little for any machine that runs long runs,
// and much against the 128 KB the busiest page takes.
inline constexpr std::uint64_t kRunMemoryReserveBytes =
    std::max<std::uint64_t>(64000000, 16ull * 3 * LinearChart::kPageWidth * LinearChart::kPageHeight);

// The most memory one packed page can take: every pixel a run of its own
// (5 bytes for 3), rounded up to twice a plain page.
inline constexpr std::uint64_t kLargestPackedPageBytes =
    2ull * 3 * LinearChart::kPageWidth * LinearChart::kPageHeight;
// The pages that may go by unasked after a wide margin: about 29,000 steps.
inline constexpr std::uint64_t kMaxPagesUnasked = 64;

// A run stopped for want of memory, before step StepsDone (every step before
// it simulated) of a run ending before EndStep, with LeftBytes left against
// ReserveBytes kept in reserve.
struct MemoryShortage {
  std::int32_t StepsDone = 0;
  std::int32_t EndStep = 0;
  std::uint64_t LeftBytes = 0;
  std::uint64_t ReserveBytes = 0;
};

// The stop in one line, megabytes rounded down, e.g. "stopped after step
// 123450 of 30000000: 60 MB of memory left, less than the 64 MB a run keeps
// in reserve".
std::string MemoryShortageMessage(const MemoryShortage& shortage);

class MemoryGuard {
 public:
  // Asks `gauge` (an empty one means never asking) and keeps reserveBytes.
  explicit MemoryGuard(MemoryGauge gauge, std::uint64_t reserveBytes = kRunMemoryReserveBytes)
      : gauge_(std::move(gauge)), reserveBytes_(reserveBytes) {}

  // Whether step n, about to be simulated in sim, opens a linear chart page
  // while the chart is open; only then is the gauge asked.
  static bool OpensPage(const Simulation& sim, std::int32_t n) {
    return LinearChart::OpensPage(n) && sim.IsViewOpen(ViewKind::Linear);
  }
  // Asked before a step that opens a page (OpensPage, which the caller has
  // seen true): the memory left when the gauge is asked there and less than
  // the reserve is left; nullopt when the step may be taken, the figure is
  // unknown or nothing is asked. A figure of L bytes lets the next
  // min(kMaxPagesUnasked, (L - reserve) / (8 * kLargestPackedPageBytes))
  // pages go by unasked; an unknown one, the next kMaxPagesUnasked. A short
  // figure is asked again at the same step.
  std::optional<std::uint64_t> ShortBeforePage();
  // Forgets the last figure: the next page is asked (New, a new gauge).
  void Reset() { pagesUnasked_ = 0; }

  std::uint64_t ReserveBytes() const { return reserveBytes_; }
  // Replaces the gauge (a test's low memory); empty means never asking.
  void SetGauge(MemoryGauge gauge) {
    gauge_ = std::move(gauge);
    Reset();
  }

 private:
  MemoryGauge gauge_;
  std::uint64_t reserveBytes_;
  std::uint64_t pagesUnasked_ = 0;  // pages still to go by before the next question
};

}  // namespace vandrel
