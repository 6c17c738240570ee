// Floating-point values to and from decimal text, the same characters with
// every C++ standard library. Where the library has the floating-point forms
// of std::to_chars and std::from_chars they are used; where it has not (the
// WebAssembly build's), the C library's printf and strtod, which give the
// same characters: "%.*f" and "%.*g" are defined as the exact decimal
// expansion correctly rounded, and so is strtod's reading. The C forms are
// only used under the "C" locale, which a library without these forms (no
// locale support but "C") always has.
#pragma once

#include <cstddef>
#include <string_view>

namespace vandrel {

// Writes `value` in fixed notation with `precision` decimals into
// [first, last), as std::to_chars(..., chars_format::fixed, precision);
// returns the end of the text. The buffer must hold it (asserted).
char* FixedChars(char* first, char* last, double value, int precision);

// The same in general notation with `precision` significant digits, as
// std::to_chars(..., chars_format::general, precision) and printf "%.*g".
char* GeneralChars(char* first, char* last, double value, int precision);

// The shortest text that reads back as `value` (finite), in fixed or in
// exponent form, whichever is shorter (fixed when they tie), as
// std::to_chars(first, last, value).
char* ShortestChars(char* first, char* last, double value);

// Reads the whole of `text` as a decimal number (digits, a full stop and an
// exponent, as std::from_chars's general format); false, `value` unchanged,
// when it is not one or lies outside the finite doubles.
bool ReadDecimal(std::string_view text, double& value);

// The C library's forms of the three, which the functions above use where
// the standard library has no floating-point to_chars; public so that a test
// holds them to the standard library's forms on every build.
namespace c_library {
char* FixedChars(char* first, char* last, double value, int precision);
char* GeneralChars(char* first, char* last, double value, int precision);
char* ShortestChars(char* first, char* last, double value);
bool ReadDecimal(std::string_view text, double& value);
}  // namespace c_library

}  // namespace vandrel
