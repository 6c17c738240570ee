/*
 * Reads lessons below a root directory, where index.txt names one per line and each name is also
 * the directory of its lesson.md. Listing checks a name before building a path from it, then reads
 * that lesson in full, so one bad entry makes the whole listing throw. Finding a lesson searches
 * that list, and the directory stored in the result is what the simulation is later read from.
 */
#include "archive/experiment.h"

#include <charconv>

#include "archive/read_back_limit.h"
#include "platform/error.h"
#include "platform/message_text.h"
#include "platform/read_file.h"
#include "platform/text_file.h"

namespace vandrel {

namespace {

// Lesson texts and the index are a few kilobytes; anything near this bound
// is not one of them.
constexpr std::uint64_t kLessonLimitBytes = std::uint64_t{1} << 20;
constexpr std::size_t kMaxNameLength = 64;

std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

// The file's lines: a byte order mark dropped, CR LF, LF or CR ends a line,
// and a last line end does not begin an empty line.
std::vector<std::string> ReadLines(const std::string& path) {
  std::string bytes;
  try {
    if (!ReadWholeFile(path, kLessonLimitBytes, bytes))
      throw Error(EscapedForMessage(path) + ": the file cannot be read");
  } catch (const FileTooLarge&) {
    throw Error(EscapedForMessage(path) + ": the file is larger than 1 MB");
  }
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
  std::vector<std::string> lines = SplitLines(bytes);
  // One empty line goes at most; further blank lines at the end of the file stay in the lesson.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

Experiment ReadLesson(const std::string& root, const std::string& name) {
  Experiment e;
  e.Name = name;
  e.Directory = WithSlash(root) + name + '/';
  const std::string path = e.Directory + "lesson.md";
  const std::vector<std::string> lines = ReadLines(path);
  const auto fault = [&](int line, const std::string& problem) {
    return Error(EscapedForMessage(path) + ": line " + std::to_string(line) + " " + problem);
  };
  // A size of 2 is "# " with no title after it.
  if (lines.empty() || !lines[0].starts_with("# ") || lines[0].size() == 2)
    throw fault(1, "does not begin with \"# \" and a title");
  e.Title = lines[0].substr(2);
  const std::string stepsKey = "Steps: ";
  if (lines.size() < 2 || !lines[1].starts_with(stepsKey))
    throw fault(2, "does not begin with \"" + stepsKey + "\"");
  const std::string number = lines[1].substr(stepsKey.size());
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), e.Steps);
  // from_chars stops at the first character that does not fit, so "200 ms" yields 200 with end
  // before the blank and is refused. A number too large for Steps is reported through ec.
  if (number.empty() || ec != std::errc() || end != number.data() + number.size() || e.Steps <= 0)
    throw fault(2, "does not give the steps as a whole number above 0");
  std::size_t first = 2;
  while (first < lines.size() && lines[first].empty()) ++first;
  // Blank lines before the text are skipped, those inside it kept. Each line gets '\n' back,
  // whatever line end the file used; without any text Lesson stays empty.
  for (std::size_t i = first; i < lines.size(); ++i) (e.Lesson += lines[i]) += '\n';
  return e;
}

}  // namespace

bool IsExperimentName(const std::string& name) {
  // With neither '/' nor '.' allowed, a name stays a single directory directly under the root.
  if (name.empty() || name.size() > kMaxNameLength || name.front() == '-') return false;
  for (const char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

std::vector<Experiment> ListExperiments(const std::string& root) {
  const std::string index = WithSlash(root) + "index.txt";
  const std::vector<std::string> names = ReadLines(index);
  std::vector<Experiment> experiments;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Blank lines are passed over but still counted, so i + 1 in the message is the line's number
    // in the file.
    if (names[i].empty()) continue;
    if (!IsExperimentName(names[i]))
      throw Error(EscapedForMessage(index) + ": line " + std::to_string(i + 1) + ": " +
                  QuotedForMessage(names[i]) + " is not an experiment name");
    experiments.push_back(ReadLesson(root, names[i]));
  }
  return experiments;
}

Experiment FindExperiment(const std::string& root, const std::string& name) {
  std::vector<Experiment> all = ListExperiments(root);
  if (IsExperimentName(name))
    for (Experiment& e : all)
      if (e.Name == name) return std::move(e);
  // The known names help the user correct the request: with lessons a and b the message ends in
  // "(a, b)", with an empty index in "()".
  std::string names;
  for (const Experiment& e : all) names += (names.empty() ? "" : ", ") + e.Name;
  throw Error("unknown experiment " + QuotedForMessage(name) + " (" + names + ")");
}

SavedSimulation ReadExperimentSimulation(const Experiment& experiment, const TNeuron& model) {
  return ReadSavedSimulation(experiment.Directory, model);
}

}  // namespace vandrel
