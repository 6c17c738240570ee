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

}  // namespace vandrel
