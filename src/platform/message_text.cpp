/*
 * Turns arbitrary bytes into one line of printable text by walking them left to right and making
 * one unit per step: an escape, a plain ASCII character or a whole UTF-8 sequence.
 * Utf8SequenceLength decides whether bytes from 0x80 up stay as they are; those it refuses go
 * through AppendHexEscape one at a time. A unit is added whole or not at all, so a cut never
 * splits an escape or a character.
 */
#include "platform/message_text.h"

#include <cstdint>

namespace vandrel {

namespace {

// The length of the valid UTF-8 sequence starting at text[i] (2 to 4), or 0
// when the bytes there are not one: overlong forms, surrogates and values
// above U+10FFFF included.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t lead = byte(i);
  std::size_t length = 0;
  std::uint32_t code = 0, minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1Fu, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0Fu, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07u, minimum = 0x10000;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
    code = (code << 6) | (byte(i + k) & 0x3Fu);
  }
  // The minimum refuses overlong forms: E0 80 AF decodes to 0x2F, below 0x800.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  // The C1 controls U+0080..U+009F act on terminals as escapes do.
  if (code <= 0x9F) return 0;
  return length;
}

void AppendHexEscape(std::string& out, std::uint8_t b) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[b >> 4];
  out += kHex[b & 0x0F];
}

}  // namespace

std::string EscapedForMessage(std::string_view text, std::size_t maxColumns) {
  std::string out;
  std::size_t columns = 0;
  std::string unit;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<std::uint8_t>(text[i]);
    std::size_t consumed = 1, width = 1;
    unit.clear();
    if (b == '\\') {
      unit = "\\\\";
    } else if (b == '\r') {
      unit = "\\r";
    } else if (b == '\n') {
      unit = "\\n";
    } else if (b == '\t') {
      unit = "\\t";
    } else if (b >= 0x20 && b < 0x7F) {
      unit = static_cast<char>(b);
    } else if (const std::size_t n = b >= 0x80 ? Utf8SequenceLength(text, i) : 0; n > 0) {
      unit = text.substr(i, n);
      consumed = n;
    } else {
      // One byte is consumed, so the next is examined afresh: C2 41 gives \xc2 followed by A.
      AppendHexEscape(unit, b);
    }
    if (unit.size() > 1 && consumed == 1) width = unit.size();
    // The ellipsis comes on top of maxColumns: 41 letters with a limit of 40 give 40 letters and
    // the mark.
    if (columns + width > maxColumns) {
      out += "\xE2\x80\xA6";  // …
      break;
    }
    out += unit;
    columns += width;
    i += consumed;
  }
  return out;
}

std::string QuotedForMessage(std::string_view text) {
  std::string quoted(1, '\'');
  quoted += EscapedForMessage(text, kQuotedValueColumns);
  quoted += '\'';
  return quoted;
}

}  // namespace vandrel
