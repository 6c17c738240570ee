#include "platform/locale.h"

#include <langinfo.h>
#include <locale.h>

namespace vandrel {

char EnvironmentDecimalSeparator() {
  locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) return '.';
  const char* radix = nl_langinfo_l(RADIXCHAR, loc);
  // A multi-byte separator cannot be written into single-byte text.
  const char separator = (radix != nullptr && radix[0] != '\0' && radix[1] == '\0') ? radix[0] : '.';
  freelocale(loc);
  return separator;
}

}  // namespace vandrel
