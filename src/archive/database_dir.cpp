#include "archive/database_dir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/directory.h"
#include "platform/error.h"

namespace vandrel {

namespace {

// Far more saves than one second can hold; beyond it something else fills the
// names.
constexpr int kMaxSameNameSaves = 10000;

// $HOME, or the home directory from the password database when HOME is unset
// or empty; empty when neither is known. Ends with '/' unless empty.
std::string HomeDirectory() {
  std::string home;
  if (const char* h = std::getenv("HOME"); h != nullptr) home = h;
  if (home.empty()) {
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr)
      home = pw->pw_dir;
  }
  if (!home.empty() && home.back() != '/') home += '/';
  return home;
}

}  // namespace

std::string DefaultBaseDir() {
  const std::string home = HomeDirectory();
  return home.empty() ? "baza" : home + "baza";
}

std::string HomeExpanded(const std::string& pathText) {
  if (pathText != "~" && pathText.rfind("~/", 0) != 0) return pathText;
  const std::string home = HomeDirectory();
  if (home.empty()) return pathText;
  return home + pathText.substr(pathText.size() > 1 ? 2 : 1);
}

void CheckBaseDirectory(const std::string& pathText) {
  if (pathText.empty()) throw Error(kEmptyBaseDirMessage);
  std::string base = pathText;
  if (base.back() != '/') base += '/';
  if (DirectoryExists(base)) {
    if (::access(base.c_str(), W_OK | X_OK) != 0 || !CanMakeDirectoryIn(base))
      throw Error("Cannot write into " + base + ": " + std::strerror(errno));
    return;
  }
  // Something else of that name is in the way.
  std::string name = base;
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  struct stat st {};
  if (::lstat(name.c_str(), &st) == 0) throw Error("Cannot crate " + base);
  const auto slash = name.rfind('/');
  const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
  if (!DirectoryExists(parent) || ::access(parent.c_str(), W_OK | X_OK) != 0 ||
      !CanMakeDirectoryIn(parent))
    throw Error("Cannot crate " + base);
}

std::string SimulationDirName(const std::string& simName) {
  std::string name = simName;
  for (char& c : name)
    if (c == ' ') c = '_';
  for (char& c : name)
    if (c == ':') c = '.';
  return "simulation_" + name;
}

std::string CreateSimulationDirectory(const std::string& pathText, const std::string& simName) {
  if (pathText.empty()) throw Error(kEmptyBaseDirMessage);
  std::string target = pathText;
  if (target.back() != '/') target += '/';
  // Another save may make the base at the same moment; its directory serves.
  if (!DirectoryExists(target) && CreateNewDirectory(target) != NewDirectory::Created &&
      !DirectoryExists(target))
    throw Error("Cannot crate " + target);
  const std::string plain = target + SimulationDirName(simName);
  for (int n = 1; n <= kMaxSameNameSaves; ++n) {
    const std::string candidate = n == 1 ? plain : plain + "_" + std::to_string(n);
    switch (CreateNewDirectory(candidate)) {
      case NewDirectory::Created:
        return candidate + "/";
      case NewDirectory::NameTaken:
        continue;
      case NewDirectory::Failed:
        break;
    }
    break;
  }
  throw Error("Cannot create " + plain + "/");
}

}  // namespace vandrel
