// The decimal separator of the user's locale, for the texts that follow it
// (the parameter values shown and saved). Nothing keeps it: the programs
// read it once and pass it to what formats such numbers.
#pragma once

namespace vandrel {

// The decimal separator of the C library locale named by the environment
// (LC_ALL, LC_NUMERIC, LANG); '.' when that locale is unknown. The process's
// own locale is not changed.
char EnvironmentDecimalSeparator();

}  // namespace vandrel
