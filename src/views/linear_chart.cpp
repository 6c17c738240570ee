/*
 * Runs the paged linear chart: steps are drawn into last_, and when a new page opens the finished
 * one is packed away with its step range. The view is pageIndex_; an earlier page is unpacked into
 * shown_, while the last page is shown from last_ itself, with shown_ left empty. Changes to what
 * is on view raise revision_.
 */
#include "views/linear_chart.h"

#include <algorithm>

#include "platform/assertion.h"
#include "platform/bmp.h"
#include "views/chart_drawing.h"

namespace vandrel {

LinearChart::LinearChart(const TNeuron& model, std::int32_t topMargin, std::size_t residentPageBytes)
    : model_(&model), topMargin_(topMargin), packed_(residentPageBytes), last_(kPageWidth, kPageHeight) {
  DrawChartFrame(*model_, topMargin_, last_);
}

void LinearChart::ShowStep(std::int32_t n) {
  const bool opensPage = OpensPage(n);
  if (opensPage) {
    // The page and its range are stored together, before last_ is redrawn, so that both stores
    // keep the same index.
    packed_.Append(last_);
    steps_.Append(lastSteps_);
    lastSteps_.reset();
    // PageCount() already includes the new page. A view on page 3 of pages 0 to 3 now meets 3 + 2
    // == 5 and needs its own copy, because last_ is about to be blackened.
    if (followsRun_) {
      pageIndex_ = PageCount() - 1;
      shown_ = Picture();
    } else if (pageIndex_ + 2 == PageCount()) {
      shown_ = last_;  // the page in view is no longer the one that is drawn
    }
    DrawChartFrame(*model_, topMargin_, last_);
    ++revision_;
  }
  DrawChartStep(*model_, topMargin_, n, lastCanvas_, kPageWidth);
  // The step that opens a page is not counted in its range, which stays empty until the next step.
  if (!opensPage) {
    if (lastSteps_)
      lastSteps_->Last = n;
    else
      lastSteps_ = StepRange{n, n};
  }
  // A step drawn on the last page does not change the view of an earlier one.
  if (ShowsLast()) ++revision_;
}

void LinearChart::ResetChart() {
  packed_.Clear();
  shown_ = Picture();
  steps_.Clear();
  lastSteps_.reset();
  DrawChartFrame(*model_, topMargin_, last_);
  pageIndex_ = 0;
  ++revision_;
}

void LinearChart::ShowPrevious() {
  if (CanGoPrevious()) ShowPage(pageIndex_ - 1);
}

void LinearChart::ShowNext() {
  if (CanGoNext()) ShowPage(pageIndex_ + 1);
}

void LinearChart::ShowPage(std::size_t index) {
  // An index past the end selects the last page.
  index = std::min(index, PageCount() - 1);
  if (index == pageIndex_) return;
  // Unpacked first: a page that cannot be read back leaves the view as it was.
  if (index + 1 == PageCount())
    shown_ = Picture();
  else
    packed_.UnpackInto(index, shown_);
  pageIndex_ = index;
  ++revision_;
}

std::optional<LinearChart::StepRange> LinearChart::PageSteps(std::size_t index) const {
  VANDREL_ASSERT(index < PageCount());
  return index + 1 == PageCount() ? lastSteps_ : steps_.At(index);
}

// shown_ holds no pixels while the last page is in view.
const Picture& LinearChart::ShownPage() const { return ShowsLast() ? last_ : shown_; }

Picture LinearChart::Page(std::size_t index) const {
  VANDREL_ASSERT(index < PageCount());
  if (index + 1 == PageCount()) return last_;
  Picture page;
  packed_.UnpackInto(index, page);
  return page;
}

std::size_t LinearChart::PageBytes() const {
  return last_.ByteSize() + shown_.ByteSize() + packed_.MemoryBytes() + steps_.MemoryBytes();
}

// Files are numbered from 0 in page order: with three packed pages, last_ becomes number 3. One
// scratch picture serves all packed pages.
void LinearChart::SavePages(const std::string& prefix) const {
  Picture scratch;
  for (std::size_t i = 0; i < packed_.Count(); ++i) {
    packed_.UnpackInto(i, scratch);
    SaveBmp(scratch, prefix + std::to_string(i) + ".bmp");
  }
  SaveBmp(last_, prefix + std::to_string(packed_.Count()) + ".bmp");
}

// `dir` is joined as it stands, so it must end with its separator.
void LinearChart::SaveToDatabase(const std::string& dir) const { SavePages(dir + "linear_"); }

void LinearChart::ExportDiagrams(const std::string& fileName) const { SavePages(fileName + "_"); }

}  // namespace vandrel
