// The decimal separator of the user's locale, for the texts that follow it
// (the parameter values shown and saved). One process-wide setting: the
// desktop program sets it from the user's locale, vandrel-batch from the C
// library locale of its environment; until then it is a full stop.
#pragma once

namespace vandrel {

char DecimalSeparator();
void SetDecimalSeparator(char separator);

// The decimal separator of the C library locale named by the environment
// (LC_ALL, LC_NUMERIC, LANG); '.' when that locale is unknown. The process's
// own locale is not changed.
char EnvironmentDecimalSeparator();

}  // namespace vandrel
