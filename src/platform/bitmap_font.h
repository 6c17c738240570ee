// The type of the pictures the program rasterises without a window system
// (vandrel-batch --export): one fixed 5 x 7 pixel glyph for every printable
// ASCII character, in cells of 6 x 9 pixels.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vandrel {

inline constexpr int kGlyphWidth = 5, kGlyphHeight = 7;
inline constexpr int kGlyphAdvance = 6;  // a column of space between glyphs

// The glyph of c: kGlyphHeight rows, top first, bit 4 the leftmost pixel.
// A character outside ' '..'~' (UTF-8 bytes included) is drawn as '?'.
const std::array<std::uint8_t, kGlyphHeight>& Glyph(char c);

// The width in pixels of text set in the font (no space after the last glyph).
int TextWidth(std::string_view text);

// UTF-8 text as the font sets it: one character per code point, the dashes
// and the minus sign (U+2012..U+2015, U+2212) as '-', anything else beyond
// ASCII as '?'.
std::string FontText(std::string_view utf8);

}  // namespace vandrel
