/*
 * Keeps a folder's copy replaceable in steps: a write fills the fresh directory, moves the current
 * one aside, moves the fresh one in and deletes the old. Reading tries the current directory, then
 * the one moved aside, and passes over the fresh one, which may be half written. Failures to
 * create, remove or rename become an Error with the path and the system's reason.
 */
#include "app/unsaved_copy.h"

#include <filesystem>
#include <system_error>

#include "archive/simulation_files.h"
#include "platform/error.h"

namespace vandrel {

namespace {

namespace fs = std::filesystem;

struct CopyPlaces {
  fs::path current, fresh, replaced;
};

CopyPlaces PlacesIn(const std::string& folder) {
  const fs::path base(folder);
  return {base / "simulation", base / "simulation.new", base / "simulation.old"};
}

[[noreturn]] void Fail(const char* what, const fs::path& path, const std::error_code& e) {
  throw Error(std::string(what) + " " + path.string() + ": " + e.message());
}

void RemoveAll(const fs::path& path) {
  // symlink_status looks at a link itself, so a dangling link still counts as present; remove_all
  // then deletes the link, not its target.
  std::error_code e;
  // Nothing there, or nothing that could be there (a file in the way of
  // its folder, which creating it reports): nothing to remove.
  if (!fs::exists(fs::symlink_status(path, e)) || e) return;
  fs::remove_all(path, e);
  if (e) Fail("Cannot remove", path, e);
}

void Rename(const fs::path& from, const fs::path& to) {
  std::error_code e;
  fs::rename(from, to, e);
  if (e) Fail("Cannot rename", from, e);
}

// A plain file of that name, or a path that cannot be examined, counts as absent.
bool Exists(const fs::path& path) {
  std::error_code e;
  return fs::is_directory(path, e);
}

}  // namespace

void WriteUnsavedCopy(const std::string& folder, const Simulation& sim,
                      const std::string& description, const Clock& clock) {
  const CopyPlaces at = PlacesIn(folder);
  // Files left by a write that was cut short must not mix with the new ones.
  RemoveAll(at.fresh);
  std::error_code e;
  fs::create_directories(at.fresh, e);
  if (e) Fail("Cannot create", at.fresh, e);
  const std::string dir = at.fresh.string() + "/";
  const DateTimeText now = clock();
  const std::string name =
      sim.Save.SimulationName.empty() ? SimulationNameOf(now) : sim.Save.SimulationName;
  WriteFrequenciesFile(sim.TheNeuron, sim.Stim.FreqTab(), dir);
  WriteInitialFile(sim.TheNeuron, dir, '.');
  WriteDescriptionFile(dir, name, now, description);
  // Two renames, with a whole copy under one of the two names between them
  // (ReadUnsavedCopy looks for both).
  if (Exists(at.current)) {
    // Done only while a current copy exists: after a stop between the two renames, the replaced
    // directory is the one whole copy and has to last until the fresh one is in place.
    RemoveAll(at.replaced);
    Rename(at.current, at.replaced);
  }
  Rename(at.fresh, at.current);
  RemoveAll(at.replaced);
}

bool HasUnsavedCopy(const std::string& folder) {
  const CopyPlaces at = PlacesIn(folder);
  return Exists(at.current) || Exists(at.replaced);
}

std::optional<SavedSimulation> ReadUnsavedCopy(const std::string& folder, const TNeuron& model) {
  const CopyPlaces at = PlacesIn(folder);
  // The order matters: when both exist, the replaced one is older and may be partly deleted.
  for (const fs::path& place : {at.current, at.replaced})
    if (Exists(place)) return ReadSavedSimulation(place.string() + "/", model);
  return std::nullopt;
}

void RemoveUnsavedCopy(const std::string& folder) {
  const CopyPlaces at = PlacesIn(folder);
  for (const fs::path& place : {at.current, at.fresh, at.replaced}) RemoveAll(place);
}

}  // namespace vandrel
