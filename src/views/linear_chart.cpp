#include "views/linear_chart.h"

#include "platform/bmp.h"
#include "views/chart_drawing.h"

namespace vandrel {

LinearChart::LinearChart(const TNeuron& model, std::int32_t topMargin)
    : model_(&model), topMargin_(topMargin), last_(kPageWidth, kPageHeight) {
  DrawChartFrame(*model_, topMargin_, last_);
}

void LinearChart::ShowStep(std::int32_t n) {
  if (n % (kPageWidth + 1) == kPageWidth) {
    packed_.emplace_back(last_);
    DrawChartFrame(*model_, topMargin_, last_);
    pageIndex_ = PageCount() - 1;
    shown_ = Picture();
    ++revision_;
  }
  DrawChartStep(*model_, topMargin_, n, lastCanvas_, kPageWidth);
  if (ShowsLast()) ++revision_;
}

void LinearChart::ResetChart() {
  packed_.clear();
  packed_.shrink_to_fit();
  shown_ = Picture();
  DrawChartFrame(*model_, topMargin_, last_);
  pageIndex_ = 0;
  ++revision_;
}

void LinearChart::ShowPrevious() {
  if (!CanGoPrevious()) return;
  --pageIndex_;
  packed_[pageIndex_].UnpackInto(shown_);
  ++revision_;
}

void LinearChart::ShowNext() {
  if (!CanGoNext()) return;
  ++pageIndex_;
  if (ShowsLast())
    shown_ = Picture();
  else
    packed_[pageIndex_].UnpackInto(shown_);
  ++revision_;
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

void LinearChart::ExportDiagrams(const std::string& fileName) const {
  SavePages(fileName + "_");
}

}  // namespace vandrel
