// The Steps field of a program's window: the number of steps the next Start
// runs, as the user typed it.
#pragma once

#include <cstdint>
#include <string>

namespace vandrel {

// The field's text as a whole number (ParseWholeNumber's reading; a number
// below 1 runs no step). Throws Error "'<text>' is not a valid integer
// value" for any other text.
std::int32_t ParseStepsField(const std::string& text);

}  // namespace vandrel
