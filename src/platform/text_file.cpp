/*
 * Cuts a text into lines at any of three line ends, and passes written lines to a SaveFile, which
 * Close commits.
 */
#include "platform/text_file.h"

namespace vandrel {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back();
      // CR LF is one end: "a\r\nb" gives two lines, not three.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

void TextFileWriter::WriteLine(std::string_view line) {
  file_.Write(line);
  file_.Write("\r\n");
}

void TextFileWriter::Close() { file_.Commit(); }

}  // namespace vandrel
