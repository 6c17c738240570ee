#include "platform/spill_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/assertion.h"
#include "platform/error.h"

namespace vandrel {

namespace {

// $TMPDIR when it names something, else /var/tmp when it is there, else /tmp.
std::string SpillDirectory() {
  if (const char* dir = std::getenv("TMPDIR"); dir != nullptr && *dir != '\0') return dir;
  struct stat st {};
  if (::stat("/var/tmp", &st) == 0 && S_ISDIR(st.st_mode)) return "/var/tmp";
  return "/tmp";
}

int OpenUnnamed(const std::string& dir) {
#ifdef O_TMPFILE
  const int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  // Not every file system makes unnamed files; a named one is removed at once.
#endif
  std::string pattern = dir + "/vandrel-run-XXXXXX";
  const int named = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (named < 0) return -1;
  ::unlink(pattern.c_str());
  return named;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size, std::uint64_t offset) {
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, data, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
    offset += static_cast<std::uint64_t>(n);
  }
  return true;
}

bool ReadAll(int fd, std::uint8_t* data, std::size_t size, std::uint64_t offset) {
  while (size > 0) {
    const ssize_t n = ::pread(fd, data, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;  // shorter than written: not ours any more
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
    offset += static_cast<std::uint64_t>(n);
  }
  return true;
}

// Whether the disk of fd keeps the reserve after `bytes` more; a disk that
// gives no figure is taken as having room.
bool LeavesReserve(int fd, std::uint64_t bytes) {
  struct statvfs fs {};
  if (::fstatvfs(fd, &fs) != 0) return true;
  const std::uint64_t free = static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
  if (free >= bytes + kSpillDiskReserveBytes) return true;
  errno = ENOSPC;
  return false;
}

}  // namespace

SpillFile::~SpillFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool SpillFile::OwnedByThisProcess() const { return owner_ == ::getpid(); }

bool SpillFile::CopyIntoOwnFile() {
  const int fresh = OpenUnnamed(SpillDirectory());
  if (fresh < 0) return false;
  std::vector<std::uint8_t> chunk(1 << 20);
  for (std::uint64_t at = 0; at < size_;) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), size_ - at));
    if (!ReadAll(fd_, chunk.data(), n, at) || !WriteAll(fresh, chunk.data(), n, at)) {
      const int saved = errno;
      ::close(fresh);
      errno = saved;
      return false;  // the shared file stays, for reading only
    }
    at += n;
  }
  ::close(fd_);
  fd_ = fresh;
  owner_ = ::getpid();
  return true;
}

std::int64_t SpillFile::Append(std::span<const std::uint8_t> bytes) {
  if (fd_ < 0) {
    fd_ = OpenUnnamed(SpillDirectory());
    if (fd_ < 0) return -1;
    owner_ = ::getpid();
  } else if (!OwnedByThisProcess() && !CopyIntoOwnFile()) {
    return -1;
  }
  if (!LeavesReserve(fd_, bytes.size())) return -1;
  // A failure part way leaves bytes beyond size_, which the next append
  // writes over.
  if (!WriteAll(fd_, bytes.data(), bytes.size(), size_)) return -1;
  const std::uint64_t at = size_;
  size_ += bytes.size();
  return static_cast<std::int64_t>(at);
}

void SpillFile::Read(std::uint64_t offset, std::span<std::uint8_t> out) const {
  VANDREL_ASSERT(offset <= size_ && out.size() <= size_ - offset);
  if (out.empty()) return;
  // Reading through the shared file is safe in a child too: nothing is ever
  // written below the size both recorded at the fork.
  if (!ReadAll(fd_, out.data(), out.size(), offset))
    throw Error(std::string("the temporary file of the run cannot be read: ") + std::strerror(errno));
}

void SpillFile::Clear() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  owner_ = 0;
  size_ = 0;
}

}  // namespace vandrel
