/*
 * Keeps an INI file in memory as its lines, grouped by section, so that an update changes only the
 * entries written and carries comments, order and blank lines through. Loading hands each line to
 * AddLine, which also indexes sections and keys by their folded names. The indexes hold positions
 * in vectors that only grow at the end, so a position stays right once stored. WriteString edits
 * the lines in memory, and nothing reaches the disk until Flush rewrites the whole file.
 */
#include "platform/ini_file.h"

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/error.h"
#include "platform/read_file.h"
#include "platform/save_file.h"
#include "platform/text_file.h"

namespace vandrel {

namespace {

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

// The section name of a header line, or nullopt for any other line.
std::optional<std::string> HeaderName(const std::string& line) {
  const auto first = line.find_first_not_of(" \t");
  if (first == std::string::npos || line[first] != '[') return std::nullopt;
  // Text after the bracket is ignored, and a missing one is tolerated: "[a] x" and "[a" both give
  // "a".
  const auto close = line.find(']', first + 1);
  return Trim(line.substr(first + 1, close == std::string::npos ? std::string::npos : close - first - 1));
}

bool IsComment(const std::string& line) {
  const auto first = line.find_first_not_of(" \t");
  return first != std::string::npos && (line[first] == ';' || line[first] == '#');
}

// The key of an entry line, or nullopt.
std::optional<std::string> EntryKey(const std::string& line) {
  // Tested before the '=' is sought, so ";volume=3" is no entry: a lookup passes over it, and
  // writing volume leaves it in place.
  if (IsComment(line)) return std::nullopt;
  const auto eq = line.find('=');
  if (eq == std::string::npos) return std::nullopt;
  return Trim(line.substr(0, eq));
}

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// The form a name is looked up by: blanks around it removed, ASCII letters
// in lower case.
std::string Folded(const std::string& name) {
  std::string f = Trim(name);
  // Bytes outside A to Z stay as they are, so letters beyond ASCII match only in the same case.
  for (char& c : f)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return f;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

bool IniFile::Load(std::uint64_t maxBytes) {
  std::string text;
  if (!ReadWholeFile(path_, maxBytes, text)) return false;
  std::string_view body = text;
  if (body.starts_with(kByteOrderMark)) {
    // Remembered so that Flush puts the mark back. Left in the text, it would stand before a '['
    // on the first line and hide that header.
    byteOrderMark_ = true;
    body.remove_prefix(kByteOrderMark.size());
  }
  std::vector<std::string> lines = SplitLines(body);
  // A line end closes its line; nothing after the last one is no line.
  if (lines.back().empty()) lines.pop_back();
  for (std::string& line : lines) AddLine(std::move(line));
  return true;
}

void IniFile::AddLine(std::string line) {
  if (const auto name = HeaderName(line)) {
    // emplace keeps the first position for a repeated name. The later section is still stored and
    // written back, but lookups and writes reach the first.
    sectionIndex_.emplace(Folded(*name), sections_.size());
    sections_.push_back(Section{std::move(line), {}, {}, {}});
    return;
  }
  if (sections_.empty()) {
    preamble_.push_back(std::move(line));
    return;
  }
  Section& s = sections_.back();
  if (IsBlank(line)) {
    s.trailingBlanks.push_back(std::move(line));
    return;
  }
  // Blank lines are held back until another line follows, so that an entry added later lands above
  // the gap before the next section. They must move into lines before the key's position is taken:
  // "a=1", "", "b=2" puts b at 2.
  for (auto& blank : s.trailingBlanks) s.lines.push_back(std::move(blank));
  s.trailingBlanks.clear();
  if (const auto key = EntryKey(line)) s.keys.emplace(Folded(*key), s.lines.size());
  s.lines.push_back(std::move(line));
}

const IniFile::Section* IniFile::Find(const std::string& section) const {
  const auto it = sectionIndex_.find(Folded(section));
  return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

IniFile IniFile::ForUpdate(const std::string& path) {
  IniFile f(path);
  std::error_code ec;
  const bool exists = std::filesystem::exists(path, ec);
  // Something other than a regular file in the way (a directory, a FIFO that
  // would block the read) cannot be written over either.
  bool loaded = false;
  try {
    loaded = !exists || f.Load(std::numeric_limits<std::uint64_t>::max());
  } catch (const NotRegularFile&) {
  }
  // An existing file that could not be loaded stops here, since a later Flush would replace
  // contents never read. A file that does not exist yet starts empty.
  if (!loaded) throw Error("Unable to write to " + path);
  return f;
}

IniFile IniFile::Read(const std::string& path, std::uint64_t maxBytes) {
  IniFile f(path);
  if (!f.Load(maxBytes)) throw Error("Unable to read " + path);
  return f;
}

std::vector<std::string> IniFile::Sections() const {
  std::vector<std::string> names;
  // Dereferenced without a test because each stored header begins with '['. Names come in file
  // order with their own spelling, repeats included.
  for (const auto& s : sections_) names.push_back(*HeaderName(s.header));
  return names;
}

bool IniFile::HasSection(const std::string& section) const { return Find(section) != nullptr; }

std::vector<std::string> IniFile::Keys(const std::string& section) const {
  std::vector<std::string> keys;
  if (const Section* s = Find(section)) {
    for (const auto& line : s->lines)
      if (auto k = EntryKey(line)) keys.push_back(*k);
  }
  return keys;
}

std::optional<std::string> IniFile::ReadString(const std::string& section,
                                               const std::string& key) const {
  const Section* s = Find(section);
  if (!s) return std::nullopt;
  const auto it = s->keys.find(Folded(key));
  if (it == s->keys.end()) return std::nullopt;
  const std::string& line = s->lines[it->second];
  // Splits at the first '=', as EntryKey does, so "a = b=c" gives "b=c". A ';' after the value
  // stays part of it.
  return Trim(line.substr(line.find('=') + 1));
}

void IniFile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
  dirty_ = true;
  std::string entry = key + "=" + value;
  // The entry is found again by the key its line reads as, which is the
  // written key unless that key is not one (say, it holds '=').
  const auto entryKey = EntryKey(entry);
  const auto found = sectionIndex_.find(Folded(section));
  if (found == sectionIndex_.end()) {
    // The separating blank line goes to the previous section's trailing blanks, so entries added
    // there later still come above it.
    if (!sections_.empty())
      sections_.back().trailingBlanks.emplace_back();
    else if (!preamble_.empty())
      preamble_.emplace_back();
    Section s{"[" + section + "]", {}, {}, {}};
    if (entryKey) s.keys.emplace(Folded(*entryKey), 0);
    s.lines.push_back(std::move(entry));
    sectionIndex_.emplace(Folded(*HeaderName(s.header)), sections_.size());
    sections_.push_back(std::move(s));
    return;
  }
  Section& s = sections_[found->second];
  if (const auto it = s.keys.find(Folded(key)); it != s.keys.end()) {
    // The whole line is replaced, so the caller's spelling wins: writing 5 to "volume" turns
    // "Volume = 3" into "volume=5". Its position, and so the index, is unchanged.
    s.lines[it->second] = std::move(entry);
    return;
  }
  if (entryKey) s.keys.emplace(Folded(*entryKey), s.lines.size());
  s.lines.push_back(std::move(entry));
}

void IniFile::Flush() {
  if (!dirty_) return;
  try {
    SaveFile out(path_);
    auto put = [&](const std::string& line) {
      out.Write(line);
      out.Write("\r\n");
    };
    if (byteOrderMark_) out.Write(kByteOrderMark);
    for (const auto& line : preamble_) put(line);
    for (const auto& s : sections_) {
      put(s.header);
      for (const auto& line : s.lines) put(line);
      for (const auto& line : s.trailingBlanks) put(line);
    }
    out.Commit();
  } catch (const Error&) {
    throw Error("Unable to write to " + path_);
  }
  // Reached only once Commit has returned; after a failure the changes still count as unsaved and
  // Flush can be called again.
  dirty_ = false;
}

}  // namespace vandrel
