// vandrel-batch's command line, read in-process: what each option gives and
// the one line that names each kind of bad argument.
#include "batch/batch_options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/error.h"
#include "test_support.h"

namespace vandrel::batch {
namespace {

// Splits a command line at white space alone, with no shell quoting, so an argument that holds a
// space cannot be written this way; tests that need one, such as "first try", pass the vector
// themselves.
std::vector<std::string> Args(const std::string& line) {
  std::vector<std::string> args;
  std::istringstream in(line);
  // Extraction with >> skips white space and so can't yield an empty token; the two quote
  // characters '' stand for an empty argument instead.
  for (std::string a; in >> a;) args.push_back(a == "''" ? std::string() : a);
  return args;
}

TEST(BatchOptions, Defaults) {
  const Options o = ParseOptions({}, '.');
  EXPECT_EQ(o.steps, 2000);
  // An empty optional keeps "not given" apart from every value that can be given, such as a seed
  // of 0.
  EXPECT_EQ(o.seed, std::nullopt);
  EXPECT_EQ(o.tracePath, std::nullopt);
  // The same empty list that --views none gives, so the list alone doesn't tell the two apart.
  EXPECT_TRUE(o.views.empty());
  EXPECT_EQ(o.saveBase, std::nullopt);
  EXPECT_EQ(o.description, std::nullopt);
  EXPECT_EQ(o.schedulePath, std::nullopt);
  EXPECT_EQ(o.fromDir, std::nullopt);
  EXPECT_TRUE(o.settings.empty());
  EXPECT_FALSE(o.help);
  EXPECT_FALSE(o.version);
}

TEST(BatchOptions, ValuesAreTaken) {
  // Steps and seed sit at the edges of their ranges: 0 is the fewest steps, and the seed is 2^64 -
  // 1, the largest 64-bit value; one more is refused in BadArgumentsNameTheProblem.
  const Options o = ParseOptions({"--steps", "0", "--seed", "18446744073709551615", "--trace", "-",
                                  "--views", "model,numerical", "--save", "b", "--description",
                                  "first try", "--schedule", "f.txt"},
                                 '.');
  EXPECT_EQ(o.steps, 0);
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  // The dash is kept as the value itself, not read as an option; it is the run that turns it into
  // standard output.
  EXPECT_EQ(o.tracePath, "-");
  // Given as model,numerical, but returned in table order.
  EXPECT_EQ(o.views, (std::vector<ViewKind>{ViewKind::Numerical, ViewKind::Model}));
  EXPECT_EQ(o.saveBase, "b");
  EXPECT_EQ(o.description, "first try");
  EXPECT_EQ(o.schedulePath, "f.txt");
  EXPECT_EQ(ParseOptions(Args("--steps 2147483647"), '.').steps, 2147483647);
  const Options from =
      ParseOptions(Args("--set LSW=0.5 --from d --set KEP=-85 --set LSW=0.25"), '.');
  EXPECT_EQ(from.fromDir, "d");
  // Unlike --steps, a repeated --set doesn't replace the earlier one: both LSW settings stay, in
  // the order given, and one written before --from is kept too. The first member identifies the
  // parameter, 4 for LSW and 1 for KEP; it is not the row of the initial values, where LSW is row
  // 9. The values are exact in binary, so they can be compared with ==.
  EXPECT_EQ(from.settings, (std::vector<ParameterSetting>{{4, 0.5}, {1, -85}, {4, 0.25}}));
  EXPECT_EQ(ParseOptions(Args("--steps 5 --steps 7"), '.').steps, 7) << "the last one counts";
  EXPECT_TRUE(ParseOptions(Args("--help"), '.').help);
  EXPECT_TRUE(ParseOptions(Args("-h"), '.').help);
  EXPECT_TRUE(ParseOptions(Args("--version"), '.').version);
}

// A value is the argument after its option whatever it looks like; the
// NAME=VALUE form works too; --set reads the user's separator.
TEST(BatchOptions, ValuesThatLookLikeOptions) {
  EXPECT_EQ(ParseOptions(Args("--steps=5"), '.').steps, 5);
  // The --save is needed here because a description without it is refused.
  EXPECT_EQ(ParseOptions(Args("--description -x --save b"), '.').description, "-x");
  // --views is used up as the file name, so it isn't reported as an option that lacks its value.
  EXPECT_EQ(ParseOptions(Args("--trace --views"), '.').tracePath, "--views");
  EXPECT_EQ(ParseOptions(Args("--set LSW=0,5"), ',').settings,
            (std::vector<ParameterSetting>{{4, 0.5}}));
  // With '.' as the separator, "0,5" is not a number, and the message is the same one an
  // out-of-range value such as 1.5 gets.
  EXPECT_EQ(test::ErrorMessage([] { ParseOptions(Args("--set LSW=0,5"), '.'); }),
            "--set: LSW must be a number from 0 to 1");
}

TEST(BatchOptions, ViewListsInTableOrderEachOnce) {
  EXPECT_EQ(ParseOptions(Args("--views phase,numerical,phase"), '.').views,
            (std::vector<ViewKind>{ViewKind::Numerical, ViewKind::Phase}));
  // The later list replaces the earlier one rather than adding to it. The rule that 'all' stands
  // alone holds within one list, so these two options don't conflict.
  EXPECT_EQ(ParseOptions(Args("--views all --views none"), '.').views, std::vector<ViewKind>{});
}

// Every bad argument gives one line that names the option and the problem.
TEST(BatchOptions, BadArgumentsNameTheProblem) {
  // args goes through Args; message is the whole text of the error, without the program name that
  // is printed before it.
  struct Case { const char* args; const char* message; };
  // Several cases fix which of two problems is named. A missing value comes before a bad one
  // (--steps x --seed), and a bad value before an unknown option (--bogus --steps x), yet a
  // leading -- is named before the bad value after it. A bad value is reported even if a later one
  // would replace it (--steps abc --steps 5). Numbers too long for the type are out of range, not
  // malformed, while -1 is out of range for steps but no whole number for the seed.
  const Case cases[] = {
      {"--bogus", "unknown option '--bogus' (see --help)"},
      {"--steps 5 -x", "unknown option '-x' (see --help)"},
      {"-- --steps 5", "unknown option '--' (see --help)"},
      {"--steps --seed 3", "--steps: '--seed' is not a whole number"},
      {"--steps abc --steps 5", "--steps: 'abc' is not a whole number"},
      {"extra", "unknown option 'extra' (see --help)"},
      {"--steps", "--steps: missing value"},
      {"--steps abc", "--steps: 'abc' is not a whole number"},
      {"--steps ''", "--steps: '' is not a whole number"},
      {"--steps 12x", "--steps: '12x' is not a whole number"},
      {"--steps 1e3", "--steps: '1e3' is not a whole number"},
      {"--steps -1", "--steps: -1 is out of range (0 to 2147483647)"},
      {"--steps 2147483648", "--steps: 2147483648 is out of range (0 to 2147483647)"},
      {"--seed", "--seed: missing value"},
      {"--seed x1", "--seed: 'x1' is not a whole number"},
      {"--seed 18446744073709551616",
       "--seed: 18446744073709551616 is out of range (0 to 18446744073709551615)"},
      {"--trace", "--trace: missing value"},
      {"--trace ''", "--trace: missing file name"},
      {"--views", "--views: missing value"},
      {"--views bogus",
       "--views: unknown view 'bogus' (numerical, linear, phase, model, soma, all or none)"},
      {"--views numerical,,model",
       "--views: empty view name (numerical, linear, phase, model, soma, all or none)"},
      {"--views all,linear",
       "--views: 'all' stands alone: all, none, or a list of views (numerical, linear, phase, "
       "model, soma, all or none)"},
      {"--seed -1", "--seed: '-1' is not a whole number"},
      {"--help=1", "--help: takes no value"},
      {"--list-experiments=x", "--list-experiments: takes no value"},
      {"--steps=", "--steps: missing value"},
      {"--steps x --seed", "--seed: missing value"},
      {"--bogus --steps x", "--steps: 'x' is not a whole number"},
      {"-hv", "unknown option '-hv' (see --help)"},
      {"---steps 5", "unknown option '---steps' (see --help)"},
      {"-- --steps x", "unknown option '--' (see --help)"},
      {"--steps -0x5", "--steps: '-0x5' is not a whole number"},
      {"--steps -99999999999999999999999",
       "--steps: -99999999999999999999999 is out of range (0 to 2147483647)"},
      {"--save", "--save: missing value"},
      {"--save ''", "--save: missing directory"},
      {"--description x", "--description: only meaningful with --save"},
      {"--export pictures", "--export: only meaningful with --views"},
      {"--views none --export pictures", "--export: only meaningful with --views"},
      {"--schedule ''", "--schedule: missing file name"},
      {"--from", "--from: missing value"},
      {"--from ''", "--from: missing directory"},
      {"--set", "--set: missing value"},
      {"--set LSW", "--set: 'LSW' is not NAME=VALUE"},
      {"--set LSW=1.5", "--set: LSW must be a number from 0 to 1"},
      {"--set NI=2", "--set: NI cannot be changed (input counts and drawing geometry are fixed)"},
  };
  // The separator is '.', so LSW=1.5 is read as a number and fails on its range.
  for (const Case& c : cases)
    EXPECT_EQ(test::ErrorMessage([&] { ParseOptions(Args(c.args), '.'); }), c.message) << c.args;
}

// A path with a NUL byte would reach the file named by its part before the
// NUL; it is refused among the options, before the disk is touched.
TEST(BatchOptions, PathsWithANulByte) {
  using namespace std::string_literals;
  // The s suffix keeps the full length of the literal; as a plain C string it would end at "dir"
  // and the NUL would never reach the parser. The message shows the byte escaped as \x00.
  for (const char* option : {"--trace", "--save", "--schedule", "--from"})
    EXPECT_EQ(test::ErrorMessage([&] { ParseOptions({option, "dir\0/x"s}, '.'); }),
              option + ": 'dir\\x00/x' holds a NUL byte, which no path can"s)
        << option;
}

}  // namespace
}  // namespace vandrel::batch
