// vandrel-batch --set and --from, run as the built program.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "batch/batch_options.h"
#include "batch_program.h"
#include "model/cell_parameters.h"
#include "platform/error.h"
#include "platform/ini_file.h"
#include "platform/message_text.h"

namespace vandrel {
namespace {

namespace fs = std::filesystem;
using test::BatchRun;
using test::FileNames;
using test::ReadFile;
using test::WriteFile;

class BatchFromTest : public test::BatchProgramTest {
 protected:
  // A run saved under `base`; returns its directory.
  std::string Saved(const std::string& args, const std::string& base) {
    // The program makes a directory of its own under base and prints its path as the last line.
    // That path ends in a slash, so callers append file names to it directly.
    fs::create_directories(dir / base);
    const BatchRun r = Batch(args + " --save " + base);
    EXPECT_EQ(r.status, 0) << args << ": " << r.err;
    return dir / r.LastLine();
  }
};

// --set NAME=VALUE with the user's separator or a full stop, and the one line
// of each bad setting.
TEST(ParseSetting, NamesValuesAndTheirFaults) {
  // Goes through the full option parser, with the decimal separator passed in, so the results do
  // not depend on the locale of the machine.
  const auto setting = [](const std::string& text, char separator) {
    return batch::ParseOptions({"--set", text}, separator).settings.at(0);
  };
  // The first number is the parameter's position, from 0, in the list of names that the
  // unknown-parameter message prints: Treshold is 0 and LSW is 4.
  EXPECT_EQ(setting("LSW=0.5", '.'), (ParameterSetting{4, 0.5}));
  EXPECT_EQ(setting("LSW=0,5", ','), (ParameterSetting{4, 0.5}));
  EXPECT_EQ(setting("Treshold=-60", '.'), (ParameterSetting{0, -60}));
  struct Case { const char* text; const char* message; };
  // An empty value gets the same message as one out of range. Names are case-sensitive, so lsw is
  // unknown, whereas NE is recognised but fixed and has a message of its own.
  const Case cases[] = {
      {"LSW", "--set: 'LSW' is not NAME=VALUE"},
      {"LSW=", "--set: LSW must be a number from 0 to 1"},
      {"LSW=2", "--set: LSW must be a number from 0 to 1"},
      {"SleepC=0", "--set: SleepC must be a whole number from 1 to 255 steps"},
      {"lsw=0.5",
       "--set: unknown parameter 'lsw' (Treshold, KEP, ReP, CRefrak, LSW, CaMT, Clog, SleepC, RSP, "
       "EPSPd, IPSPd)"},
      {"NE=12", "--set: NE cannot be changed (input counts and drawing geometry are fixed)"},
      {"=1", "--set: unknown parameter '' (Treshold, KEP, ReP, CRefrak, LSW, CaMT, Clog, SleepC, "
             "RSP, EPSPd, IPSPd)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(test::ErrorMessage([&] { setting(c.text, '.'); }), c.message) << c.text;
}

TEST_F(BatchFromTest, SettingsChangeTheRunAndTheSavedParameters) {
  const std::string plain = Saved("--steps 2000 --seed 1", "a");
  // LSW is given twice and the later value wins, so initial.txt must hold 0.45. Treshold is not
  // set and must keep its default of -50.
  const std::string set =
      Saved("--steps 2000 --seed 1 --set LSW=0.5 --set CaMT=-75 --set LSW=0.45", "b");
  const IniFile ini = IniFile::Read(set + "initial.txt");
  EXPECT_EQ(ini.ReadString("Settings", "LSW"), "0.45");
  EXPECT_EQ(ini.ReadString("Settings", "CaMT"), "-75");
  EXPECT_EQ(ini.ReadString("Settings", "Treshold"), "-50");
  // Steps and seed are equal in both runs, so a difference here shows that the settings reached
  // the simulation and not only the saved parameters.
  EXPECT_NE(ReadFile(set + "interwals.txt"), ReadFile(plain + "interwals.txt"));
}

TEST_F(BatchFromTest, BadSettingsAndSourcesStopBeforeAnythingIsSimulatedOrWritten) {
  const std::string saved = Saved("--steps 10 --seed 1", "db");
  // The saved run is otherwise complete, so the last case shows that --from needs the description
  // as well.
  fs::remove(saved + "desc.txt");
  struct Case { std::string args; std::string message; };
  // KEP, ReP and Treshold limit one another, so the allowed range depends on the other values.
  // With ReP at -80, KEP may be at most -81. Raising ReP to -40 leaves the default Treshold of -50
  // below it, and the message then names Treshold, although only ReP was set.
  const Case cases[] = {
      {"--set KEP=-70", "vandrel-batch: --set: KEP must be below ReP (-80): a whole number from "
                        "-150 to -81 mV\n"},
      {"--set ReP=-40", "vandrel-batch: --set: Treshold must be above ReP (-40): a whole number "
                        "from -39 to 50 mV\n"},
      {"--set Clog=0", "vandrel-batch: --set: Clog must be a number from 0.01 to 100\n"},
      {"--set RYS=100", "vandrel-batch: --set: RYS cannot be changed (input counts and drawing "
                        "geometry are fixed)\n"},
      {"--set", "vandrel-batch: --set: missing value\n"},
      {"--from", "vandrel-batch: --from: missing value\n"},
      {"--from ''", "vandrel-batch: --from: missing directory\n"},
      {"--from nowhere", "vandrel-batch: nowhere/frequencies.txt: the file cannot be read\n"},
      {"--from " + saved, "vandrel-batch: " + saved + "desc.txt: the file cannot be read\n"},
  };
  for (const Case& c : cases) {
    // Both a save and a trace are asked for, so a refusal that came too late would leave out or
    // t.csv behind.
    const BatchRun r = Batch("--steps 100 --save out --trace t.csv " + c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.err, c.message) << c.args;
    EXPECT_TRUE(r.out.empty()) << c.args;
    EXPECT_FALSE(fs::exists(dir / "out")) << c.args;
    EXPECT_FALSE(fs::exists(dir / "t.csv")) << c.args;
  }
}

// The trace is written during the run: a trace file that is one of the files
// the run was read from (by any path to it) would overwrite it, and is refused
// before anything is simulated or written.
TEST_F(BatchFromTest, ATraceOverAFileTheRunReadsIsRefused) {
  const std::string saved = Saved("--steps 10 --seed 1", "db");
  fs::copy_file(saved + "frequencies.txt", dir / "schedule.txt");
  fs::create_symlink(saved + "initial.txt", dir / "link.txt");
  const std::string before = ReadFile(saved + "initial.txt");
  struct Case { std::string args, target; };
  // The same file is reached through a ./ in the path, through a symbolic link, and from a --from
  // directory without its final slash, so comparing the paths as text would not be enough. In the
  // last case the schedule is read in addition to a saved run.
  const Case cases[] = {
      {"--from " + saved, saved + "initial.txt"},
      {"--from " + saved, saved + "./desc.txt"},
      {"--from " + saved, "link.txt"},
      {"--from " + saved.substr(0, saved.size() - 1), saved + "frequencies.txt"},
      {"--schedule schedule.txt", "schedule.txt"},
      {"--from " + saved + " --schedule schedule.txt", "./schedule.txt"},
  };
  for (const Case& c : cases) {
    const BatchRun r = Batch("--steps 100 --save out " + c.args + " --trace " + c.target);
    EXPECT_EQ(r.status, 2) << c.args;
    // The message repeats the target as it was typed, not the file it resolves to.
    EXPECT_EQ(r.err, "vandrel-batch: --trace: " + QuotedForMessage(c.target) +
                         " is one of the files the run reads\n")
        << c.args;
    EXPECT_FALSE(fs::exists(dir / "out")) << c.args;
  }
  EXPECT_EQ(ReadFile(saved + "initial.txt"), before);
  // Only the files that are read are protected: a new file in the same directory is a valid trace.
  EXPECT_EQ(Batch("--steps 10 --from " + saved + " --trace " + saved + "trace.csv").status, 0);
}

TEST_F(BatchFromTest, ScheduleAndSettingsOverrideWhatFromGives) {
  // LSW is set again below and must change to 0.6, while EPSPd is not and must come through --from
  // as 6.
  const std::string saved = Saved("--steps 10 --seed 1 --set LSW=0.3 --set EPSPd=6", "a");
  fs::copy_file(saved + "frequencies.txt", dir / "silent7.txt");
  IniFile silent = IniFile::ForUpdate(dir / "silent7.txt");
  // Sections count from 0, so section 6 is the seventh input. One entry with a frequency of 0
  // replaces its schedule.
  silent.WriteString("6", "count", "1");
  silent.WriteString("6", "0.q", "0");
  // The program reads the file from disk, so the edits must be written out before it starts.
  silent.Flush();
  const std::string again =
      Saved("--steps 10 --seed 1 --from " + saved + " --schedule silent7.txt --set LSW=0.6", "b");
  const IniFile initial = IniFile::Read(again + "initial.txt");
  EXPECT_EQ(initial.ReadString("Settings", "LSW"), "0.6");
  EXPECT_EQ(initial.ReadString("Settings", "EPSPd"), "6");
  const IniFile schedule = IniFile::Read(again + "frequencies.txt");
  EXPECT_EQ(schedule.ReadString("6", "count"), "1");
  EXPECT_EQ(schedule.ReadString("6", "0.q"), "0");
}

// A run saved with a custom schedule and custom parameters, opened again and
// run for the same steps with the same seed, repeats itself byte for byte:
// its trace, its summary and every saved file (desc.txt's dates aside).
TEST_F(BatchFromTest, AReopenedRunRepeatsItselfByteForByte) {
  Saved("--steps 1 --seed 1", "plain");
  // This base holds a single saved run, so the first name in it is that run's directory. Its
  // frequencies.txt supplies the default schedule as text to edit.
  const std::string plain = dir / "plain/" + *FileNames(dir / "plain").begin() + "/";
  std::string schedule = ReadFile(plain + "frequencies.txt");
  schedule.replace(schedule.find("[2]\r\ncount=1\r\n0.v=0\r\n0.q=15\r\ntype=ext"), 40,
                   "[2]\r\ncount=1\r\n0.v=12\r\n0.q=180\r\ntype=ext random");
  schedule.replace(schedule.find("[15]\r\ncount=1\r\n0.v=0\r\n0.q=22"), 29,
                   "[15]\r\ncount=2\r\n0.v=0\r\n0.q=22\r\n1.v=1200\r\n1.q=60");
  WriteFile(dir / "custom.txt", schedule);

  const std::string run = "--steps 3000 --seed 5 --views all --trace ";
  // Clog has more digits than a double can hold, so the runs agree only if the saved text reads
  // back as exactly the same double.
  const std::string first = Saved(run + "first.csv --schedule custom.txt --set LSW=0.35 "
                                  "--set Treshold=-52 --set Clog=1.23456789012345678 --set IPSPd=-3.1 "
                                  "--description 'two lines\nof description'", "one");
  // Only the steps, seed and views are repeated here. Schedule, parameters and description have to
  // come from the saved directory.
  const std::string second = Saved(run + "second.csv --from " + first, "two");

  EXPECT_EQ(ReadFile(dir / "second.csv"), ReadFile(dir / "first.csv"));
  // Guards against two traces that are equal only because both are empty or cut short.
  EXPECT_GT(ReadFile(dir / "first.csv").size(), 1000000u);
  const std::set<std::string> files = FileNames(first);
  EXPECT_EQ(FileNames(second), files);
  // Makes sure chart images are among the saved files, so the loop compares them as well as the
  // text files.
  EXPECT_TRUE(files.contains("linear_6.bmp"));
  for (const std::string& name : files) {
    if (name == "desc.txt") continue;
    EXPECT_EQ(ReadFile(second + name), ReadFile(first + name)) << name;
  }
  // Keeps desc.txt from its first blank line on, which drops the heading with the dates. The line
  // break in the description is expected back as a carriage return and line feed.
  auto body = [](std::string desc) { return desc.substr(desc.find("\r\n\r\n")); };
  EXPECT_EQ(body(ReadFile(second + "desc.txt")), "\r\n\r\ntwo lines\r\nof description\r\n");
  EXPECT_EQ(body(ReadFile(second + "desc.txt")), body(ReadFile(first + "desc.txt")));
  EXPECT_NE(ReadFile(first + "initial.txt").find("LSW=0.35\r\n"), std::string::npos);
}

// A saved file that is a FIFO would hang the program in its read; a device
// would be read up to the bound. Every file --from and --schedule read is
// refused by name, at once (the timeout would end a hanging run), before
// anything is simulated or written.
TEST_F(BatchFromTest, EveryFileReadMustBeARegularFile) {
  const std::string saved = Saved("--steps 10 --seed 1", "db");
  struct Case { std::string args, path, named; };
  // path is where the special file is put, and named is how the message must show it. They differ
  // for --schedule, whose argument is relative to the run's directory.
  std::vector<Case> cases;
  for (const char* name : {"frequencies.txt", "initial.txt", "desc.txt"})
    cases.push_back({"--from " + saved, saved + name, saved + name});
  cases.push_back({"--schedule special", dir / "special", "special"});
  for (const Case& c : cases) {
    for (const test::SpecialFile kind : test::kSpecialFiles) {
      const std::string what = c.path + " as a " + test::SpecialFileName(kind);
      const std::string kept = c.path + ".kept";
      // For --from the real file is set aside and put back after the run, so each case starts from
      // a complete saved run with one file replaced. For --schedule there is nothing to keep, and
      // both renames are skipped.
      if (fs::exists(c.path)) fs::rename(c.path, kept);
      ASSERT_TRUE(test::MakeSpecialFile(kind, c.path)) << what;
      // A run that hangs is ended by timeout with status 124, so it fails the check for 2.
      const BatchRun r = Batch("--steps 100 --save out --trace t.csv " + c.args, "timeout 60");
      EXPECT_EQ(r.status, 2) << what;
      EXPECT_EQ(r.err, "vandrel-batch: " + c.named + " is not a regular file\n") << what;
      EXPECT_TRUE(r.out.empty()) << what;
      EXPECT_FALSE(fs::exists(dir / "out")) << what;
      EXPECT_FALSE(fs::exists(dir / "t.csv")) << what;
      fs::remove(c.path);
      if (fs::exists(kept)) fs::rename(kept, c.path);
    }
  }
  // With every file back in place the same directory opens again, so the refusals above came from
  // the special files alone.
  EXPECT_EQ(Batch("--steps 10 --from " + saved).status, 0);
}

}  // namespace
}  // namespace vandrel
