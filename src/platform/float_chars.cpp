#include "platform/float_chars.h"

#include <algorithm>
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

char* ShortestChars(char* first, char* last, double value) {
  // The fewest significant digits whose correctly rounded form reads back
  // (the nearest of that many digits lies in the value's rounding interval
  // whenever any does), as its digits and decimal exponent.
  char sci[40];
  int digits = 1;
  for (; digits < 17; ++digits) {
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, value);
    if (std::strtod(sci, nullptr) == value) break;
  }
  std::snprintf(sci, sizeof sci, "%.*e", digits - 1, value);
  const std::string text(sci);
  const std::size_t e = text.find('e');
  const bool negative = text[0] == '-';
  std::string mantissa = text.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
  mantissa.erase(std::remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
  const int exponent = std::atoi(text.c_str() + e + 1);
  // Exponent form: d[.ddd]e+XX with at least two exponent digits.
  std::string scientific = mantissa.substr(0, 1);
  if (mantissa.size() > 1) scientific.append(".").append(mantissa, 1, std::string::npos);
  char exp[16];
  std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
  scientific += exp;
  // Fixed form: the digits with the point placed, zeros where needed.
  std::string fixed;
  const int point = exponent + 1;  // digits before the point
  const int count = static_cast<int>(mantissa.size());
  if (point <= 0) {
    fixed.append("0.").append(static_cast<std::size_t>(-point), '0').append(mantissa);
  } else if (point >= count) {
    // A whole number: as many characters as the digits with zeros after
    // them, and the exact digits are as short and nearer (to_chars's rule).
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", negative ? -value : value);
    fixed = whole;
  } else {
    fixed.append(mantissa, 0, static_cast<std::size_t>(point)).append(".").append(
        mantissa, static_cast<std::size_t>(point), std::string::npos);
  }
  std::string result = negative ? "-" : "";
  result.append(fixed.size() <= scientific.size() ? fixed : scientific);
  VANDREL_ASSERT(static_cast<std::ptrdiff_t>(result.size()) <= last - first);
  return std::copy(result.begin(), result.end(), first);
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

char* ShortestChars(char* first, char* last, double value) {
  const auto r = std::to_chars(first, last, value);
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

char* ShortestChars(char* first, char* last, double value) {
  return c_library::ShortestChars(first, last, value);
}

bool ReadDecimal(std::string_view text, double& value) {
  return c_library::ReadDecimal(text, value);
}

#endif

}  // namespace vandrel
