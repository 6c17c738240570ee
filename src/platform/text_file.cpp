#include "platform/text_file.h"

namespace vandrel {

void TextFileWriter::WriteLine(std::string_view line) {
  file_.Write(line);
  file_.Write("\r\n");
}

void TextFileWriter::Close() { file_.Commit(); }

}  // namespace vandrel
