// Reading a stimulus schedule back from a saved "frequencies.txt".
#pragma once

#include <cstdint>
#include <string>

#include "model/stimulus.h"

namespace vandrel {

// The schedule of `rows` inputs as WriteFrequenciesFile wrote it: section
// "Frequencies" with count = rows, and per row r a section "r" with count
// (1 or more), k.v and k.q for k below count (32-bit integers) and type "ext"
// (Mode 0) or "ext random" (Mode 1, exactly one entry). Keys beyond count, as
// a shortened row leaves them, are ignored. Any other content throws Error in
// one line naming the file, the section and the key, e.g.
// "frequencies.txt: section [6], key 1.q: 'x' is not an integer"; bytes of
// the file or its name that are not printable appear escaped and a quoted
// value is cut after about 40 columns (QuotedForMessage). The file may start
// with a UTF-8 byte order mark and end its lines with CR LF, LF or CR. A file
// larger than kReadBackLimitBytes is refused unread:
// "frequencies.txt: the schedule file is larger than 64 MB (70000000 bytes)".
TFreqTab ReadFrequenciesFile(const std::string& path, std::int32_t rows);

}  // namespace vandrel
