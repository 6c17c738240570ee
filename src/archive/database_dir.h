// The database on disk: a base directory holding one directory per saved
// simulation, "simulation_" + the date and time of the save. Paths use '/'
// as the separator and directory paths end with it.
#pragma once

#include <string>

namespace vandrel {

// $HOME/baza (the home directory from the password database when HOME is
// unset or empty).
std::string DefaultBaseDir();

// The text of a path with a leading "~/" (or a lone "~") replaced by the home
// directory, as a shell does; any other text unchanged.
std::string HomeExpanded(const std::string& pathText);

// The name of a simulation's directory: "simulation_" + simName with every
// blank replaced by "_" and then every ':' by '.'.
std::string SimulationDirName(const std::string& simName);

// The message when the base directory text is empty.
inline constexpr const char* kEmptyBaseDirMessage =
    "Enter the directory of the database to save to";

// The directory steps of the save dialog's Save button: the base directory
// (pathText with a trailing '/' added when missing) is created if missing,
// one level only; then a new simulation directory under it. A new simulation
// never writes into an existing directory: when SimulationDirName(simName) is
// taken (two saves within one second, by this process or another) the next
// free of name + "_2", "_3", ... is made, each claimed by one mkdir that
// fails on an existing name, so no two saves can ever share one. Returns the
// simulation directory, ending with '/'. Throws Error kEmptyBaseDirMessage,
// "Cannot crate " + base directory, or "Cannot create " + the simulation
// directory of the plain name (both with their trailing '/').
std::string CreateSimulationDirectory(const std::string& pathText, const std::string& simName);

// Whether CreateSimulationDirectory(pathText, ...) can begin, asked before a
// long run rather than after it: the base directory exists and a directory
// can be made in it, or its parent does so that it can be made (tried, not
// guessed from permissions: see CanMakeDirectoryIn). Throws Error
// kEmptyBaseDirMessage, "Cannot crate " + base directory (with its trailing
// '/') when it can be neither found nor made, or "Cannot write into " + base
// directory + ": " + the system's reason.
void CheckBaseDirectory(const std::string& pathText);

}  // namespace vandrel
