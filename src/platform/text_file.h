// Single-byte text files whose every line ends with CR LF.
#pragma once

#include <fstream>
#include <string>
#include <string_view>

namespace vandrel {

// Creates (or empties) the file on construction. Every failure (the file
// cannot be created, a line cannot be written, the data cannot be flushed on
// Close) throws Error naming the file: "Cannot create file <path>: <reason>"
// or "Cannot write file <path>: <reason>". After a failure the writer
// refuses further lines. Destroying a writer that was not closed closes the
// file without reporting, for the way out of an error.
class TextFileWriter {
 public:
  explicit TextFileWriter(std::string path);
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  void WriteLine(std::string_view line);
  void Close();
  const std::string& Path() const { return path_; }

 private:
  [[noreturn]] void Fail(const char* what);

  std::string path_;
  std::ofstream out_;
  bool failed_ = false;
};

}  // namespace vandrel
