/*
 * Turns a saved schedule back into a table with one row per input. Reader loads the INI file once
 * and looks values up by section and key; a failed lookup throws, so the parsing loop needs no
 * handling of missing entries. The number of inputs is checked first, then each row's entry count
 * and type, and only then are its entries read.
 */
#include "archive/schedule_file.h"

#include <charconv>

#include "archive/read_back_limit.h"
#include "platform/error.h"
#include "platform/ini_file.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/read_file.h"

namespace vandrel {

namespace {

class Reader {
 public:
  Reader(const std::string& path) : path_(path), ini_(Load(path)) {}

  [[noreturn]] void Fail(const std::string& section, const std::string& key,
                         const std::string& problem) const {
    throw Error(EscapedForMessage(path_) + ": section [" + section + "], key " + key + ": " +
                problem);
  }

  std::string Text(const std::string& section, const std::string& key) const {
    if (!ini_.HasSection(section)) Fail(section, key, "the section is missing");
    const auto value = ini_.ReadString(section, key);
    if (!value) Fail(section, key, "the key is missing");
    return *value;
  }

  std::int32_t Integer(const std::string& section, const std::string& key) const {
    const std::string text = Text(section, key);
    std::int32_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // from_chars stops at the first character it cannot use, so "12x" yields 12 with ptr short of
    // last; comparing the two rejects it. A number beyond 32 bits shows in ec instead.
    if (text.empty() || ptr != last || ec != std::errc())
      Fail(section, key, QuotedForMessage(text) + " is not an integer");
    return value;
  }

 private:
  static IniFile Load(const std::string& path) {
    try {
      return IniFile::Read(path, kReadBackLimitBytes);
    } catch (const FileTooLarge& e) {
      throw Error(TooLargeMessage(path, "schedule file", e));
    } catch (const NotRegularFile&) {
      // Rethrown unchanged, so that the general handler below does not replace its message.
      throw;
    } catch (const Error&) {
      throw Error(EscapedForMessage(path) + ": the schedule file cannot be read");
    }
  }

  std::string path_;
  IniFile ini_;
};

}  // namespace

TFreqTab ReadFrequenciesFile(const std::string& path, std::int32_t rows) {
  const Reader in(path);
  const std::int32_t count = in.Integer("Frequencies", "count");
  // Once this holds, the table's size rests on the model's input count, not on a number from the
  // file.
  if (count != rows)
    in.Fail("Frequencies", "count", FormatInteger(count) + " inputs where the model has " +
                                        FormatInteger(rows));
  TFreqTab table(static_cast<std::size_t>(rows));
  for (std::int32_t r = 0; r < rows; ++r) {
    const std::string section = FormatInteger(r);
    const std::int32_t entries = in.Integer(section, "count");
    if (entries < 1) in.Fail(section, "count", "a row needs at least one entry");
    const std::string type = in.Text(section, "type");
    std::uint8_t mode = 0;
    if (type == "ext random") {
      mode = 1;
      if (entries != 1) in.Fail(section, "count", "an \"ext random\" row holds exactly one entry");
    } else if (type != "ext") {
      in.Fail(section, "type", QuotedForMessage(type) + " is neither \"ext\" nor \"ext random\"");
    }
    TFreqRow& row = table[static_cast<std::size_t>(r)];
    for (std::int32_t k = 0; k < entries; ++k) {
      const std::string key = FormatInteger(k);
      TFreqItem item;
      // The file holds one type per row, so all its entries get the same Mode;
      // WriteFrequenciesFile takes the type back from the first.
      item.Mode = mode;
      item.Step = in.Integer(section, key + ".v");
      item.Freq = in.Integer(section, key + ".q");
      row.push_back(item);
    }
  }
  return table;
}

}  // namespace vandrel
