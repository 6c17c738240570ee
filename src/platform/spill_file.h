// A temporary file of the process for what need not stay in memory: bytes
// appended at its end and read back by their offset. The file has no name
// (made unnamed, or removed as soon as made), so it goes with the process
// whatever way it ends, and nobody else can reach it.
//
// It lives in $TMPDIR, else /var/tmp (the place for large temporary files,
// on disk rather than in memory), else /tmp; it is made at the first append.
// An append that cannot be made (no directory to make it in, a full disk, a
// disk that would be left with less than kSpillDiskReserveBytes free) says
// so and changes nothing: the caller keeps its data where it was.
//
// A process made by fork() shares the parent's open file: the first use in
// the child copies what it knew to a file of its own, so that neither
// process can write over the other's bytes. Nothing ever writes below the
// end it has recorded, and Clear starts a new file rather than cutting the
// old one, so the bytes the child copies are those it had.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>

namespace vandrel {

// The free space an append leaves on the file's disk at least.
inline constexpr std::uint64_t kSpillDiskReserveBytes = std::uint64_t{256} << 20;

class SpillFile {
 public:
  SpillFile() = default;
  ~SpillFile();
  SpillFile(const SpillFile&) = delete;
  SpillFile& operator=(const SpillFile&) = delete;

  // Appends bytes at the end; the offset they start at, or -1 when they
  // could not be written (errno then holds the reason; the file reads as
  // before).
  std::int64_t Append(std::span<const std::uint8_t> bytes);
  // Reads out.size() bytes from offset (which with them lies within Size()).
  // Throws Error "the temporary file of the run cannot be read: <reason>".
  void Read(std::uint64_t offset, std::span<std::uint8_t> out) const;
  // The bytes appended since the file was made or cleared.
  std::uint64_t Size() const { return size_; }
  // Forgets every byte; the disk space goes back to the system.
  void Clear();

 private:
  bool OwnedByThisProcess() const;
  bool CopyIntoOwnFile();

  int fd_ = -1;
  pid_t owner_ = 0;  // the process that made fd_
  std::uint64_t size_ = 0;
};

}  // namespace vandrel
