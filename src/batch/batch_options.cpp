#include "batch/batch_options.h"

#include <CLI/CLI.hpp>

#include <array>
#include <charconv>
#include <functional>
#include <limits>

#include "model/cell_parameters.h"
#include "platform/error.h"
#include "platform/message_text.h"

namespace vandrel::batch {

namespace {

template <typename T>
T ParseNumber(const std::string& option, const std::string& text, T low, T high) {
  T value{};
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [ptr, ec] = std::from_chars(first, last, value);
  if (text.empty() || ptr != last || (ec != std::errc() && ec != std::errc::result_out_of_range))
    throw Error(option + ": " + QuotedForMessage(text) + " is not a whole number");
  if (ec == std::errc::result_out_of_range || value < low || value > high)
    throw Error(option + ": " + EscapedForMessage(text, kQuotedValueColumns) + " is out of range (" +
                std::to_string(low) + " to " +
                std::to_string(high) + ")");
  return value;
}

}  // namespace

std::vector<ViewKind> ParseViews(const std::string& list) {
  std::array<bool, kViewKinds.size()> chosen{};
  if (list == "all") chosen.fill(true);
  if (list != "all" && list != "none") {
    std::size_t start = 0;
    while (true) {
      const std::size_t comma = list.find(',', start);
      const std::string name =
          list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      const std::optional<ViewKind> kind = ViewKindNamed(name);
      if (!kind) {
        std::string names;
        for (const ViewKindInfo& info : kViewKinds) (names += info.Name) += ", ";
        throw Error("--views: " +
                    (name.empty() ? std::string("empty view name") : "unknown view " + QuotedForMessage(name)) +
                    " (" + names + "all or none)");
      }
      chosen[ViewIndex(*kind)] = true;
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  std::vector<ViewKind> views;
  for (const ViewKindInfo& info : kViewKinds)
    if (chosen[ViewIndex(info.Kind)]) views.push_back(info.Kind);
  return views;
}

ParameterSetting ParseSetting(const std::string& text, char decimalSeparator) {
  const std::size_t eq = text.find('=');
  if (eq == std::string::npos) throw Error("--set: " + QuotedForMessage(text) + " is not NAME=VALUE");
  const std::string name = text.substr(0, eq);
  const int index = EditableParameterIndex(name);
  if (index < 0) {
    if (FindFixedParameter(name) != nullptr)
      throw Error("--set: " + name +
                  " cannot be changed (input counts and drawing geometry are fixed)");
    std::string names;
    for (const ParameterInfo& p : EditableParameters()) names += (names.empty() ? "" : ", ") + std::string(p.Name);
    throw Error("--set: unknown parameter " + QuotedForMessage(name) + " (" + names + ")");
  }
  const ParameterInfo& p = EditableParameters()[static_cast<std::size_t>(index)];
  try {
    return {static_cast<std::size_t>(index), ParseParameterValue(p, text.substr(eq + 1), decimalSeparator)};
  } catch (const Error& e) {
    throw Error(std::string("--set: ") + e.what());
  }
}

Options ParseOptions(const std::vector<std::string>& args, char decimalSeparator) {
  Options o;
  CLI::App app("", "vandrel-batch");
  // The usage text and the messages are the program's own: no generated
  // help, and unknown arguments are collected to be named below.
  app.set_help_flag();
  app.allow_extras();
  // An option with a value: `take` reads every value given, in order (so a
  // bad one is named even when a later one follows, and the last one counts).
  const auto option = [&app](const char* name, std::function<void(const std::string&)> take) {
    app.add_option(name, [take](const CLI::results_t& values) {
         for (const std::string& v : values) take(v);
         return true;
       })->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  };
  // A value that names a file or directory must not be empty.
  const auto nonEmpty = [](const char* name, const char* what, std::optional<std::string>& to) {
    return [name, what, &to](const std::string& v) {
      if (v.empty()) throw Error(std::string(name) + ": missing " + what);
      to = v;
    };
  };
  constexpr auto kMaxSteps = std::numeric_limits<std::int32_t>::max();
  constexpr auto kMaxSeed = std::numeric_limits<std::uint64_t>::max();
  option("--steps", [&](const std::string& v) {
    o.steps = ParseNumber("--steps", v, 0, kMaxSteps);
    o.stepsGiven = true;
  });
  option("--seed", [&](const std::string& v) { o.seed = ParseNumber("--seed", v, {}, kMaxSeed); });
  option("--trace", nonEmpty("--trace", "file name", o.tracePath));
  option("--views", [&](const std::string& v) { o.views = ParseViews(v); });
  option("--save", [&, take = nonEmpty("--save", "directory", o.saveBase)](const std::string& v) {
    // The directory is printed as the last line of the output, for scripts.
    if (v.find_first_of("\r\n") != std::string::npos)
      throw Error("--save: " + QuotedForMessage(v) + " holds a line break, which the directory line cannot");
    take(v);
  });
  option("--description", [&](const std::string& v) { o.description = v; });
  option("--schedule", nonEmpty("--schedule", "file name", o.schedulePath));
  option("--from", nonEmpty("--from", "directory", o.fromDir));
  option("--experiment", nonEmpty("--experiment", "experiment name", o.experiment));
  option("--set", [&](const std::string& v) {
    o.settings.push_back(ParseSetting(v, decimalSeparator));
  });
  app.add_flag("-h,--help", o.help);
  app.add_flag("--version", o.version);
  app.add_flag("--list-experiments", o.listExperiments);

  // CLI11 reads the arguments from the back.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ArgumentMismatch& e) {
    // "<option>: 1 required ... missing": the option came last, without its value.
    const std::string what = e.what();
    throw Error(what.substr(0, what.find(':')) + ": missing value");
  } catch (const CLI::ParseError& e) {
    throw Error(e.what());
  }
  if (const auto extra = app.remaining(); !extra.empty())
    throw Error("unknown option " + QuotedForMessage(extra.front()) + " (see --help)");
  if (o.description && !o.saveBase) throw Error("--description: only meaningful with --save");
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
