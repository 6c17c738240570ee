#include "batch/batch_options.h"

#include <charconv>
#include <limits>

#include "platform/error.h"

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

Options ParseOptions(const std::vector<std::string>& args) {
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
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else {
      throw Error("unknown option '" + a + "' (see --help)");
    }
  }
  return o;
}

const char* UsageText() {
  return "usage: vandrel-batch [options]\n"
         "Simulates the Vandrel cell from step 0 with the default stimulus schedule,\n"
         "exactly as a first Start in the desktop program does, and prints a summary.\n"
         "\n"
         "  --steps N      number of steps of 0.5 ms (default 2000; 0 to 2147483647)\n"
         "  --seed S       seed for the random-interval inputs; makes a run reproducible\n"
         "                 (default: seeded from the clock)\n"
         "  --trace FILE   write the state after every step as CSV ('-' for standard output;\n"
         "                 the summary then goes to standard error)\n"
         "  --help         show this text\n"
         "  --version      show the version\n";
}

}  // namespace vandrel::batch
