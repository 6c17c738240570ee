// Helpers of the file tests: a fresh directory per test (removed afterwards,
// its path ending with '/'), whole-file reads and writes, the names in a
// directory, the message of the Error a call throws, a call made on a disk
// that takes no file beyond a given size, and names that are not regular
// files.
#pragma once

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "platform/error.h"

namespace vandrel::test {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vandrel_test_XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    path_ += '/';
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::set<std::string> FileNames(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.insert(e.path().filename().string());
  return names;
}

// The message of the vandrel::Error that f throws; "(no error)" if none.
template <class F>
std::string ErrorMessage(F&& f) {
  try {
    f();
  } catch (const vandrel::Error& e) {
    return e.what();
  }
  return "(no error)";
}

// ErrorMessage(f) in a child process whose files cannot grow beyond `bytes`
// (the limit `ulimit -f` sets; SIGXFSZ ignored, so a write past it fails
// with EFBIG as on a full disk instead of ending the process). Whatever f
// writes stays on disk; its state in memory is lost with the child.
template <class F>
std::string ErrorUnderFileSizeLimit(rlim_t bytes, F&& f) {
  int fds[2];
  if (::pipe(fds) != 0) return "(no pipe)";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const std::string message = ErrorMessage(f);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const ssize_t ignored = ::write(fds[1], message.data(), message.size());
    (void)ignored;
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string message;
  char buf[512];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) message.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return "(the child process died)";
  return message;
}

// The kinds of name that are not a regular file, which nothing the programs
// read may be: reading a FIFO would wait for a writer, a device may never
// end.
enum class SpecialFile { Directory, Fifo, Socket, Device };
inline constexpr SpecialFile kSpecialFiles[] = {SpecialFile::Directory, SpecialFile::Fifo,
                                                SpecialFile::Socket, SpecialFile::Device};

inline const char* SpecialFileName(SpecialFile kind) {
  switch (kind) {
    case SpecialFile::Directory: return "directory";
    case SpecialFile::Fifo: return "FIFO";
    case SpecialFile::Socket: return "socket";
    case SpecialFile::Device: return "device";
  }
  return "?";
}

// Makes `path` (absent before) a name of that kind: a directory, a FIFO
// without a writer, a bound Unix socket with nobody listening, or a symbolic
// link to /dev/zero (a device without end, which needs no privilege to
// name). False when the system refuses; the test then cannot run.
inline bool MakeSpecialFile(SpecialFile kind, const std::string& path) {
  switch (kind) {
    case SpecialFile::Directory:
      return ::mkdir(path.c_str(), 0755) == 0;
    case SpecialFile::Fifo:
      return ::mkfifo(path.c_str(), 0644) == 0;
    case SpecialFile::Socket: {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      if (path.size() >= sizeof address.sun_path) return false;
      std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      if (fd < 0) return false;
      const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
      ::close(fd);  // the name stays, a socket that nobody answers
      return bound;
    }
    case SpecialFile::Device:
      return ::symlink("/dev/zero", path.c_str()) == 0;
  }
  return false;
}

// Sets an environment variable (nullptr: unsets it) for the life of the
// object, as a test of what reads it needs; the earlier value comes back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnvironment() {
    if (old_)
      ::setenv(name_.c_str(), old_->c_str(), 1);
    else
      ::unsetenv(name_.c_str());
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace vandrel::test
