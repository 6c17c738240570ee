/*
 * Locates the experiment library and starts a simulation from one of its entries. The search
 * builds an ordered list of directories from the binary's path and paths fixed at build time, then
 * takes the first that holds an index.txt, so the order of the pushes decides which library wins.
 */
#include "app/experiment_library.h"

#include <filesystem>
#include <system_error>

#include "app/open_simulation.h"
#include "platform/error.h"
#include "platform/message_text.h"

namespace vandrel {

namespace {

namespace fs = std::filesystem;

constexpr int kLevelsUp = 4;
constexpr const char* kInstalledPart = "share/vandrel/experiments";

fs::path Canonical(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::weakly_canonical(p, ec);
  return ec ? p.lexically_normal() : c;
}

bool LiesInside(const fs::path& inner, const fs::path& outer) {
  // Works on whole path components, so /a/build2 is not inside /a/build: the relative path starts
  // with "..".
  const fs::path rel = Canonical(inner).lexically_relative(Canonical(outer));
  return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

std::vector<std::string> ExperimentsDirectoryCandidates(const std::string& ownBinary) {
  std::vector<std::string> candidates;
  fs::path dir = Canonical(fs::path(ownBinary)).parent_path();
  // For /opt/v/bin/prog the bases are /opt/v, /opt and /; the root has no relative part, so the
  // loop ends there after three levels.
  for (int level = 1; level <= kLevelsUp && dir.has_relative_path(); ++level) {
    dir = dir.parent_path();
    candidates.push_back((dir / kInstalledPart).string());
  }
  if (LiesInside(ownBinary, VANDREL_BUILD_DIR)) candidates.push_back(VANDREL_SOURCE_EXPERIMENTS_DIR);
  candidates.push_back(VANDREL_INSTALL_EXPERIMENTS_DIR);
  return candidates;
}

std::string FindExperimentsDirectory(const std::string& ownBinary) {
  std::string looked;
  for (const std::string& dir : ExperimentsDirectoryCandidates(ownBinary)) {
    std::error_code ec;
    if (fs::is_regular_file(fs::path(dir) / "index.txt", ec)) return dir.back() == '/' ? dir : dir + '/';
    looked += (looked.empty() ? "" : ", ") + EscapedForMessage(dir);
  }
  throw Error("the library of experiments cannot be found (looked in " + looked + ")");
}

SavedSimulation StartFromExperiment(Simulation& sim, RunControl& run, const Experiment& experiment) {
  SavedSimulation saved = ReadExperimentSimulation(experiment, sim.TheNeuron);
  StartFromSaved(sim, run, saved);
  return saved;
}

}  // namespace vandrel
