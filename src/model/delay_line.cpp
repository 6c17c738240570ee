#include "model/delay_line.h"

#include <algorithm>

namespace vandrel {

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
  head_ = 0;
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
