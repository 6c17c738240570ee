/*
 * Words the refusal of an oversized file; the limit comes from the exception, shifted right by 20
 * bits, so 67108864 bytes reads as 64.
 */
#include "archive/read_back_limit.h"

#include "platform/message_text.h"

namespace vandrel {

std::string TooLargeMessage(const std::string& path, const std::string& what, const FileTooLarge& e) {
  std::string message = EscapedForMessage(path) + ": the " + what + " is larger than " +
                        std::to_string(e.MaxBytes >> 20) + " MB";
  if (e.SizeBytes) message += " (" + std::to_string(*e.SizeBytes) + " bytes)";
  return message;
}

}  // namespace vandrel
