#include "model/delay_line.h"

#include <algorithm>
#include <cstring>

namespace vandrel {

namespace {

using delay_detail::kLastStart;
using delay_detail::kStorageSlots;

}  // namespace

// A single line's samples are side by side, and the loop runs over them in
// vector registers.
void DelayLine::AddTimeCourse(const KernelRow& course, double g) {
  vandrel::AddTimeCourse(storage_.data() + start_, 1, course, g);
}

void DelayLine::MoveBack() {
  std::copy_n(storage_.begin() + kLastStart, kKernelLength, storage_.begin());
  start_ = 0;
}

void DelayLines::AddTimeCourse(std::size_t i, const KernelRow& course, double g) {
  VANDREL_ASSERT(i < lines_);
  vandrel::AddTimeCourse(slots_.data() + now_ + i, stride_, course, g);
}

void DelayLines::MoveBack() {
  std::copy_n(slots_.begin() + static_cast<std::ptrdiff_t>(lastStart_),
              static_cast<std::ptrdiff_t>(kKernelLength * stride_), slots_.begin());
  now_ = 0;
}

void DelayLines::resize(std::size_t lines) {
  // Eight floats are one 256-bit register: a slot is copied in whole ones.
  const std::size_t stride = (lines + 7) / 8 * 8;
  std::vector<Sample> slots(static_cast<std::size_t>(kStorageSlots) * stride, 0.0f);
  const std::size_t kept = std::min(lines, lines_);
  for (int s = 0; s < kKernelLength; ++s)
    for (std::size_t i = 0; i < kept; ++i) slots[static_cast<std::size_t>(s) * stride + i] = At(i, s);
  slots_ = std::move(slots);
  lines_ = lines;
  stride_ = stride;
  now_ = 0;
  lastStart_ = kLastStart * stride;
  last_ = (kKernelLength - 1) * stride;
}

void DelayLines::FillFrom(std::size_t first, Sample v) {
  if (first >= lines_) return;
  // Every firing fills the cell's table: four floats at a time, each lane
  // taking v where its line is filled and keeping its bits elsewhere (line 0,
  // padding), by masks made once for each 16 lanes of a slot (a slot is a
  // whole number of fours).
  using Lanes = std::uint32_t __attribute__((vector_size(16)));
  std::uint32_t vBits;
  std::memcpy(&vBits, &v, sizeof vBits);
  for (std::size_t from = 0; from < stride_; from += 16) {
    const std::size_t fours = std::min<std::size_t>(4, (stride_ - from) / 4);
    Lanes keep[4], put[4];
    for (std::size_t k = 0; k < 4 * fours; ++k) {
      const bool filled = from + k >= first && from + k < lines_;
      keep[k / 4][k % 4] = filled ? 0u : ~0u;
      put[k / 4][k % 4] = filled ? vBits : 0u;
    }
    Sample* row = slots_.data() + now_ + from;
    for (int s = 0; s < kKernelLength; ++s, row += stride_) {
      for (std::size_t q = 0; q < fours; ++q) {
        Lanes x;
        std::memcpy(&x, row + 4 * q, sizeof x);
        x = (x & keep[q]) | put[q];
        std::memcpy(row + 4 * q, &x, sizeof x);
      }
    }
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
