// The copy of an unsaved simulation that the desktop program keeps on disk
// while it runs, so that a crash or a kill loses none of the user's setup:
// its schedule ("frequencies.txt"), its parameters ("initial.txt") and its
// description ("desc.txt"), as a save writes them and Open simulation reads
// them. The steps of the run are not part of it.
//
// The copy lives in a folder of the program's own. A new copy is written
// whole beside the old one and then takes its place by renaming, so that
// whenever the program is stopped, one whole copy (the new or the old) is
// found, never a cut one: "simulation" is the copy, "simulation.new" one
// being written, "simulation.old" the one it replaces, for the moment
// between the two renames.
#pragma once

#include <optional>
#include <string>

#include "app/simulation.h"
#include "archive/date_time.h"
#include "archive/saved_simulation.h"

namespace vandrel {

// Writes the copy of sim's schedule and parameters (reals with a full stop)
// and the description into folder, which is created with its parents when
// missing. The copy is named as the last "Save as a new database" named the
// simulation, or after the date and time of `clock` before any. Throws Error
// naming what cannot be made or written; the earlier copy then stays.
void WriteUnsavedCopy(const std::string& folder, const Simulation& sim,
                      const std::string& description, const Clock& clock = LocalDateTime);

// Whether folder holds a copy.
bool HasUnsavedCopy(const std::string& folder);

// The copy in folder, read as ReadSavedSimulation reads a saved simulation
// (its Error when the copy cannot be read); nothing when there is none.
std::optional<SavedSimulation> ReadUnsavedCopy(const std::string& folder, const TNeuron& model);

// Removes the copy from folder, if any (the folder itself stays). Throws
// Error when it cannot be removed.
void RemoveUnsavedCopy(const std::string& folder);

}  // namespace vandrel
