#include "archive/saved_simulation.h"

#include <unistd.h>

#include <vector>

#include "archive/initial_values.h"
#include "archive/read_back_limit.h"
#include "archive/schedule_file.h"
#include "platform/error.h"
#include "platform/ini_file.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/read_file.h"
#include "platform/text_file.h"

namespace vandrel {

namespace {

constexpr const char* kSettings = "Settings";

[[noreturn]] void Unreadable(const std::string& path) {
  throw Error(EscapedForMessage(path) + ": the file cannot be read");
}

[[noreturn]] void Fail(const std::string& path, const std::string& key, const std::string& problem) {
  throw Error(EscapedForMessage(path) + ": section [" + kSettings + "], key " + key + ": " + problem);
}

std::string Value(const IniFile& ini, const std::string& path, const std::string& key) {
  if (!ini.HasSection(kSettings)) Fail(path, key, "the section is missing");
  const auto value = ini.ReadString(kSettings, key);
  if (!value) Fail(path, key, "the key is missing");
  return *value;
}

std::vector<std::string> Lines(const std::string& bytes) {
  // A last line end ends the last line rather than beginning an empty one.
  std::vector<std::string> lines = SplitLines(bytes);
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

// "desc.txt" as WriteDescriptionFile writes it: "Start simulation: " + name,
// "End simulation: " + date and time, an empty line, the description.
void ReadDescriptionFile(const std::string& path, SavedSimulation& saved) {
  std::string bytes;
  try {
    if (!ReadWholeFile(path, kReadBackLimitBytes, bytes)) Unreadable(path);
  } catch (const FileTooLarge& e) {
    throw Error(TooLargeMessage(path, "description file", e));
  }
  // A byte order mark, as an editor may put before the first line.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
  const std::vector<std::string> lines = Lines(bytes);
  auto expect = [&](std::size_t index, const std::string& start) {
    if (index >= lines.size() || lines[index].rfind(start, 0) != 0)
      throw Error(EscapedForMessage(path) + ": line " + std::to_string(index + 1) +
                  " does not begin with \"" + start + "\"");
  };
  const std::string startText = "Start simulation: ";
  expect(0, startText);
  expect(1, "End simulation: ");
  if (lines.size() < 3 || !lines[2].empty())
    throw Error(EscapedForMessage(path) + ": line 3 is not empty");
  saved.SimulationName = lines[0].substr(startText.size());
  saved.Description.clear();
  for (std::size_t i = 3; i < lines.size(); ++i) {
    if (i > 3) saved.Description += '\n';
    saved.Description += lines[i];
  }
}

}  // namespace

ParameterValues ReadInitialFile(const std::string& path, const TNeuron& model) {
  IniFile ini = [&] {
    try {
      return IniFile::Read(path, kReadBackLimitBytes);
    } catch (const FileTooLarge& e) {
      throw Error(TooLargeMessage(path, "parameter file", e));
    } catch (const NotRegularFile&) {
      throw;
    } catch (const Error&) {
      Unreadable(path);
    }
  }();
  for (const ParameterInfo& fixed : FixedParameters()) {
    const std::string text = Value(ini, path, fixed.Name);
    const std::int32_t have = FixedParameterValue(model, fixed);
    const auto value = ParseWholeNumber(text);
    if (!value) Fail(path, fixed.Name, QuotedForMessage(text) + " is not an integer");
    if (*value != have)
      Fail(path, fixed.Name, text + " where this program has " + FormatInteger(have));
  }
  ParameterValues values{};
  const auto editable = EditableParameters();
  for (std::size_t i = 0; i < editable.size(); ++i) {
    const ParameterInfo& p = editable[i];
    std::string text = Value(ini, path, p.Name);
    // Written with the decimal separator of the user who saved it; a file
    // holds no other commas. Messages use full stops.
    for (char& c : text)
      if (c == ',') c = '.';
    try {
      values[i] = ParseParameterValue(p, text, '.');
    } catch (const Error& e) {
      Fail(path, p.Name, e.what());
    }
  }
  if (const auto fault = FindParameterFault(values, '.'))
    Fail(path, editable[fault->Index].Name, fault->Message);
  return values;
}

SavedSimulation ReadSavedSimulation(const std::string& dir, const TNeuron& model) {
  SavedSimulation saved;
  saved.Directory = dir.empty() || dir.back() == '/' ? dir : dir + "/";
  const std::string schedule = saved.Directory + "frequencies.txt";
  try {
    saved.FreqTab = ReadFrequenciesFile(schedule, model.NE + model.NI);
  } catch (const NotRegularFile&) {
    throw;
  } catch (const Error& e) {
    // A file that is not there is named as such; its content faults as they
    // are. Asked without opening it, which could wait on a FIFO swapped in.
    if (::access(schedule.c_str(), R_OK) != 0) Unreadable(schedule);
    throw;
  }
  saved.Parameters = ReadInitialFile(saved.Directory + "initial.txt", model);
  ReadDescriptionFile(saved.Directory + "desc.txt", saved);
  return saved;
}

std::vector<std::string> SavedSimulationFiles(const std::string& dir) {
  const std::string d = dir.empty() || dir.back() == '/' ? dir : dir + "/";
  return {d + "frequencies.txt", d + "initial.txt", d + "desc.txt"};
}

}  // namespace vandrel
