#include "views/linear_chart.h"

#include <algorithm>

#include "platform/bmp.h"
#include "views/chart_drawing.h"

namespace vandrel {

LinearChart::LinearChart(const TNeuron& model, std::int32_t topMargin)
    : model_(&model), topMargin_(topMargin), last_(kPageWidth, kPageHeight), steps_(1) {
  DrawChartFrame(*model_, topMargin_, last_);
}

void LinearChart::ShowStep(std::int32_t n) {
  const bool opensPage = OpensPage(n);
  if (opensPage) {
    packed_.emplace_back(last_);
    steps_.emplace_back();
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
  if (!opensPage) {
    std::optional<StepRange>& range = steps_.back();
    if (range)
      range->Last = n;
    else
      range = StepRange{n, n};
  }
  if (ShowsLast()) ++revision_;
}

void LinearChart::ResetChart() {
  packed_.clear();
  packed_.shrink_to_fit();
  shown_ = Picture();
  steps_.assign(1, std::nullopt);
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
  index = std::min(index, PageCount() - 1);
  if (index == pageIndex_) return;
  pageIndex_ = index;
  if (ShowsLast())
    shown_ = Picture();
  else
    packed_[pageIndex_].UnpackInto(shown_);
  ++revision_;
}

std::optional<LinearChart::StepRange> LinearChart::PageSteps(std::size_t index) const {
  return steps_.at(index);
}

const Picture& LinearChart::ShownPage() const { return ShowsLast() ? last_ : shown_; }

Picture LinearChart::Page(std::size_t index) const {
  return index + 1 == PageCount() ? last_ : packed_.at(index).Unpack();
}

std::size_t LinearChart::PageBytes() const {
  std::size_t bytes = last_.ByteSize() + shown_.ByteSize();
  for (const PackedPicture& p : packed_) bytes += p.ByteSize();
  return bytes;
}

void LinearChart::SavePages(const std::string& prefix) const {
  Picture scratch;
  for (std::size_t i = 0; i < packed_.size(); ++i) {
    packed_[i].UnpackInto(scratch);
    SaveBmp(scratch, prefix + std::to_string(i) + ".bmp");
  }
  SaveBmp(last_, prefix + std::to_string(packed_.size()) + ".bmp");
}

void LinearChart::SaveToDatabase(const std::string& dir) const { SavePages(dir + "linear_"); }

void LinearChart::ExportDiagrams(const std::string& fileName) const { SavePages(fileName + "_"); }

}  // namespace vandrel
