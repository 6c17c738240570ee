// The number texts of the tables, the saved files and the input fields.
//
// Every rounding here is half away from zero on the exact decimal expansion
// of the stored binary value: -63.25 with one decimal is -63.3, while 1523.45,
// stored as 1523.4499999999999..., is 1523.4.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vandrel {

// Decimal digits with a leading '-' when negative; no sign, grouping or padding.
std::string FormatInteger(std::int64_t value);

// Fixed point with `decimals` decimals (0 gives no separator), a full stop as
// the separator whatever the locale, no grouping. A negative value keeps its
// '-' even when it rounds to zero (-0.04 with one decimal is "-0.0"); zero,
// negative zero included, has no sign. "nan", "inf" and "-inf" stand for the
// values that have no digits.
std::string FormatFixed(double value, int decimals);

// A field of the numerical table: FormatFixed right-aligned with blanks to
// at least minWidth characters. A text longer than maxChars would lose digits
// if cut, so it is written in exponent form instead, with as many mantissa
// decimals as fit in maxChars: d.ddde+XX (one digit before the full stop, 'e',
// the exponent's sign, at least two exponent digits), e.g. 12345678901234.5
// in 12 characters is "1.234568e+13". Only when not even d e+XX fits is the
// fixed text cut to its first maxChars characters.
std::string FormatFixedField(double value, int minWidth, int decimals, int maxChars);

// An integer right-aligned to minWidth, longer texts treated as above.
std::string FormatIntegerField(std::int64_t value, int minWidth, int maxChars);

// The shortest general form: rounded to at most 15 significant digits,
// without trailing zeros and without a separator when whole, with
// decimalSeparator (0.2 -> "0.2", 5.0 -> "5", -2.5 -> "-2.5" for '.'). Magnitudes
// from 1E-5 up to below 1E15 (after the rounding) are written in fixed
// notation; the others in exponent form with an upper-case E, a '-' only for
// negative exponents and no leading zeros (1E15, -1.5E20, 1.25E-6).
std::string FormatGeneral(double value, char decimalSeparator);

// The whole-number reading of a field's text (the Steps field, the schedule
// editor's columns): blanks and tabs around an optional sign and decimal
// digits within 32 bits. Nothing else is a whole number.
std::optional<std::int32_t> ParseWholeNumber(const std::string& text);

// The reading of a real number in a field: blanks and tabs around an optional
// sign, decimal digits with at most one separator (a full stop or
// decimalSeparator, so that a value shown in the user's form reads back) and
// an optional exponent (1E-5, 2.5e3). Infinities, NaN and hexadecimal forms
// are not numbers here.
std::optional<double> ParseRealNumber(const std::string& text, char decimalSeparator);

}  // namespace vandrel
