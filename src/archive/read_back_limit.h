// The bound on the size of a saved file that is read back (a schedule given
// to vandrel-batch --schedule, the files of --from): far beyond anything the
// program writes (a schedule of 16 rows takes about a kilobyte, rows of
// 100,000 entries a few megabytes), small enough to read into memory anywhere.
#pragma once

#include <cstdint>
#include <string>

#include "platform/read_file.h"

namespace vandrel {

inline constexpr std::uint64_t kReadBackLimitBytes = std::uint64_t{64} << 20;

// "<path>: the <what> is larger than 64 MB (<size> bytes)", the size left out
// when the system does not know it (a device or a pipe); the path escaped
// for a message.
std::string TooLargeMessage(const std::string& path, const std::string& what, const FileTooLarge& e);

}  // namespace vandrel
