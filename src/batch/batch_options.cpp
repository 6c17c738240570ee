#include "batch/batch_options.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>

#include "model/cell_parameters.h"
#include "platform/error.h"
#include "platform/message_text.h"

namespace vandrel::batch {

namespace {

// The number of a whole-number option as written (WholeNumberWritten).
WholeNumber ReadWholeNumber(const std::string& option, const std::string& text, bool signedType) {
  std::optional<WholeNumber> number = WholeNumberWritten(text, signedType);
  if (!number) throw Error(option + ": " + NotWholeNumberMessage(text));
  return *std::move(number);
}

// Runs one of the run's checks on an option's value; its refusal is said
// after the option's name.
template <typename Check>
auto Checked(const std::string& option, Check&& check) {
  try {
    return check();
  } catch (const ArgumentError& e) {
    throw Error(option + ": " + e.what());
  }
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args, char decimalSeparator) {
  Options o;
  // The table of options: a name (and a short one), and what an option with
  // a value does with it or which flag a flag sets.
  struct OptionEntry {
    const char* name;
    const char* shortName;
    std::function<void(const std::string&)> take;  // empty for a flag
    bool* flag;
  };
  std::vector<OptionEntry> table;
  const auto option = [&table](const char* name, std::function<void(const std::string&)> take) {
    table.push_back({name, nullptr, std::move(take), nullptr});
  };
  const auto flag = [&table](const char* name, const char* shortName, bool& to) {
    table.push_back({name, shortName, nullptr, &to});
  };
  // A value that names a file or directory is a path the system can take.
  const auto path = [](const char* name, const char* what, std::optional<std::string>& to) {
    return [name, what, &to](const std::string& v) {
      Checked(name, [&] { CheckPath(v, what); });
      to = v;
    };
  };
  option("--steps", [&](const std::string& v) {
    o.steps = Checked("--steps", [&] { return CheckedSteps(ReadWholeNumber("--steps", v, true)); });
    o.stepsGiven = true;
  });
  option("--seed", [&](const std::string& v) {
    o.seed = Checked("--seed", [&] { return CheckedSeed(ReadWholeNumber("--seed", v, false)); });
  });
  option("--trace", path("--trace", "file name", o.tracePath));
  option("--views", [&](const std::string& v) {
    o.views = Checked("--views", [&] { return CheckedViews(ViewNamesIn(v)); });
  });
  // The directory is printed as the last line of the output, for scripts.
  option("--save", [&](const std::string& v) {
    Checked("--save", [&] { CheckSaveBase(v); });
    o.saveBase = v;
  });
  option("--description", [&](const std::string& v) { o.description = v; });
  option("--schedule", path("--schedule", "file name", o.schedulePath));
  option("--from", path("--from", "directory", o.fromDir));
  option("--experiment", path("--experiment", "experiment name", o.experiment));
  option("--export", path("--export", "directory", o.exportDir));
  option("--set", [&](const std::string& v) {
    o.settings.push_back(Checked("--set", [&] { return CheckedSettingText(v, decimalSeparator); }));
  });
  flag("--help", "-h", o.help);
  flag("--version", nullptr, o.version);
  flag("--list-experiments", nullptr, o.listExperiments);

  // First the words are sorted out: each option's values in the order given
  // (the value of `--name VALUE` is the next word, whatever it looks like;
  // `--name=VALUE` gives it in one), and what is no option. An option at the
  // end without its value is said at once.
  std::vector<std::vector<std::string>> values(table.size());
  std::vector<std::string> unknown;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "--") {  // the end of the options: what follows is none
      unknown.insert(unknown.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
      break;
    }
    const std::size_t eq = word.starts_with("--") ? word.find('=') : std::string::npos;
    const std::string name = word.substr(0, eq);
    const auto entry = std::find_if(table.begin(), table.end(), [&](const OptionEntry& s) {
      return name == s.name || (s.shortName != nullptr && name == s.shortName);
    });
    if (entry == table.end()) {
      unknown.push_back(word);
      continue;
    }
    if (entry->flag != nullptr) {
      if (eq != std::string::npos) throw Error(name + ": takes no value");
      *entry->flag = true;
      continue;
    }
    std::vector<std::string>& given = values[static_cast<std::size_t>(entry - table.begin())];
    if (eq != std::string::npos ? eq + 1 == word.size() : i + 1 == args.size())
      throw Error(name + ": missing value");
    given.push_back(eq != std::string::npos ? word.substr(eq + 1) : args[++i]);
  }
  // Then every value is checked, option by option (so a bad one is named
  // even when a later one follows, and the last one counts).
  for (std::size_t k = 0; k < table.size(); ++k)
    for (const std::string& v : values[k]) table[k].take(v);
  if (!unknown.empty())
    throw Error("unknown option " + QuotedForMessage(unknown.front()) + " (see --help)");
  if (o.description && !o.saveBase) throw Error("--description: only meaningful with --save");
  // Without a view there is no picture: an export that writes nothing is
  // refused rather than reported as done.
  if (o.exportDir && o.views.empty()) throw Error("--export: only meaningful with --views");
  // Both name the saved simulation a run starts from.
  if (o.experiment && o.fromDir) throw Error("--experiment: not together with --from");
  return o;
}

std::string UsageText() {
  std::string text =
      "usage: vandrel-batch [options]\n"
      "Simulates the Vandrel cell from step 0 with the default stimulus schedule (or\n"
      "the one of --schedule or --from), exactly as a first Start in the desktop\n"
      "program does, and prints a summary.\n"
      "\n"
      "  --steps N      number of steps of 0.5 ms (default 2000; 0 to 2147483647)\n"
      "  --seed S       seed for the random-interval inputs; makes a run reproducible\n"
      "                 (default: seeded from the clock)\n"
      "  --trace FILE   write the state after every step as CSV ('-' for standard output;\n"
      "                 the summary then goes to standard error)\n"
      "  --views LIST   views that record the run from step 0: a comma-separated list\n"
      "                 of numerical, linear, phase, model, soma, or all (default: none)\n"
      "  --save BASE    save the run as a new simulation directory under BASE, as\n"
      "                 \"Save as a new database\" does (the open views' files, the\n"
      "                 linear chart pages when linear is among the views); the\n"
      "                 directory's path is printed as the last line\n"
      "  --description TEXT\n"
      "                 the description written into desc.txt (with --save; default:\n"
      "                 the description of --from)\n"
      "  --schedule FILE\n"
      "                 read the stimulus schedule from a saved frequencies.txt\n"
      "                 instead of the default one\n"
      "  --from DIR     start from a saved simulation directory, as \"Open\n"
      "                 simulation...\" does: its schedule (frequencies.txt), its\n"
      "                 parameters (initial.txt) and its description (desc.txt);\n"
      "                 --schedule and --set override what it gives\n"
      "  --experiment NAME\n"
      "                 start from an experiment of the library, as --from does with\n"
      "                 its saved simulation; --steps defaults to the steps of its\n"
      "                 lesson\n"
      "  --export DIR   write the picture of every view of --views into DIR (made if\n"
      "                 need be) at the end of the run, as PNG and as SVG with its\n"
      "                 axes, numbers and legend: linear.png, linear.svg, ...\n"
      "  --list-experiments\n"
      "                 list the experiments of the library (name, steps, title)\n"
      "  --set NAME=VALUE\n"
      "                 give a parameter of the cell a value (repeatable; the last\n"
      "                 one of a name counts; KEP < ReP < Treshold):\n";
  for (const ParameterInfo& p : EditableParameters()) {
    std::string line = "                   " + std::string(p.Name);
    line.resize(29, ' ');
    line += FormatParameterValue(p, p.Low, '.') + " to " + FormatParameterValue(p, p.High, '.');
    if (*p.Unit != '\0') line += std::string(" ") + p.Unit;
    text += line + "\n";
  }
  text +=
      "  --help         show this text\n"
      "  --version      show the version\n";
  return text;
}

}  // namespace vandrel::batch
