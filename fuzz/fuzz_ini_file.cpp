// The INI reader and writer. The input is a file (the bytes up to the first
// NUL) and a list of entries to write (the bytes after it). Checks:
// - reading any file gives sections and keys that can be looked up again;
// - the entries written through one IniFile leave the bytes that writing them
//   one IniFile each (read, write one, flush) leaves, as the profile
//   functions would;
// - every entry reads back with its value where its names can be read back.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/error.h"
#include "platform/ini_file.h"

using namespace vandrel;

namespace {

struct Entry {
  std::string section, key, value;
};

// Names from a small alphabet, so that entries meet each other: letter case,
// blanks, and the characters with a meaning in a line. A key never starts
// with '[' and no name holds a line break (IniFile::WriteString's rules).
std::string Name(FuzzedDataProvider& in, std::string_view alphabet) {
  std::string s;
  const std::size_t length = in.ConsumeIntegralInRange<std::size_t>(0, 4);
  for (std::size_t i = 0; i < length; ++i)
    s += alphabet[in.ConsumeIntegralInRange<std::size_t>(0, alphabet.size() - 1)];
  return s;
}

std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

void CheckLookups(const IniFile& f) {
  for (const std::string& section : f.Sections()) {
    if (!f.HasSection(section)) fuzz::Broken("a listed section is not found");
    for (const std::string& key : f.Keys(section))
      if (!f.ReadString(section, key)) fuzz::Broken("a listed key is not found");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchDir dir;
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = all.find('\0');
  const std::string_view text = all.substr(0, nul);
  const std::string_view rest = nul == std::string_view::npos ? std::string_view() : all.substr(nul + 1);

  const std::string batched = dir / "batched.txt", single = dir / "single.txt";
  fuzz::WriteBytes(batched, text);
  CheckLookups(IniFile::Read(batched));

  FuzzedDataProvider in(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size());
  std::vector<Entry> entries;
  while (in.remaining_bytes() > 0 && entries.size() < 16) {
    Entry e{Name(in, "aAb1 ;=]["), Name(in, "aAb1 ;=.#"), Name(in, "xY1 =[];")};
    if (!Trimmed(e.key).empty() && Trimmed(e.key)[0] == '[') e.key.insert(0, "k");
    entries.push_back(std::move(e));
  }
  if (entries.empty()) return 0;

  IniFile f = IniFile::ForUpdate(batched);
  for (const Entry& e : entries) f.WriteString(e.section, e.key, e.value);
  f.Flush();
  fuzz::WriteBytes(single, text);
  for (const Entry& e : entries) {
    IniFile one = IniFile::ForUpdate(single);
    one.WriteString(e.section, e.key, e.value);
    one.Flush();
  }
  if (fuzz::ReadBytes(batched) != fuzz::ReadBytes(single))
    fuzz::Broken("writing in one go differs from writing entry by entry");

  // Only names that read back as themselves: no section name cut at a ']',
  // no key cut at a '=' or taken for a comment.
  const IniFile back = IniFile::Read(batched);
  CheckLookups(back);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    const std::string key = Trimmed(e.key);
    if (e.section.find(']') != std::string::npos || e.key.find('=') != std::string::npos ||
        (!key.empty() && (key[0] == ';' || key[0] == '#')))
      continue;
    // The last write of the same names wins; names compare without letter case.
    bool later = false;
    auto folded = [](std::string s) {
      s = Trimmed(s);
      for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      return s;
    };
    for (std::size_t j = i + 1; j < entries.size(); ++j)
      later = later || (folded(entries[j].section) == folded(e.section) &&
                        folded(entries[j].key) == folded(e.key));
    if (later) continue;
    if (back.ReadString(e.section, e.key) != Trimmed(e.value)) fuzz::Broken("an entry does not read back");
  }
  return 0;
}
