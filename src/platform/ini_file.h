// The settings files of a saved simulation ("initial.txt",
// "frequencies.txt"): INI text, a section being a line "[name]" followed by
// lines "key=value".
//
// Writing follows the profile-file rules the files were always written by:
// an entry replaces the value of its key where the key exists in its section
// (the line becomes key=value, spelled as written), otherwise it is added
// after the last non-empty line of its section; a new section is added at
// the end of the file, after one empty line when the file is not empty.
// Every other line (comments, other keys, unknown lines) stays as it was.
// Section and key names are compared without regard to ASCII letter case and
// to blanks around them; when a name occurs twice, the first one counts.
// Files are read with CR LF, LF or CR line ends and an optional UTF-8 byte
// order mark (kept on rewrite), and written with CR LF.
//
// The file is read once into its sections, each with an index of its keys,
// so a lookup or a write costs the same however long the file is. The writes
// of one IniFile are collected in memory and written by Flush, in one go; the
// bytes are those that writing entry by entry would leave, and a file gets
// created only when at least one entry is written. Flush replaces the file
// only once the new one is complete (SaveFile).
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vandrel {

class IniFile {
 public:
  // For updating: reads the file if it exists; a missing file starts empty.
  // An existing file that cannot be read throws Error "Unable to write to "
  // + path, the failure the first write would meet.
  static IniFile ForUpdate(const std::string& path);
  // For reading only: a missing or unreadable file throws Error
  // "Unable to read " + path; one of more than maxBytes throws FileTooLarge
  // (platform/read_file.h) before it is read further.
  static IniFile Read(const std::string& path,
                      std::uint64_t maxBytes = std::numeric_limits<std::uint64_t>::max());

  const std::string& Path() const { return path_; }

  std::vector<std::string> Sections() const;
  bool HasSection(const std::string& section) const;
  // Keys of a section in file order (empty when the section is missing).
  std::vector<std::string> Keys(const std::string& section) const;
  // The value with blanks around it removed; nullopt when the key is missing.
  std::optional<std::string> ReadString(const std::string& section, const std::string& key) const;

  // Names and value hold no line break, and the key does not start with '['
  // (it would read back as a header).
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  // Writes the file if anything was written; throws Error "Unable to write to
  // " + path when it cannot be created or written, leaving the earlier file.
  void Flush();

 private:
  // A header line and the lines up to the next one. Blank lines at its end
  // are kept apart, since an added key goes before them.
  struct Section {
    std::string header;
    std::vector<std::string> lines;  // up to the last line that is not blank
    std::vector<std::string> trailingBlanks;
    std::unordered_map<std::string, std::size_t> keys;  // folded key -> first line holding it
  };

  explicit IniFile(std::string path) : path_(std::move(path)) {}
  bool Load(std::uint64_t maxBytes);
  void AddLine(std::string line);
  const Section* Find(const std::string& section) const;

  std::string path_;
  bool byteOrderMark_ = false;
  std::vector<std::string> preamble_;  // lines before the first header
  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> sectionIndex_;  // folded name -> first section
  bool dirty_ = false;
};

}  // namespace vandrel
