/*
 * Leaves the reading to ParseWholeNumber and turns its empty result into an Error quoting the
 * typed text.
 */
#include "app/steps_field.h"

#include "platform/error.h"
#include "platform/number_format.h"

namespace vandrel {

std::int32_t ParseStepsField(const std::string& text) {
  if (const auto value = ParseWholeNumber(text)) return *value;
  throw Error("'" + text + "' is not a valid integer value");
}

}  // namespace vandrel
