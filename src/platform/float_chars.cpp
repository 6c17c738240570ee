#include "platform/float_chars.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/assertion.h"

namespace vandrel {

namespace c_library {

namespace {

char* Printed(char* first, char* last, const char* format, double value, int precision) {
  const int n = std::snprintf(first, static_cast<std::size_t>(last - first), format, precision,
                              value);
  VANDREL_ASSERT(n >= 0 && n < last - first);
  return first + n;
}

}  // namespace

char* FixedChars(char* first, char* last, double value, int precision) {
  return Printed(first, last, "%.*f", value, precision);
}

char* GeneralChars(char* first, char* last, double value, int precision) {
  return Printed(first, last, "%.*g", value, precision);
}

bool ReadDecimal(std::string_view text, double& value) {
  // strtod also takes blanks, signs, "inf", "nan" and hexadecimal forms,
  // which from_chars's general format does not: only these characters pass.
  if (text.empty()) return false;
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'))
      return false;
  if (text[0] == '+') return false;
  const std::string s(text);
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size()) return false;
  // Out of range: too large (an infinity) or too small to be told from zero.
  if (!std::isfinite(v) || (errno == ERANGE && v == 0)) return false;
  value = v;
  return true;
}

}  // namespace c_library

#if defined(__cpp_lib_to_chars)

char* FixedChars(char* first, char* last, double value, int precision) {
  const auto r = std::to_chars(first, last, value, std::chars_format::fixed, precision);
  VANDREL_ASSERT(r.ec == std::errc());
  return r.ptr;
}

char* GeneralChars(char* first, char* last, double value, int precision) {
  const auto r = std::to_chars(first, last, value, std::chars_format::general, precision);
  VANDREL_ASSERT(r.ec == std::errc());
  return r.ptr;
}

bool ReadDecimal(std::string_view text, double& value) {
  double v = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

#else

char* FixedChars(char* first, char* last, double value, int precision) {
  return c_library::FixedChars(first, last, value, precision);
}

char* GeneralChars(char* first, char* last, double value, int precision) {
  return c_library::GeneralChars(first, last, value, precision);
}

bool ReadDecimal(std::string_view text, double& value) {
  return c_library::ReadDecimal(text, value);
}

#endif

}  // namespace vandrel
