// Reading a whole file that the user hands the program, with a bound on its
// size: a file of gigabytes is refused after maxBytes instead of filling the
// memory. Only regular files are read: a FIFO would block the program until
// some writer came, a device or a socket may never end or may change state
// when opened, and a directory has no bytes to give. Such a name is refused
// before it is opened, and the file opened is checked again, so a name
// swapped in between is refused as well.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/error.h"

namespace vandrel {

// The file holds more than the bound. SizeBytes is its size as the system
// knows it.
class FileTooLarge : public Error {
 public:
  FileTooLarge(const std::string& path, std::uint64_t maxBytes, std::optional<std::uint64_t> size)
      : Error(path + " holds more than " + std::to_string(maxBytes) + " bytes"),
        MaxBytes(maxBytes),
        SizeBytes(size) {}
  std::uint64_t MaxBytes;
  std::optional<std::uint64_t> SizeBytes;
};

// The name is a directory, FIFO, socket or device rather than a regular
// file: "<path> is not a regular file", the path escaped for a message.
class NotRegularFile : public Error {
 public:
  explicit NotRegularFile(const std::string& path);
};

// A descriptor of the regular file at path, opened for reading without
// waiting on anything; -1 with errno set when it cannot be opened (missing,
// no permission). Throws NotRegularFile. The caller closes it.
int OpenRegularFile(const std::string& path);

// The bytes of the regular file at path. False when it cannot be opened or
// read, errno then holding the system's reason; throws NotRegularFile, and
// FileTooLarge when it holds more than maxBytes.
bool ReadWholeFile(const std::string& path, std::uint64_t maxBytes, std::string& text);

}  // namespace vandrel
