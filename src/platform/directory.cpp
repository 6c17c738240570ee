/*
 * Tests, creates and probes directories through POSIX calls. Both creating functions end in a
 * single mkdir, so the system alone settles who gets a name.
 */
#include "platform/directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace vandrel {

namespace {
// Stops at one character to keep the root: "a//" becomes "a", "///" becomes "/".
std::string WithoutTrailingSeparators(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}
}  // namespace

bool DirectoryExists(const std::string& path) {
  if (path.empty()) return false;
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDirectoryLevel(const std::string& path) {
  return CreateNewDirectory(path) == NewDirectory::Created;
}

NewDirectory CreateNewDirectory(const std::string& path) {
  if (path.empty()) return NewDirectory::Failed;
  if (::mkdir(WithoutTrailingSeparators(path).c_str(), 0777) == 0) return NewDirectory::Created;
  return errno == EEXIST ? NewDirectory::NameTaken : NewDirectory::Failed;
}

bool CanMakeDirectoryIn(const std::string& dir) {
  std::string probe = WithoutTrailingSeparators(dir.empty() ? "." : dir);
  if (probe.back() != '/') probe += '/';
  probe += ".vandrel-check-XXXXXX";
  // mkdtemp replaces the X's in place, so probe then names the directory to remove.
  if (::mkdtemp(probe.data()) == nullptr) return false;
  ::rmdir(probe.c_str());
  return true;
}

}  // namespace vandrel
