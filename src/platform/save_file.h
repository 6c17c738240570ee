// A file that appears under its name only when it was written completely.
//
// The bytes go to a temporary file in the same directory ("." + name +
// ".tmp" + a number), which Commit flushes to the disk and renames over the
// final name in one step. Until then, and whenever a write fails, the earlier
// file of that name stays as it was (or there is none): a full disk, a file
// size limit or a crash never leaves a cut file that looks whole.
//
// A name that already holds something other than a regular file (a device
// such as /dev/null) is written in place, since it cannot be replaced; a
// symbolic link is followed, so its target is the file replaced. A replaced
// file keeps its permission bits.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vandrel {

class SaveFile {
 public:
  // Opens the temporary file. Throws Error "Cannot create file <path>:
  // <reason>" when it cannot be made, or when the existing file is a
  // directory or is not writable.
  explicit SaveFile(std::string path);
  // Without a Commit the temporary file is removed and the earlier file stays.
  ~SaveFile();
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  // Appends bytes (buffered). Throws Error "Cannot write file <path>:
  // <reason>"; after a failure every further call throws the same way.
  void Write(std::string_view bytes);
  // Writes what is buffered, flushes it to the disk and puts the file in place
  // of `path`. Throws Error "Cannot write file <path>: <reason>", leaving the
  // earlier file.
  void Commit();

  // The final name, as given.
  const std::string& Path() const { return path_; }

 private:
  [[noreturn]] void Fail(const char* what, int error);
  void Drain();
  void Discard() noexcept;

  std::string path_;    // the name as given, for messages
  std::string target_;  // the file replaced (path_ or where its link points)
  std::string temp_;    // empty when writing in place
  std::string buffer_;
  int fd_ = -1;
  bool failed_ = false;
  bool done_ = false;
};

}  // namespace vandrel
