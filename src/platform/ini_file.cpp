#include "platform/ini_file.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/error.h"

namespace vandrel {

namespace {

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The section name of a header line, or nullopt for any other line.
std::optional<std::string> HeaderName(const std::string& line) {
  const auto first = line.find_first_not_of(" \t");
  if (first == std::string::npos || line[first] != '[') return std::nullopt;
  const auto close = line.find(']', first + 1);
  return Trim(line.substr(first + 1, close == std::string::npos ? std::string::npos : close - first - 1));
}

bool IsComment(const std::string& line) {
  const auto first = line.find_first_not_of(" \t");
  return first != std::string::npos && (line[first] == ';' || line[first] == '#');
}

// The key of an entry line, or nullopt.
std::optional<std::string> EntryKey(const std::string& line) {
  if (IsComment(line)) return std::nullopt;
  const auto eq = line.find('=');
  if (eq == std::string::npos) return std::nullopt;
  return Trim(line.substr(0, eq));
}

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// Lines of the section `name`: [header, end) where end is the next header.
struct Span {
  std::size_t header = 0, end = 0;
};

std::optional<Span> FindSection(const std::vector<std::string>& lines, const std::string& name) {
  const std::string wanted = Trim(name);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto h = HeaderName(lines[i]);
    if (!h || !SameName(*h, wanted)) continue;
    std::size_t end = i + 1;
    while (end < lines.size() && !HeaderName(lines[end])) ++end;
    return Span{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> FindKey(const std::vector<std::string>& lines, const Span& s,
                                   const std::string& key) {
  const std::string wanted = Trim(key);
  for (std::size_t i = s.header + 1; i < s.end; ++i) {
    const auto k = EntryKey(lines[i]);
    if (k && SameName(*k, wanted)) return i;
  }
  return std::nullopt;
}

bool LoadLines(const std::string& path, std::vector<std::string>& lines) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return false;
  const std::string text = buffer.str();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t nl = text.find('\n', start);
    std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return true;
}

}  // namespace

IniFile IniFile::ForUpdate(const std::string& path) {
  IniFile f(path);
  std::error_code ec;
  const bool exists = std::filesystem::exists(path, ec);
  if (exists && !LoadLines(path, f.lines_)) throw Error("Unable to write to " + path);
  return f;
}

IniFile IniFile::Read(const std::string& path) {
  IniFile f(path);
  if (!LoadLines(path, f.lines_)) throw Error("Unable to read " + path);
  return f;
}

std::vector<std::string> IniFile::Sections() const {
  std::vector<std::string> names;
  for (const auto& line : lines_)
    if (auto h = HeaderName(line)) names.push_back(*h);
  return names;
}

bool IniFile::HasSection(const std::string& section) const {
  return FindSection(lines_, section).has_value();
}

std::vector<std::string> IniFile::Keys(const std::string& section) const {
  std::vector<std::string> keys;
  if (const auto s = FindSection(lines_, section)) {
    for (std::size_t i = s->header + 1; i < s->end; ++i)
      if (auto k = EntryKey(lines_[i])) keys.push_back(*k);
  }
  return keys;
}

std::optional<std::string> IniFile::ReadString(const std::string& section,
                                               const std::string& key) const {
  const auto s = FindSection(lines_, section);
  if (!s) return std::nullopt;
  const auto i = FindKey(lines_, *s, key);
  if (!i) return std::nullopt;
  const std::string& line = lines_[*i];
  return Trim(line.substr(line.find('=') + 1));
}

void IniFile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
  dirty_ = true;
  const std::string entry = key + "=" + value;
  const auto s = FindSection(lines_, section);
  if (!s) {
    if (!lines_.empty()) lines_.emplace_back();
    lines_.push_back("[" + section + "]");
    lines_.push_back(entry);
    return;
  }
  if (const auto i = FindKey(lines_, *s, key)) {
    lines_[*i] = entry;
    return;
  }
  std::size_t last = s->end;
  while (last > s->header + 1 && IsBlank(lines_[last - 1])) --last;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(last), entry);
}

void IniFile::Flush() {
  if (!dirty_) return;
  std::string text;
  for (const auto& line : lines_) {
    text += line;
    text += "\r\n";
  }
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (out) out.close();
  if (!out) throw Error("Unable to write to " + path_);
  dirty_ = false;
}

}  // namespace vandrel
