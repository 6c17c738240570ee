/*
 * Keeps finished chart pages packed, the newest in a queue in memory and older ones in a temporary
 * file. Append moves pages from the front of the queue to the file while the budget is exceeded,
 * so page numbers below spilled_ are in the file and the rest follow in the queue. File records
 * have varying lengths; a page is found by walking their headers from a checkpoint or from the
 * last page found.
 */
#include "views/chart_page_store.h"

#include <cstring>

#include "platform/assertion.h"
#include "platform/error.h"

namespace vandrel {

namespace {

// Lowest byte first, whatever the machine's byte order; Get32 reads it the same way.
void Put32(std::uint8_t* at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t Get32(const std::uint8_t* at) {
  return at[0] | (std::uint32_t{at[1]} << 8) | (std::uint32_t{at[2]} << 16) |
         (std::uint32_t{at[3]} << 24);
}

}  // namespace

void ChartPageStore::Append(const Picture& page) {
  resident_.emplace_back(page);
  residentBytes_ += resident_.back().ByteSize();
  // The page just made stays in memory: it is the one a reader going back
  // from the last page asks for first.
  while (residentBytes_ > budget_ && resident_.size() > 1)
    if (!SpillOldest()) break;
}

// Returns false with the queue and counters unchanged when the file refuses the record, so the
// page stays readable from memory.
bool ChartPageStore::SpillOldest() {
  const PackedPicture& oldest = resident_.front();
  const std::span<const std::uint8_t> runs = oldest.Runs();
  record_.resize(kHeaderBytes + runs.size());
  Put32(record_.data(), static_cast<std::uint32_t>(runs.size()));
  Put32(record_.data() + 4, static_cast<std::uint32_t>(oldest.Width()));
  Put32(record_.data() + 8, static_cast<std::uint32_t>(oldest.Height()));
  if (!runs.empty()) std::memcpy(record_.data() + kHeaderBytes, runs.data(), runs.size());
  const std::int64_t at = file_.Append(record_);
  if (at < 0) return false;
  // Tested before spilled_ is raised, so pages 0, 256, 512 and so on get a checkpoint.
  if (spilled_ % kPagesPerCheckpoint == 0) checkpoints_.push_back(static_cast<std::uint64_t>(at));
  ++spilled_;
  // Must come before pop_front, which destroys the page `oldest` refers to.
  residentBytes_ -= oldest.ByteSize();
  resident_.pop_front();
  // A record of a busy page is kept for the next, not a plain page's worth.
  if (record_.capacity() > (std::size_t{1} << 20)) record_ = {};
  return true;
}

ChartPageStore::Header ChartPageStore::ReadHeader(std::uint64_t offset) const {
  std::uint8_t bytes[kHeaderBytes];
  // The first test keeps the unsigned subtraction in the second from wrapping.
  if (offset > file_.Size() || file_.Size() - offset < kHeaderBytes)
    throw Error("the temporary file of the run holds no page where one was written");
  file_.Read(offset, bytes);
  return {Get32(bytes), static_cast<std::int32_t>(Get32(bytes + 4)),
          static_cast<std::int32_t>(Get32(bytes + 8))};
}

// The caller holds cursorMutex_. For page 700 the walk starts at checkpoint 512 and reads 188
// headers; with the cursor on 699 it reads one.
std::uint64_t ChartPageStore::OffsetOf(std::size_t index) const {
  VANDREL_ASSERT(index < spilled_);
  std::size_t i = index / kPagesPerCheckpoint * kPagesPerCheckpoint;
  std::uint64_t offset = checkpoints_[index / kPagesPerCheckpoint];
  // The cursor serves when it lies between the checkpoint and the page.
  if (cursorIndex_ <= index && cursorIndex_ >= i && cursorIndex_ < spilled_) {
    i = cursorIndex_;
    offset = cursorOffset_;
  }
  for (; i < index; ++i) offset += kHeaderBytes + ReadHeader(offset).RunBytes;
  // Moved only after the walk, so a header that cannot be read leaves the old cursor intact.
  cursorIndex_ = index;
  cursorOffset_ = offset;
  return offset;
}

void ChartPageStore::UnpackInto(std::size_t index, Picture& picture) const {
  VANDREL_ASSERT(index < Count());
  if (index >= spilled_) {
    resident_[index - spilled_].UnpackInto(picture);
    return;
  }
  PackedPicture packed;
  {
    // Covers the cursor and the file reads; unpacking the pixels needs no lock.
    const std::lock_guard lock(cursorMutex_);
    const std::uint64_t offset = OffsetOf(index);
    const Header header = ReadHeader(offset);
    // Checked before the buffer is allocated, so a wrong length cannot ask for up to 4 GB.
    if (file_.Size() - offset - kHeaderBytes < header.RunBytes)
      throw Error("the temporary file of the run holds no page where one was written");
    std::vector<std::uint8_t> runs(header.RunBytes);
    file_.Read(offset + kHeaderBytes, runs);
    packed = PackedPicture::FromRuns(header.Width, header.Height, std::move(runs));
  }
  packed.UnpackInto(picture);
}

void ChartPageStore::Clear() {
  resident_.clear();
  resident_.shrink_to_fit();
  residentBytes_ = 0;
  file_.Clear();
  spilled_ = 0;
  checkpoints_.clear();
  checkpoints_.shrink_to_fit();
  record_ = {};
  const std::lock_guard lock(cursorMutex_);
  // A cursor left from the dropped pages would give a stale offset once enough new pages were
  // spilled.
  cursorIndex_ = 0;
  cursorOffset_ = 0;
}

std::size_t ChartPageStore::MemoryBytes() const {
  return residentBytes_ + checkpoints_.capacity() * sizeof(std::uint64_t) + record_.capacity();
}

}  // namespace vandrel
