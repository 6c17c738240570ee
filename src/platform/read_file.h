// Reading a whole file that the user hands the program, with a bound on its
// size: a file of gigabytes, or a device that never ends (/dev/zero), is
// refused after maxBytes instead of filling the memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/error.h"

namespace vandrel {

// The file holds more than the bound. SizeBytes is its size when the system
// knows it (a regular file), nullopt for a device or a pipe.
class FileTooLarge : public Error {
 public:
  FileTooLarge(const std::string& path, std::uint64_t maxBytes, std::optional<std::uint64_t> size)
      : Error(path + " holds more than " + std::to_string(maxBytes) + " bytes"),
        MaxBytes(maxBytes),
        SizeBytes(size) {}
  std::uint64_t MaxBytes;
  std::optional<std::uint64_t> SizeBytes;
};

// The bytes of the file at path. False when it cannot be opened or read (a
// directory included); throws FileTooLarge when it holds more than maxBytes.
bool ReadWholeFile(const std::string& path, std::uint64_t maxBytes, std::string& text);

}  // namespace vandrel
