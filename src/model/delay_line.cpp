#include "model/delay_line.h"

#include <algorithm>

namespace vandrel {

namespace {

// Adds g * course[s] to sample s of a ring of kKernelLength slots, `stride`
// samples apart from `ring` on, whose sample 0 lies `now` samples in, each
// sum computed in double and rounded to Single. The ring is walked in storage
// order (from sample 0's slot to the last one, then from the first), so no
// index wraps.
void AddToRing(Sample* __restrict ring, std::size_t stride, std::size_t now, const Sample* __restrict course,
               double g) {
  auto add = [g](Sample& v, Sample c) { v = static_cast<Sample>(static_cast<double>(v) + g * static_cast<double>(c)); };
  const Sample* end = ring + kKernelLength * stride;
  Sample* slot = ring + now;
  int s = 0;
  for (; slot < end; ++s, slot += stride) add(*slot, course[s]);
  slot = ring;
  for (; s < kKernelLength; ++s, slot += stride) add(*slot, course[s]);
}

}  // namespace

void DelayLine::AddTimeCourse(const KernelRow& course, double g) { AddToRing(ring_.data(), 1, head_, course.data(), g); }

void DelayLines::AddTimeCourse(std::size_t i, const KernelRow& course, double g) {
  VANDREL_ASSERT(i < lines_);
  AddToRing(slots_.data() + i, stride_, now_, course.data(), g);
}

void DelayLines::resize(std::size_t lines) {
  // Eight floats are one 256-bit register: a slot is copied in whole ones.
  const std::size_t stride = (lines + 7) / 8 * 8;
  std::vector<Sample> slots(static_cast<std::size_t>(kKernelLength) * stride, 0.0f);
  const std::size_t kept = std::min(lines, lines_);
  for (int s = 0; s < kKernelLength; ++s)
    for (std::size_t i = 0; i < kept; ++i) slots[static_cast<std::size_t>(s) * stride + i] = At(i, s);
  slots_ = std::move(slots);
  lines_ = lines;
  stride_ = stride;
  now_ = 0;
  end_ = kKernelLength * stride;
}

void DelayLines::FillFrom(std::size_t first, Sample v) {
  if (first >= lines_) return;
  for (int slot = 0; slot < kKernelLength; ++slot) {
    Sample* row = slots_.data() + static_cast<std::size_t>(slot) * stride_;
    std::fill(row + first, row + lines_, v);
  }
}

bool operator==(const DelayLines& a, const DelayLines& b) {
  if (a.lines_ != b.lines_) return false;
  for (std::size_t i = 0; i < a.lines_; ++i)
    for (int s = 0; s < kKernelLength; ++s)
      if (a.At(i, s) != b.At(i, s)) return false;
  return true;
}

}  // namespace vandrel
