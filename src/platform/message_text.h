// Text from a file or a command line, made safe to show inside a one-line
// message: whatever the bytes, the message stays one line of printable text
// that cannot steer a terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vandrel {

// How many columns of a quoted value a message shows before cutting it.
inline constexpr std::size_t kQuotedValueColumns = 40;

// `text` with every byte that is not printable written as an escape: "\r",
// "\n", "\t", "\\" for a backslash and "\x1b" (two lower-case hex digits)
// for any other control character, a C1 control or a byte that is not part
// of valid UTF-8. Valid printable UTF-8 stays as it is. When the result
// would take more than maxColumns columns (an escape counts its length, a
// character one), it is cut there and "…" appended.
std::string EscapedForMessage(std::string_view text, std::size_t maxColumns = std::string::npos);

// "'" + EscapedForMessage(text, kQuotedValueColumns) + "'": a value as a
// message quotes it.
std::string QuotedForMessage(std::string_view text);

}  // namespace vandrel
