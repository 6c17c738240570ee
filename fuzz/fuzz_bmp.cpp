// The BMP reader on any bytes: it refuses them or gives a picture whose
// encoding reads back as the same picture.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_support.h"
#include "platform/bmp.h"
#include "platform/error.h"

using namespace vandrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Picture picture(1, 1);
  try {
    picture = DecodeBmp(std::span<const std::uint8_t>(data, size));
  } catch (const Error& e) {
    fuzz::CheckOneLine(e.what());
    return 0;
  }
  const std::vector<std::uint8_t> encoded = EncodeBmp(picture);
  if (!(DecodeBmp(encoded) == picture)) fuzz::Broken("an encoded picture reads back different");
  return 0;
}
