// Delay lines: rows of 33 samples of pending potential, sample 0 the one an
// input contributes now and sample k the one due k steps later. Moving a line
// forward (sample s takes sample s + 1, sample 32 keeps its value and flows in
// behind) is the most frequent thing the cell does, and adding a time course
// at a spike the costliest, so the 33 samples are a window of consecutive
// slots that slides forward through a longer storage: moving forward writes
// the one slot after the window (a copy of sample 32) and moves the window's
// start by one, and the samples of a time course lie at one fixed distance
// from each other, whatever the window's position. When the window reaches
// the end of the storage it is copied back to the start, once every
// kStorageSlots - 33 steps. Indexing reads and writes samples by their
// number.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "model/time_course.h"
#include "platform/assertion.h"

namespace vandrel {

namespace delay_detail {
// Slots of storage per line: the window and the room it slides through.
constexpr int kStorageSlots = 4 * kKernelLength;
// The window's first slot at which it goes back to the start: its last
// sample is then the storage's last. The window moves back into slots it
// does not overlap.
constexpr int kLastStart = kStorageSlots - kKernelLength;
static_assert(kLastStart >= kKernelLength);
}  // namespace delay_detail

// A delay line that moves on its own (an inhibitory input's: while the cell
// is hyperpolarized each one moves or holds by its own counters). A new line
// holds 0 in every sample.
class DelayLine {
 public:
  // Sample s, 0..32.
  Sample& operator[](int s) { return storage_[Index(s)]; }
  Sample operator[](int s) const { return storage_[Index(s)]; }
  // Sample 0.
  Sample Now() const { return storage_[start_]; }
  // Every sample becomes v.
  void fill(Sample v) {
    for (int s = 0; s < kKernelLength; ++s) storage_[start_ + static_cast<std::size_t>(s)] = v;
  }
  // Adds g times a time course: sample s becomes the Single nearest to
  // sample s + g * course[s], computed in double. g = 1 adds the course as it
  // is (1 * x is x).
  void AddTimeCourse(const KernelRow& course, double g) {
    vandrel::AddTimeCourse(storage_.data() + start_, 1, course, g);
  }
  // One step forward.
  void Advance() {
    const std::size_t start = start_;
    storage_[start + kKernelLength] = storage_[start + kKernelLength - 1];  // sample 32 flows in behind
    start_ = start + 1;
    if (start + 1 == delay_detail::kLastStart) [[unlikely]] MoveBack();
  }
  // Sample by sample.
  friend bool operator==(const DelayLine& a, const DelayLine& b) {
    for (int s = 0; s < kKernelLength; ++s)
      if (a[s] != b[s]) return false;
    return true;
  }

 private:
  std::size_t Index(int s) const {
    VANDREL_ASSERT(s >= 0 && s < kKernelLength);
    return start_ + static_cast<std::size_t>(s);
  }
  // The window back to the start of the storage.
  void MoveBack();

  std::array<Sample, delay_detail::kStorageSlots> storage_{};
  std::size_t start_ = 0;  // slot of sample 0, below kLastStart
};

// A table of delay lines that always move together (the excitatory and the
// memory lines: all of them move in every step that neither fires nor is
// refractory). The samples are stored slot by slot, so sample 0 of every line
// lies side by side (Now()) and moving all lines forward copies one slot; the
// samples of one line are a slot's width apart. New lines hold 0 in every
// sample.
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
  // Floats from one sample's slot to the next: size() rounded up to whole
  // registers of eight, so that a slot can be read a register at a time.
  std::size_t Stride() const { return stride_; }
  // Adds g times a time course to line i (< size()), as DelayLine does.
  void AddTimeCourse(std::size_t i, const KernelRow& course, double g) {
    VANDREL_ASSERT(i < lines_);
    vandrel::AddTimeCourse(slots_.data() + now_ + i, stride_, course, g);
  }
  // Every line one step forward.
  void Advance() {
    // The new place taken before the copy, whose stores could alias now_.
    const std::size_t stride = stride_, next = now_ + stride;
    Sample* const now = slots_.data() + now_;
    // Whole registers of eight floats; 16 lines (the default cell's 14
    // padded), a copy of known size.
    using Eight = float __attribute__((vector_size(32)));
    const auto copy = [](Sample* t, const Sample* f) {
      Eight v;
      std::memcpy(&v, f, sizeof v);
      std::memcpy(t, &v, sizeof v);
    };
    if (stride == 16) [[likely]] {
      Sample* const from = now + (kKernelLength - 1) * 16;  // sample 32, flowing in behind
      copy(from + 16, from);
      copy(from + 24, from + 8);
    } else {
      Sample* const from = now + last_;
      for (std::size_t k = 0; k < stride; k += 8) copy(from + stride + k, from + k);
    }
    now_ = next;
    if (next == lastStart_) [[unlikely]] MoveBack();
  }
  // Every sample of lines first..size() - 1 becomes v.
  void FillFrom(std::size_t first, Sample v);

  // Line by line, sample by sample.
  friend bool operator==(const DelayLines& a, const DelayLines& b);

 private:
  // The place of sample s (0..32) of line 0.
  std::size_t Offset(int s) const {
    VANDREL_ASSERT(s >= 0 && s < kKernelLength);
    return now_ + static_cast<std::size_t>(s) * stride_;
  }
  // The window back to the start of the storage.
  void MoveBack();
  Sample& At(std::size_t line, int s) { return slots_[Offset(s) + line]; }
  const Sample& At(std::size_t line, int s) const { return slots_[Offset(s) + line]; }

  std::size_t lines_ = 0;
  std::size_t stride_ = 0;   // floats per slot: lines_ rounded up to whole vector registers
  std::size_t now_ = 0;        // where the slot of sample 0 begins: a multiple of stride_ below lastStart_
  std::size_t lastStart_ = 0;  // delay_detail::kLastStart * stride_
  std::size_t last_ = 0;       // sample 32 of a line from its sample 0: 32 * stride_
  std::vector<Sample> slots_;  // delay_detail::kStorageSlots slots of stride_ samples; padding stays 0
};

}  // namespace vandrel
