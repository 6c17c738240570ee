// The pages of a linear chart that no longer receive steps, in order, each
// packed exactly (PackedPicture). The latest stay in memory up to a budget;
// older ones go to a temporary file of the run (SpillFile), so that a run
// of any length keeps its chart in a few megabytes: a page packs to 7 to
// 130 KB, and a run at real time makes 4.4 of them a second, some 3 GB a day.
// A page read back from the file unpacks to exactly the pixels it had.
//
// Where the file cannot take a page (no temporary directory, a disk nearly
// full) the pages stay in memory, as they would without the file; a run's
// own memory check (app/memory_guard.h) then stops it in time.
//
// In memory per page on file: nothing but every 256th page's offset, and the
// record of a page says how long it is, so finding page i reads at most 255
// short headers; reading pages in order (a save) reads each header once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/packed_picture.h"
#include "platform/picture.h"
#include "platform/spill_file.h"

namespace vandrel {

class ChartPageStore {
 public:
  // Packed bytes kept in memory before the oldest pages go to the file:
  // about a thousand pages of the default schedule, 450,000 steps.
  static constexpr std::size_t kResidentBudgetBytes = 8u << 20;

  explicit ChartPageStore(std::size_t residentBudgetBytes = kResidentBudgetBytes)
      : budget_(residentBudgetBytes) {}
  ChartPageStore(const ChartPageStore&) = delete;
  ChartPageStore& operator=(const ChartPageStore&) = delete;

  // Adds `page` as the next page, packed.
  void Append(const Picture& page);
  std::size_t Count() const { return spilled_ + resident_.size(); }
  // The pixels of page `index` (< Count()) into `picture`, reusing its
  // memory when the size fits. Throws Error when the temporary file cannot
  // be read; `picture` is then unchanged.
  void UnpackInto(std::size_t index, Picture& picture) const;
  // Drops every page, the file's as well.
  void Clear();

  // Memory held: the packed pages in memory and the index of the file's.
  std::size_t MemoryBytes() const;
  // The pages in the file, and their bytes there.
  std::size_t SpilledPages() const { return spilled_; }
  std::uint64_t SpilledBytes() const { return file_.Size(); }

 private:
  static constexpr std::size_t kPagesPerCheckpoint = 256;
  // Before each page's runs in the file: their length, the width, the height.
  static constexpr std::size_t kHeaderBytes = 12;
  struct Header {
    std::uint32_t RunBytes;
    std::int32_t Width, Height;
  };

  bool SpillOldest();
  Header ReadHeader(std::uint64_t offset) const;
  std::uint64_t OffsetOf(std::size_t index) const;  // index < spilled_

  std::size_t budget_;
  std::deque<PackedPicture> resident_;  // pages spilled_ .. Count() - 1
  std::size_t residentBytes_ = 0;
  SpillFile file_;
  std::size_t spilled_ = 0;                // pages 0 .. spilled_ - 1 are in the file
  std::vector<std::uint64_t> checkpoints_;  // offset of page k * kPagesPerCheckpoint
  std::vector<std::uint8_t> record_;       // scratch of SpillOldest

  // The last page found in the file, where the next in order starts the
  // search; reads are const, so it is guarded for readers in two threads.
  mutable std::mutex cursorMutex_;
  mutable std::size_t cursorIndex_ = 0;
  mutable std::uint64_t cursorOffset_ = 0;
};

}  // namespace vandrel
