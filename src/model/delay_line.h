// Delay lines: rows of 33 samples of pending potential, sample 0 the one an
// input contributes now and sample k the one due k steps later. Moving a line
// forward (sample s takes sample s + 1, sample 32 keeps its value and flows in
// behind) is the most frequent thing the cell does, so the samples are kept in
// a ring: moving forward turns the ring by one slot and writes only the slot
// that sample 32 flows into. Indexing reads and writes samples by their
// number, whatever the ring's position.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/assertion.h"

namespace vandrel {

constexpr int kKernelLength = 33;  // samples 0..32 of a time course

using Sample = float;  // Single
using KernelRow = std::array<Sample, kKernelLength>;

namespace delay_detail {
// The slot of sample s in a ring whose sample 0 lies in slot head.
inline int Slot(int head, int s) {
  VANDREL_ASSERT(s >= 0 && s < kKernelLength);
  const int slot = head + s;
  return slot >= kKernelLength ? slot - kKernelLength : slot;
}
}  // namespace delay_detail

// A delay line that moves on its own (an inhibitory input's: while the cell
// is hyperpolarized each one moves or holds by its own counters). A new line
// holds 0 in every sample.
class DelayLine {
 public:
  // Sample s, 0..32.
  Sample& operator[](int s) { return ring_[delay_detail::Slot(head_, s)]; }
  Sample operator[](int s) const { return ring_[delay_detail::Slot(head_, s)]; }
  // Sample 0.
  Sample Now() const { return ring_[head_]; }
  // Every sample becomes v.
  void fill(Sample v) { ring_.fill(v); }
  // Adds g times a time course: sample s becomes the Single nearest to
  // sample s + g * course[s], computed in double. g = 1 adds the course as it
  // is (1 * x is x).
  void AddTimeCourse(const KernelRow& course, double g);
  // One step forward.
  void Advance() {
    const int last = head_ == 0 ? kKernelLength - 1 : head_ - 1;  // sample 32
    ring_[head_] = ring_[last];
    head_ = static_cast<std::uint8_t>(head_ + 1 == kKernelLength ? 0 : head_ + 1);
  }
  // Sample by sample.
  friend bool operator==(const DelayLine& a, const DelayLine& b) {
    for (int s = 0; s < kKernelLength; ++s)
      if (a[s] != b[s]) return false;
    return true;
  }

 private:
  std::array<Sample, kKernelLength> ring_{};
  std::uint8_t head_ = 0;  // slot of sample 0
};

// A table of delay lines that always move together (the excitatory and the
// memory lines: all of them move in every step that neither fires nor is
// refractory). The samples are stored slot by slot, so sample 0 of every line
// lies side by side (Now()) and moving all lines forward copies one slot.
// New lines hold 0 in every sample.
class DelayLines {
 public:
  // A line of the table, as returned by operator[].
  class Line {
   public:
    // Sample s, 0..32, of the line.
    Sample& operator[](int s) const { return table_->At(line_, s); }
    // Every sample of the line becomes v.
    void fill(Sample v) const {
      for (int s = 0; s < kKernelLength; ++s) table_->At(line_, s) = v;
    }

   private:
    friend class DelayLines;
    Line(DelayLines* table, std::size_t line) : table_(table), line_(line) {}
    DelayLines* table_;
    std::size_t line_;
  };
  class ConstLine {
   public:
    Sample operator[](int s) const { return table_->At(line_, s); }

   private:
    friend class DelayLines;
    ConstLine(const DelayLines* table, std::size_t line) : table_(table), line_(line) {}
    const DelayLines* table_;
    std::size_t line_;
  };

  // The number of lines.
  std::size_t size() const { return lines_; }
  bool empty() const { return lines_ == 0; }
  // Lines that exist keep their samples; new lines hold 0.
  void resize(std::size_t lines);
  void clear() { resize(0); }

  // Line i (< size()).
  Line operator[](std::size_t i) {
    VANDREL_ASSERT(i < lines_);
    return Line(this, i);
  }
  ConstLine operator[](std::size_t i) const {
    VANDREL_ASSERT(i < lines_);
    return ConstLine(this, i);
  }

  // Sample 0 of lines 0..size() - 1, one after the other.
  const Sample* Now() const { return slots_.data() + now_; }
  // Adds g times a time course to line i (< size()), as DelayLine does.
  void AddTimeCourse(std::size_t i, const KernelRow& course, double g);
  // Every line one step forward.
  void Advance() {
    Sample* ring = slots_.data();
    Sample* to = ring + now_;
    const Sample* from = ring + (now_ == 0 ? end_ : now_) - stride_;  // sample 32
    if (stride_ == 16) {  // up to 16 lines: one copy of known size
      std::memcpy(to, from, 16 * sizeof(Sample));
    } else {
      for (std::size_t k = 0; k < stride_; k += 8) std::memcpy(to + k, from + k, 8 * sizeof(Sample));
    }
    now_ += stride_;
    if (now_ == end_) now_ = 0;
  }
  // Every sample of lines first..size() - 1 becomes v.
  void FillFrom(std::size_t first, Sample v);

  // Line by line, sample by sample.
  friend bool operator==(const DelayLines& a, const DelayLines& b);

 private:
  // The place of sample s (0..32) of line 0.
  std::size_t Offset(int s) const {
    VANDREL_ASSERT(s >= 0 && s < kKernelLength);
    const std::size_t at = now_ + static_cast<std::size_t>(s) * stride_;
    return at >= end_ ? at - end_ : at;
  }
  Sample& At(std::size_t line, int s) { return slots_[Offset(s) + line]; }
  const Sample& At(std::size_t line, int s) const { return slots_[Offset(s) + line]; }

  std::size_t lines_ = 0;
  std::size_t stride_ = 0;   // floats per slot: lines_ rounded up to whole vector registers
  std::size_t now_ = 0;      // where the slot of sample 0 begins: a multiple of stride_ below end_
  std::size_t end_ = 0;      // kKernelLength * stride_
  std::vector<Sample> slots_;  // kKernelLength slots of stride_ samples; padding stays 0
};

}  // namespace vandrel
