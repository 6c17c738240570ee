#include "platform/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/message_text.h"

namespace vandrel {

namespace {

// Closes fd keeping the errno of the failure that made the caller give up.
void CloseKeepingErrno(int fd) {
  const int saved = errno;
  ::close(fd);
  errno = saved;
}

}  // namespace

NotRegularFile::NotRegularFile(const std::string& path)
    : Error(EscapedForMessage(path) + " is not a regular file") {}

int OpenRegularFile(const std::string& path) {
  // Asked of the name first: opening a device or a FIFO can itself have
  // effects (a tape rewinds, a terminal becomes the controlling one).
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) throw NotRegularFile(path);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    // A socket cannot be opened at all; its name says what it is.
    if (errno == ENXIO && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
      throw NotRegularFile(path);
    return -1;
  }
  if (::fstat(fd, &st) != 0) {
    CloseKeepingErrno(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    throw NotRegularFile(path);
  }
  // Reads of a regular file never wait anyway; the flag is cleared so that
  // the descriptor behaves as any other.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

bool ReadWholeFile(const std::string& path, std::uint64_t maxBytes, std::string& text) {
  const int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    CloseKeepingErrno(fd);
    return false;
  }
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    throw FileTooLarge(path, maxBytes, static_cast<std::uint64_t>(st.st_size));
  }
  text.clear();
  text.reserve(static_cast<std::size_t>(st.st_size));
  char chunk[1 << 16];
  while (true) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      CloseKeepingErrno(fd);
      return false;
    }
    if (n == 0) break;
    if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
      ::close(fd);
      // A file that grew while read still has its size to tell.
      if (::stat(path.c_str(), &st) == 0)
        throw FileTooLarge(path, maxBytes, static_cast<std::uint64_t>(st.st_size));
      throw FileTooLarge(path, maxBytes, std::nullopt);
    }
    text.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

}  // namespace vandrel
