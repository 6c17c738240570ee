// Single-byte text files whose every line ends with CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/save_file.h"

namespace vandrel {

// The lines of a text whose lines may end with CR LF, CR or LF, without
// their ends. What follows the last end is the last line: empty when the
// text ends with a line end (or is empty).
std::vector<std::string> SplitLines(std::string_view text);

// Writes a file that replaces its name only when Close succeeds (SaveFile):
// until then, and after any failure, the earlier file of that name stays as
// it was, or there is none. Every failure (the file cannot be created, a line
// cannot be written, the data cannot be put in place on Close) throws Error
// naming the file: "Cannot create file <path>: <reason>" or "Cannot write
// file <path>: <reason>". After a failure the writer refuses further lines.
// Destroying a writer that was not closed drops what it wrote.
class TextFileWriter {
 public:
  explicit TextFileWriter(std::string path) : file_(std::move(path)) {}

  void WriteLine(std::string_view line);
  void Close();
  const std::string& Path() const { return file_.Path(); }

 private:
  SaveFile file_;
};

}  // namespace vandrel
