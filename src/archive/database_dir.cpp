#include "archive/database_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/directory.h"
#include "platform/error.h"

namespace vandrel {

namespace {
// Far more saves than one second can hold; beyond it something else fills the
// names.
constexpr int kMaxSameNameSaves = 10000;
}  // namespace

std::string DefaultBaseDir() {
  std::string home;
  if (const char* h = std::getenv("HOME"); h != nullptr) home = h;
  if (home.empty()) {
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr)
      home = pw->pw_dir;
  }
  if (home.empty()) return "baza";
  if (home.back() != '/') home += '/';
  return home + "baza";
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
