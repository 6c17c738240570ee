#include "model/delay_line.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace vandrel {

namespace {

using delay_detail::kLastStart;
using delay_detail::kStorageSlots;

}  // namespace

void DelayLine::MoveBack() {
  std::copy_n(storage_.begin() + kLastStart, kKernelLength, storage_.begin());
  start_ = 0;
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
  // Every firing fills the cell's table. The lines filled are side by side
  // in each slot: four floats at a time, the last four overlapping those
  // before where the count is no multiple of four, so that nothing else of
  // a slot is written (line 0, the padding) and nothing needs reading.
  const std::size_t count = lines_ - first;
  Sample* row = slots_.data() + now_ + first;
  if (count < 4) {
    for (int s = 0; s < kKernelLength; ++s, row += stride_)
      for (std::size_t k = 0; k < count; ++k) row[k] = v;
    return;
  }
  using Four = float __attribute__((vector_size(16)));
  const Four four = {v, v, v, v};
  // Four lines' samples at a time, all 33 with one store each; the default
  // cell's slots are 16 floats wide, a distance known here.
  const auto fill = [&](auto stride) {
    const auto four33 = [&](Sample* at) {
#pragma GCC unroll 33
      for (int s = 0; s < kKernelLength; ++s)
        std::memcpy(at + static_cast<std::size_t>(s) * stride, &four, sizeof four);
    };
    for (std::size_t k = 0; k + 4 < count; k += 4) four33(row + k);
    four33(row + count - 4);
  };
  if (stride_ == 16)
    fill(std::integral_constant<std::size_t, 16>{});
  else
    fill(stride_);
}

bool operator==(const DelayLines& a, const DelayLines& b) {
  if (a.lines_ != b.lines_) return false;
  for (std::size_t i = 0; i < a.lines_; ++i)
    for (int s = 0; s < kKernelLength; ++s)
      if (a.At(i, s) != b.At(i, s)) return false;
  return true;
}

}  // namespace vandrel
