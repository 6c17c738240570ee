#include "batch/batch_options.h"

#include <array>
#include <charconv>
#include <limits>

#include "model/cell_parameters.h"
#include "platform/error.h"
#include "platform/number_format.h"

namespace vandrel::batch {

namespace {

template <typename T>
T ParseNumber(const std::string& option, const std::string& text, T low, T high) {
  T value{};
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [ptr, ec] = std::from_chars(first, last, value);
  if (text.empty() || ptr != last || (ec != std::errc() && ec != std::errc::result_out_of_range))
    throw Error(option + ": '" + text + "' is not a whole number");
  if (ec == std::errc::result_out_of_range || value < low || value > high)
    throw Error(option + ": " + text + " is out of range (" + std::to_string(low) + " to " +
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
                    (name.empty() ? std::string("empty view name") : "unknown view '" + name + "'") +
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
  if (eq == std::string::npos) throw Error("--set: '" + text + "' is not NAME=VALUE");
  const std::string name = text.substr(0, eq);
  const int index = EditableParameterIndex(name);
  if (index < 0) {
    if (FindFixedParameter(name) != nullptr)
      throw Error("--set: " + name + " cannot be changed (input counts and drawing geometry are fixed)");
    std::string names;
    for (const ParameterInfo& p : EditableParameters()) names += (names.empty() ? "" : ", ") + std::string(p.Name);
    throw Error("--set: unknown parameter '" + name + "' (" + names + ")");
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
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw Error(a + ": missing value");
      return args[++i];
    };
    if (a == "--steps") {
      o.steps = ParseNumber<std::int32_t>(a, value(), 0, std::numeric_limits<std::int32_t>::max());
    } else if (a == "--seed") {
      o.seed = ParseNumber<std::uint64_t>(a, value(), 0, std::numeric_limits<std::uint64_t>::max());
    } else if (a == "--trace") {
      const std::string& path = value();
      if (path.empty()) throw Error("--trace: missing file name");
      o.tracePath = path;
    } else if (a == "--views") {
      o.views = ParseViews(value());
    } else if (a == "--save") {
      const std::string& base = value();
      if (base.empty()) throw Error("--save: missing directory");
      o.saveBase = base;
    } else if (a == "--description") {
      o.description = value();
    } else if (a == "--schedule") {
      const std::string& path = value();
      if (path.empty()) throw Error("--schedule: missing file name");
      o.schedulePath = path;
    } else if (a == "--from") {
      const std::string& dir = value();
      if (dir.empty()) throw Error("--from: missing directory");
      o.fromDir = dir;
    } else if (a == "--set") {
      o.settings.push_back(ParseSetting(value(), decimalSeparator));
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else {
      throw Error("unknown option '" + a + "' (see --help)");
    }
  }
  if (o.description && !o.saveBase) throw Error("--description: only meaningful with --save");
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
      "                 of numerical, linear, phase, model, or all (default: none)\n"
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
