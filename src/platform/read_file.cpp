#include "platform/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vandrel {

bool ReadWholeFile(const std::string& path, std::uint64_t maxBytes, std::string& text) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  const bool regular = S_ISREG(st.st_mode);
  if (regular && static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    throw FileTooLarge(path, maxBytes, static_cast<std::uint64_t>(st.st_size));
  }
  text.clear();
  if (regular) text.reserve(static_cast<std::size_t>(st.st_size));
  char chunk[1 << 16];
  while (true) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
      ::close(fd);
      // A file that grew while read still has its size to tell.
      if (regular && ::stat(path.c_str(), &st) == 0)
        throw FileTooLarge(path, maxBytes, static_cast<std::uint64_t>(st.st_size));
      throw FileTooLarge(path, maxBytes, std::nullopt);
    }
    text.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

}  // namespace vandrel
