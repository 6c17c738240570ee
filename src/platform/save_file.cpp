#include "platform/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/error.h"

namespace vandrel {

namespace {

constexpr std::size_t kBufferSize = 1 << 16;

// "dir/.name.tmp<pid>-<n>" beside `target`.
std::string TempName(const std::string& target, unsigned attempt) {
  const auto slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  return dir + "." + base + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
}

// Writes all of `data`, across short writes and signals; errno on failure.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

SaveFile::SaveFile(std::string path) : path_(std::move(path)), target_(path_) {
  struct stat st {};
  const bool exists = ::stat(path_.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) Fail("Cannot create file ", EISDIR);
  if (exists && !S_ISREG(st.st_mode)) {
    // A device or a pipe: there is no file to replace, only a stream to write.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd_ < 0) Fail("Cannot create file ", errno);
    return;
  }
  if (exists) {
    struct stat link {};
    if (::lstat(path_.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      char resolved[PATH_MAX];
      if (::realpath(path_.c_str(), resolved) == nullptr) Fail("Cannot create file ", errno);
      target_ = resolved;
    }
    // A file that could not be opened for writing is not replaced either.
    if (::access(target_.c_str(), W_OK) != 0) Fail("Cannot create file ", errno);
  }
  for (unsigned attempt = 0;; ++attempt) {
    temp_ = TempName(target_, attempt);
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) break;
    // A name left over by an earlier process of the same number is skipped.
    if (errno != EEXIST || attempt >= 1000) {
      const int error = errno;
      temp_.clear();
      Fail("Cannot create file ", error);
    }
  }
  if (exists) (void)::fchmod(fd_, st.st_mode & 07777);
  buffer_.reserve(kBufferSize);
}

SaveFile::~SaveFile() {
  if (!done_) Discard();
}

void SaveFile::Discard() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  done_ = true;
}

void SaveFile::Fail(const char* what, int error) {
  failed_ = true;
  if (fd_ >= 0 || !temp_.empty()) Discard();
  throw Error(what + path_ + ": " + std::strerror(error != 0 ? error : EIO));
}

void SaveFile::Drain() {
  if (!WriteAll(fd_, buffer_.data(), buffer_.size())) Fail("Cannot write file ", errno);
  buffer_.clear();
}

void SaveFile::Write(std::string_view bytes) {
  if (failed_ || done_) Fail("Cannot write file ", EIO);
  if (buffer_.size() + bytes.size() > kBufferSize) {
    Drain();
    if (bytes.size() > kBufferSize) {
      if (!WriteAll(fd_, bytes.data(), bytes.size())) Fail("Cannot write file ", errno);
      return;
    }
  }
  buffer_.append(bytes);
}

void SaveFile::Commit() {
  if (failed_ || done_) Fail("Cannot write file ", EIO);
  Drain();
  if (!temp_.empty()) {
    // On the disk before the name moves: after a crash the name holds either
    // the old file or the whole new one. File systems that cannot sync say
    // EINVAL; their data is then as safe as they make it.
    if (::fdatasync(fd_) != 0 && errno != EINVAL && errno != EROFS) Fail("Cannot write file ", errno);
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) Fail("Cannot write file ", errno);
  if (!temp_.empty() && ::rename(temp_.c_str(), target_.c_str()) != 0)
    Fail("Cannot write file ", errno);
  temp_.clear();
  done_ = true;
}

}  // namespace vandrel
