// Directories of the simulation database. Paths use '/' as the separator; a
// trailing '/' is allowed.
#pragma once

#include <string>

namespace vandrel {

bool DirectoryExists(const std::string& path);

// Creates the last level of `path` only (its parent must exist). True when
// the directory was created; false on any failure, an existing entry of that
// name included.
bool CreateDirectoryLevel(const std::string& path);

enum class NewDirectory { Created, NameTaken, Failed };

// CreateDirectoryLevel telling apart a name already taken by any entry (the
// creation is atomic, so of two processes claiming one name exactly one gets
// Created) from any other failure.
NewDirectory CreateNewDirectory(const std::string& path);

// Whether a directory can be made in the existing directory `dir`, found by
// making one there under a hidden name of its own (".vandrel-check-" and six
// random characters) and removing it at once: permissions alone do not tell
// (root passes every access check, yet nothing can be made in /proc). False
// with errno holding the system's reason when it cannot.
bool CanMakeDirectoryIn(const std::string& dir);

}  // namespace vandrel
