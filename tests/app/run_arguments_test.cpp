// The checks every program runs on the values it gives a run: what each
// takes, and the message of each refusal, which the programs put after their
// own name for the argument.
#include "app/run_arguments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/message_text.h"
#include "test_support.h"

namespace vandrel {
namespace {

using namespace std::string_literals;

// Stands for a number too large for 64 bits: it has no magnitude, only a sign and the text it was
// written as, which the messages quote.
WholeNumber Huge(const std::string& written, bool negative = false) {
  return {negative, std::nullopt, written};
}

// Steps go up to the largest signed 32-bit number and seeds up to the largest unsigned 64-bit one.
// A minus sign alone refuses nothing: "-0" has magnitude 0 and gives 0 steps.
TEST(RunArguments, StepsAndSeedsWithinTheirRanges) {
  EXPECT_EQ(CheckedSteps(WholeNumber::Of(0)), 0);
  EXPECT_EQ(CheckedSteps(WholeNumber::Of(2147483647)), 2147483647);
  EXPECT_EQ(CheckedSteps({true, 0, "-0"}), 0);
  EXPECT_EQ(CheckedSeed({false, 18446744073709551615ull, "18446744073709551615"}),
            18446744073709551615ull);
  EXPECT_EQ(CheckedSeed(WholeNumber::Of(0)), 0u);

  // Each refused call sits in a function so that ErrorMessage can run it and catch what it throws.
  // The smallest signed 64-bit number is among them because negating it in its own type would
  // overflow; WholeNumber keeps the sign apart from the magnitude.
  struct Case { std::function<void()> check; std::string message; };
  const Case cases[] = {
      {[] { CheckedSteps(WholeNumber::Of(-1)); }, "-1 is out of range (0 to 2147483647)"},
      {[] { CheckedSteps(WholeNumber::Of(2147483648)); }, "2147483648 is out of range (0 to 2147483647)"},
      {[] { CheckedSteps(WholeNumber::Of(std::numeric_limits<std::int64_t>::min())); },
       "-9223372036854775808 is out of range (0 to 2147483647)"},
      {[] { CheckedSteps(Huge("1" + std::string(30, '0'))); },
       "1" + std::string(30, '0') + " is out of range (0 to 2147483647)"},
      {[] { CheckedSeed(WholeNumber::Of(-1)); }, "-1 is out of range (0 to 18446744073709551615)"},
      {[] { CheckedSeed(Huge("18446744073709551616")); },
       "18446744073709551616 is out of range (0 to 18446744073709551615)"},
      // A number written at length is cut as every quoted value is.
      {[] { CheckedSeed(Huge(std::string(50, '9'))); },
       std::string(40, '9') + "… is out of range (0 to 18446744073709551615)"},
  };
  for (const Case& c : cases) EXPECT_EQ(test::ErrorMessage(c.check), c.message);
  EXPECT_EQ(NotWholeNumberMessage("2.5"), "'2.5' is not a whole number");
}

// The text must be digits throughout, with one leading minus allowed when signedType is true. A
// plus, blanks, a point or an exponent give no number, while leading zeros are accepted and kept
// in Written.
TEST(RunArguments, WholeNumbersAsWritten) {
  struct Case { std::string text; bool signedType; std::optional<WholeNumber> number; };
  const Case cases[] = {
      {"0", false, WholeNumber{false, 0, "0"}},
      {"007", false, WholeNumber{false, 7, "007"}},
      {"18446744073709551615", false, WholeNumber{false, 18446744073709551615ull, "18446744073709551615"}},
      // Beyond 64 bits still a whole number, for the range check to refuse.
      {"18446744073709551616", false, Huge("18446744073709551616")},
      {"-5", true, WholeNumber{true, 5, "-5"}},
      {"-0", true, WholeNumber{true, 0, "-0"}},
      {"-5", false, std::nullopt},
      {"", false, std::nullopt},
      {"-", true, std::nullopt},
      {"+5", true, std::nullopt},
      {" 5", false, std::nullopt},
      {"5 ", false, std::nullopt},
      {"2.5", true, std::nullopt},
      {"1e3", false, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<WholeNumber> number = WholeNumberWritten(c.text, c.signedType);
    // Has to end the test on a mismatch, since the lines below read c.number, which may be empty.
    ASSERT_EQ(number.has_value(), c.number.has_value()) << c.text;
    if (!number) continue;
    EXPECT_EQ(number->Negative, c.number->Negative) << c.text;
    EXPECT_EQ(number->Magnitude, c.number->Magnitude) << c.text;
    EXPECT_EQ(number->Written, c.text);
  }
}

// The accepted calls stand bare, as a thrown error would fail the test. 2147483642 plus 5 is
// exactly the last step number, and zero or negative steps pass even from there.
TEST(RunArguments, StepLimit) {
  CheckStepLimit(0, 2147483647);
  CheckStepLimit(2147483642, 5);
  CheckStepLimit(2147483647, 0);
  CheckStepLimit(2147483647, -3);
  // The steps left are 2147483647 minus the start: from 2147483642 that is 5, so 10 are refused.
  // The sum of start and steps does not fit in 32 bits in these cases. The wording follows the
  // counts, with "1 step is" but "0 steps are".
  struct Case { std::int32_t from; std::int64_t steps; const char* message; };
  const Case cases[] = {
      {2147483642, 10,
       "10 steps from step 2147483642 would go past the last step number, 2147483647: 5 steps are left"},
      {2147483646, 2,
       "2 steps from step 2147483646 would go past the last step number, 2147483647: 1 step is left"},
      {2147483647, 1,
       "1 step from step 2147483647 would go past the last step number, 2147483647: 0 steps are left"},
      {1, 2147483647,
       "2147483647 steps from step 1 would go past the last step number, 2147483647: 2147483646 steps "
       "are left"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(test::ErrorMessage([&] { CheckStepLimit(c.from, c.steps); }), c.message) << c.steps;
}

// The result follows the table, not the list: "phase,numerical,phase" gives Numerical, then Phase
// once.
TEST(RunArguments, ViewsInTableOrderEachOnce) {
  struct Case { const char* list; std::vector<ViewKind> views; };
  const std::vector<ViewKind> all{ViewKind::Numerical, ViewKind::Linear, ViewKind::Phase,
                                  ViewKind::Model, ViewKind::Soma};
  const Case cases[] = {
      {"all", all},
      {"none", {}},
      {"phase,numerical,phase", {ViewKind::Numerical, ViewKind::Phase}},
      {"soma,model,phase,linear,numerical", all},
      {"linear", {ViewKind::Linear}},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckedViews(ViewNamesIn(c.list)), c.views) << c.list;
  EXPECT_EQ(CheckedViews({}), std::vector<ViewKind>{});
  // Splitting keeps empty pieces, so an empty text gives one empty name and not an empty list. The
  // difference matters: CheckedViews takes an empty list as no views but refuses an empty name.
  EXPECT_EQ(ViewNamesIn(""), std::vector<std::string>{""});
  EXPECT_EQ(ViewNamesIn("a,,b,"), (std::vector<std::string>{"a", "", "b", ""}));
}

// Names must match in case, and "all" or "none" is refused beside another name, even a second
// "all". The control character in the last case comes back in the message as the four visible
// characters \x1b.
TEST(RunArguments, BadViewsNameTheProblem) {
  const std::string names = " (numerical, linear, phase, model, soma, all or none)";
  struct Case { std::vector<std::string> names; std::string message; };
  const Case cases[] = {
      {{"bogus"}, "unknown view 'bogus'" + names},
      {{"linear", ""}, "empty view name" + names},
      {{""}, "empty view name" + names},
      {{"Linear"}, "unknown view 'Linear'" + names},
      {{"all", "linear"}, "'all' stands alone: all, none, or a list of views" + names},
      {{"linear", "none"}, "'none' stands alone: all, none, or a list of views" + names},
      {{"all", "all"}, "'all' stands alone: all, none, or a list of views" + names},
      {{"bad\x1b[2J"}, "unknown view 'bad\\x1b[2J'" + names},
  };
  for (const Case& c : cases)
    EXPECT_EQ(test::ErrorMessage([&] { CheckedViews(c.names); }), c.message) << c.message;
}

// A value given as a number and the same value given as text are the same
// setting, to the bit.
TEST(RunArguments, SettingsAsNumbersAndAsText) {
  // A setting pairs the parameter's index in the editable list with its value, so LSW is 4.
  struct Case { const char* name; double value; const char* text; ParameterSetting setting; };
  const Case cases[] = {
      {"LSW", 0.5, "0.5", {4, 0.5}},
      {"Treshold", -60, "-60", {0, -60}},
      {"CRefrak", 7, "7", {3, 7}},
      {"Clog", 0.1, "0.1", {6, 0.1}},
      {"EPSPd", 1.0 / 3.0, "0.333333333333333", {9, 0.333333333333333}},
      {"IPSPd", -0.0, "-0", {10, 0.0}},
  };
  for (const Case& c : cases) {
    // A number comes out rounded to fifteen significant digits: one third is kept as
    // 0.333333333333333, not as the double nearest to 1/3. Without that it would differ from the
    // typed text in its last bits.
    const ParameterSetting byValue = CheckedSetting(c.name, c.value, '.');
    const ParameterSetting byText = CheckedSetting(c.name, std::string(c.text), '.');
    EXPECT_EQ(byValue, c.setting) << c.name;
    EXPECT_EQ(byText, c.setting) << c.name;
  }
  // A zero is kept without its sign, as a saved "-0" reads back.
  EXPECT_FALSE(std::signbit(CheckedSetting("IPSPd", -0.0, '.').value));
  EXPECT_EQ(CheckedSetting("LSW", "0,25"s, ','), (ParameterSetting{4, 0.25}));
  EXPECT_EQ(CheckedSettingText("LSW=0,25", ','), (ParameterSetting{4, 0.25}));
  EXPECT_EQ(CheckedSettingText("Treshold=-60", '.'), (ParameterSetting{0, -60}));
}

TEST(RunArguments, BadSettingsNameTheProblem) {
  const std::string names =
      " (Treshold, KEP, ReP, CRefrak, LSW, CaMT, Clog, SleepC, RSP, EPSPd, IPSPd)";
  const double inf = std::numeric_limits<double>::infinity();
  struct Case { std::function<void()> check; std::string message; };
  // "LSW=" has a name and an empty value and so fails on the range, while text without "=" fails
  // on the form. "(no error)" is what ErrorMessage gives when nothing was thrown: 0.5 passed as a
  // number does not depend on the separator. The separator does shape the limits in a message, as
  // in Clog's 0,01. NE and RYS are known names with a refusal of their own.
  const Case cases[] = {
      {[] { CheckedSettingText("LSW", '.'); }, "'LSW' is not NAME=VALUE"},
      {[] { CheckedSettingText("LSW=", '.'); }, "LSW must be a number from 0 to 1"},
      {[] { CheckedSettingText("=1", '.'); }, "unknown parameter ''" + names},
      {[] { CheckedSetting("LSW", 2.0, '.'); }, "LSW must be a number from 0 to 1"},
      {[] { CheckedSetting("LSW", 0.5, ','); }, "(no error)"},
      {[&] { CheckedSetting("LSW", inf, '.'); }, "LSW must be a number from 0 to 1"},
      {[] { CheckedSetting("LSW", std::nan(""), '.'); }, "LSW must be a number from 0 to 1"},
      {[] { CheckedSetting("Clog", 0.001, ','); }, "Clog must be a number from 0,01 to 100"},
      {[] { CheckedSetting("CRefrak", 2.5, '.'); }, "CRefrak must be a whole number from 1 to 255 steps"},
      {[] { CheckedSetting("SleepC", 0.0, '.'); }, "SleepC must be a whole number from 1 to 255 steps"},
      {[] { CheckedSetting("lsw", 0.5, '.'); }, "unknown parameter 'lsw'" + names},
      {[] { CheckedSetting("NE", 12.0, '.'); },
       "NE cannot be changed (input counts and drawing geometry are fixed)"},
      {[] { CheckedSetting("RYS", "100"s, '.'); },
       "RYS cannot be changed (input counts and drawing geometry are fixed)"},
      {[] { CheckedSetting("KEP", "x"s, '.'); }, "KEP must be a whole number from -150 to 50 mV"},
  };
  for (const Case& c : cases) EXPECT_EQ(test::ErrorMessage(c.check), c.message) << c.message;
}

TEST(RunArguments, SettledParametersLastOneCountsAndTheCellMustTakeThem) {
  const ParameterValues defaults = DefaultParameterValues();
  ParameterValues expected = defaults;
  expected[4] = 0.25;
  expected[1] = -85;
  // The list is applied in order, so LSW at index 4 first gets 0.5 and ends at 0.25.
  EXPECT_EQ(SettledParameters(defaults, {{4, 0.5}, {1, -85}, {4, 0.25}}, '.'), expected);
  // -70 lies within KEP's own range of -150 to 50 but not below the default ReP of -80, so the
  // range in the message ends at -80 - 1 = -81.
  EXPECT_EQ(test::ErrorMessage([&] { SettledParameters(defaults, {{1, -70}}, '.'); }),
            "KEP must be below ReP (-80): a whole number from -150 to -81 mV");
  // ReP is what changed here, yet Treshold is named: its default of -50 is no longer above -40,
  // and its lowest allowed value becomes -40 + 1 = -39.
  EXPECT_EQ(test::ErrorMessage([&] { SettledParameters(defaults, {{2, -40}}, '.'); }),
            "Treshold must be above ReP (-40): a whole number from -39 to 50 mV");
}

TEST(RunArguments, Paths) {
  CheckPath("trace.csv", "file name");
  CheckSaveBase("db/with space");
  struct Case { std::function<void()> check; std::string message; };
  // The s suffix keeps the whole literal; as a plain C string "a\0b" would end after the a and the
  // NUL would never reach the check. CheckSaveBase refuses line breaks as well.
  const Case cases[] = {
      {[] { CheckPath("", "file name"); }, "missing file name"},
      {[] { CheckPath("a\0b"s, "directory"); }, "'a\\x00b' holds a NUL byte, which no path can"},
      {[] { CheckSaveBase(""); }, "missing directory"},
      {[] { CheckSaveBase("db\0/x"s); }, "'db\\x00/x' holds a NUL byte, which no path can"},
      {[] { CheckSaveBase("db\nx"); }, "'db\\nx' holds a line break, which the directory line cannot"},
      {[] { CheckSaveBase("db\r"); }, "'db\\r' holds a line break, which the directory line cannot"},
  };
  for (const Case& c : cases) EXPECT_EQ(test::ErrorMessage(c.check), c.message) << c.message;
}

// A file the run reads is refused as a target by whatever path it is named;
// a target that is not there, or another file, is taken.
TEST(RunArguments, TargetThatTheRunReads) {
  test::TempDir dir;
  test::WriteFile(dir / "initial.txt", "x");
  test::WriteFile(dir / "other.txt", "y");
  std::filesystem::create_symlink(dir / "initial.txt", dir / "link.txt");
  // frequencies.txt is never created, so a listed file that does not exist must not upset the
  // check.
  const std::vector<std::string> read{dir / "frequencies.txt", dir / "initial.txt"};
  // These are three spellings of one file: the plain path, one with "./" in it and a symbolic
  // link. Comparing the text of the paths would catch only the first.
  for (const std::string& target : {dir / "initial.txt", dir.path() + "./initial.txt", dir / "link.txt"})
    EXPECT_EQ(test::ErrorMessage([&] { CheckNotReadByRun(target, read); }),
              QuotedForMessage(target) + " is one of the files the run reads")
        << target;
  CheckNotReadByRun(dir / "other.txt", read);
  CheckNotReadByRun(dir / "new.txt", read);
  // With nothing read by the run, even initial.txt is accepted as a target.
  CheckNotReadByRun(dir / "initial.txt", {});
  // The check must leave the target's contents alone, whether it accepts or refuses it.
  EXPECT_EQ(test::ReadFile(dir / "initial.txt"), "x");
}

}  // namespace
}  // namespace vandrel
