#include "platform/text_file.h"

#include <cerrno>
#include <cstring>

#include "platform/error.h"

namespace vandrel {

TextFileWriter::TextFileWriter(std::string path) : path_(std::move(path)) {
  errno = 0;
  out_.open(path_, std::ios::binary | std::ios::trunc);
  if (!out_) Fail("Cannot create file ");
}

void TextFileWriter::Fail(const char* what) {
  const int code = errno;
  failed_ = true;
  std::string message = what + path_;
  if (code != 0) message += std::string(": ") + std::strerror(code);
  throw Error(message);
}

void TextFileWriter::WriteLine(std::string_view line) {
  if (failed_ || !out_.is_open()) {
    errno = 0;
    Fail("Cannot write file ");
  }
  errno = 0;
  out_.write(line.data(), static_cast<std::streamsize>(line.size()));
  out_.write("\r\n", 2);
  if (!out_) Fail("Cannot write file ");
}

void TextFileWriter::Close() {
  if (failed_) {
    errno = 0;
    Fail("Cannot write file ");
  }
  errno = 0;
  out_.close();
  if (!out_) Fail("Cannot write file ");
}

}  // namespace vandrel
