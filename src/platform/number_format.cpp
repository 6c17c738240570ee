#include "platform/number_format.h"

#include <bit>
#include <cmath>
#include <limits>

#include "platform/float_chars.h"

namespace vandrel {

namespace {

// A finite value as its significant decimal digits: value = 0.d1d2... shifted
// so that `point` digits lie before the separator (point may be negative or
// beyond the digits). Zero has no digits.
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;
};

// Number of binary digits after the point in the exact value.
int FractionalBits(double v) {
  if (v == 0) return 0;
  int e = 0;
  const double m = std::frexp(std::fabs(v), &e);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(m, 53));
  const int lowBit = e - 53 + std::countr_zero(mantissa);
  return lowBit < 0 ? -lowBit : 0;
}

// A dyadic value with f fractional bits has exactly f decimals, so printing
// with that precision yields the whole exact expansion and no rounding.
Decimal ExactDecimal(double v) {
  Decimal d;
  d.negative = std::signbit(v) && v != 0;
  char buf[1500];
  std::string text(buf, FixedChars(buf, buf + sizeof buf, std::fabs(v), FractionalBits(v)));
  const std::size_t dot = text.find('.');
  int point = static_cast<int>(dot == std::string::npos ? text.size() : dot);
  if (dot != std::string::npos) text.erase(dot, 1);
  std::size_t lead = 0;
  while (lead < text.size() && text[lead] == '0') ++lead;
  text.erase(0, lead);
  point -= static_cast<int>(lead);
  while (!text.empty() && text.back() == '0') text.pop_back();
  d.digits = std::move(text);
  d.point = d.digits.empty() ? 0 : point;
  return d;
}

// Keeps the digits before index k, half away from zero: with the exact
// digits at hand, a first dropped digit of 5 or more rounds the magnitude up.
void RoundAt(Decimal& d, int k) {
  if (k >= static_cast<int>(d.digits.size())) return;
  const bool up = k >= 0 && d.digits[static_cast<std::size_t>(k)] >= '5';
  d.digits.resize(static_cast<std::size_t>(k < 0 ? 0 : k));
  if (up) {
    int i = static_cast<int>(d.digits.size()) - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
      d.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++d.digits[static_cast<std::size_t>(i)];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.point = 0;
}

// Digit at position i of the decimal expansion, counted from the first digit
// before the separator (0) to the left (negative) or right.
char DigitAt(const Decimal& d, int i) {
  return (i >= 0 && i < static_cast<int>(d.digits.size())) ? d.digits[static_cast<std::size_t>(i)]
                                                           : '0';
}

// Integer part and `decimals` decimals of an already rounded value.
std::string FixedDigits(const Decimal& d, int decimals, char separator) {
  std::string out;
  out.reserve(static_cast<std::size_t>((d.point > 0 ? d.point : 1) + decimals + 1));
  if (d.point <= 0) {
    out.push_back('0');
  } else {
    for (int i = 0; i < d.point; ++i) out += DigitAt(d, i);
  }
  if (decimals > 0) {
    out += separator;
    for (int i = 0; i < decimals; ++i) out += DigitAt(d, d.point + i);
  }
  return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string NonFinite(double v) {
  if (std::isnan(v)) return "nan";
  return v < 0 ? "-inf" : "inf";
}

// d.ddde+XX with `decimals` mantissa decimals.
std::string Exponent(double v, int decimals) {
  Decimal d = ExactDecimal(v);
  RoundAt(d, decimals + 1);
  const int e = d.digits.empty() ? 0 : d.point - 1;
  std::string out = d.negative ? "-" : "";
  out += DigitAt(d, 0);
  if (decimals > 0) {
    out += '.';
    for (int i = 1; i <= decimals; ++i) out += DigitAt(d, i);
  }
  out += e < 0 ? "e-" : "e+";
  const int mag = e < 0 ? -e : e;
  if (mag < 10) out += '0';
  out += std::to_string(mag);
  return out;
}

std::string PadLeft(std::string text, int minWidth) {
  if (static_cast<int>(text.size()) < minWidth)
    text.insert(0, static_cast<std::size_t>(minWidth) - text.size(), ' ');
  return text;
}

std::string Fit(std::string text, double value, int minWidth, int maxChars) {
  text = PadLeft(std::move(text), minWidth);
  if (static_cast<int>(text.size()) <= maxChars) return text;
  if (std::isfinite(value)) {
    for (int decimals = maxChars; decimals >= 0; --decimals) {
      std::string e = Exponent(value, decimals);
      if (static_cast<int>(e.size()) <= maxChars) return PadLeft(std::move(e), minWidth);
    }
  }
  text.resize(static_cast<std::size_t>(maxChars < 0 ? 0 : maxChars));
  return text;
}

}  // namespace

std::string FormatInteger(std::int64_t value) { return std::to_string(value); }

std::string FormatFixed(double value, int decimals) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (decimals < 0) decimals = 0;
  Decimal d = ExactDecimal(value);
  RoundAt(d, d.point + decimals);
  std::string out;
  if (d.negative) out.push_back('-');
  out += FixedDigits(d, decimals, '.');
  return out;
}

std::string FormatFixedField(double value, int minWidth, int decimals, int maxChars) {
  return Fit(FormatFixed(value, decimals), value, minWidth, maxChars);
}

std::string FormatIntegerField(std::int64_t value, int minWidth, int maxChars) {
  return Fit(FormatInteger(value), static_cast<double>(value), minWidth, maxChars);
}

std::string FormatGeneral(double value, char decimalSeparator) {
  if (!std::isfinite(value)) return NonFinite(value);
  Decimal d = ExactDecimal(value);
  RoundAt(d, 15);
  if (d.digits.empty()) return "0";
  const std::string sign = d.negative ? "-" : "";
  const int e = d.point - 1;
  const int count = static_cast<int>(d.digits.size());
  if (e >= -5 && e < 15) {
    const int decimals = count - d.point > 0 ? count - d.point : 0;
    return sign + FixedDigits(d, decimals, decimalSeparator);
  }
  std::string out = sign + d.digits.substr(0, 1);
  if (count > 1) out += decimalSeparator + d.digits.substr(1);
  out += 'E';
  out += std::to_string(e);
  return out;
}

std::optional<std::int32_t> ParseWholeNumber(const std::string& text) {
  std::size_t i = 0, end = text.size();
  while (i < end && IsBlank(text[i])) ++i;
  while (end > i && IsBlank(text[end - 1])) --end;
  bool negative = false;
  if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == end) return std::nullopt;
  std::int64_t value = 0;
  for (; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<double> ParseRealNumber(const std::string& text, char decimalSeparator) {
  std::size_t i = 0, end = text.size();
  while (i < end && IsBlank(text[i])) ++i;
  while (end > i && IsBlank(text[end - 1])) --end;
  std::string s = text.substr(i, end - i);
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.erase(0, 1);
  }
  // Only digits, one separator and an exponent: from_chars alone would take
  // "inf", "nan" and a second sign.
  bool digits = false, separator = false;
  std::size_t k = 0;
  for (; k < s.size(); ++k) {
    const char c = s[k];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if ((c == '.' || c == decimalSeparator) && !separator) {
      separator = true;
      s[k] = '.';
    } else {
      break;
    }
  }
  if (!digits) return std::nullopt;
  if (k < s.size()) {
    if (s[k] != 'e' && s[k] != 'E') return std::nullopt;
    std::size_t e = k + 1;
    if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
    if (e == s.size()) return std::nullopt;
    for (; e < s.size(); ++e)
      if (s[e] < '0' || s[e] > '9') return std::nullopt;
  }
  double value = 0;
  if (!ReadDecimal(s, value)) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace vandrel
