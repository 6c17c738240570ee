/*
 * Checks the files a save writes, byte for byte where the format matters, and the directories it
 * writes them into. The fixture gives each test a neuron with default values, the default schedule
 * and a temporary directory. The tests call one writer at a time and read the result as raw text
 * or through IniFile. The DatabaseDir tests need no simulation: they cover how names are formed,
 * how a directory is made or tried beforehand, and the message for each failure.
 */
#include "archive/simulation_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "test_support.h"
#include "archive/database_dir.h"
#include "platform/directory.h"
#include "platform/ini_file.h"

namespace vandrel {
namespace {

using test::ErrorMessage;
using test::FileNames;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

class SimulationFilesTest : public ::testing::Test {
 protected:
  SimulationFilesTest() {
    InitNeuron(neuron, true);
    BuildDefaultSchedule(stim, neuron);
  }
  TempDir dir;
  TNeuron neuron;
  Stimulus stim;
};

TEST_F(SimulationFilesTest, FrequenciesOfTheDefaultSchedule) {
  WriteFrequenciesFile(neuron, stim.FreqTab(), dir.path());
  const std::string text = ReadFile(dir / "frequencies.txt");
  // Searching backwards from position 0 can match only at the start, so this compares the
  // beginning of the file without searching the rest.
  EXPECT_EQ(text.rfind("[Frequencies]\r\ncount=16\r\n\r\n[0]\r\ncount=1\r\n0.v=0\r\n0.q=22\r\n"
                       "type=ext\r\n\r\n[1]\r\n",
                       0),
            0u);
  EXPECT_NE(text.find("\r\n[6]\r\ncount=3\r\n0.v=0\r\n0.q=25\r\n1.v=800\r\n1.q=100\r\n"
                      "2.v=1600\r\n2.q=25\r\ntype=ext\r\n\r\n[7]\r\n"),
            std::string::npos);
  EXPECT_TRUE(text.ends_with("\r\n\r\n[15]\r\ncount=1\r\n0.v=0\r\n0.q=22\r\ntype=ext\r\n"));
  const IniFile ini = IniFile::Read(dir / "frequencies.txt");
  // One section for each of the 16 inputs, and [Frequencies] with their count.
  EXPECT_EQ(ini.Sections().size(), 17u);
  EXPECT_EQ(ini.ReadString("13", "0.q"), "8");
}

TEST_F(SimulationFilesTest, RandomRowsAreTypedByTheirFirstEntry) {
  // The leading 1 marks the entry as random and shows up only in the type; the other two numbers
  // become 0.v and 0.q.
  stim.SetRow(0, {{1, 10, 200}});
  WriteFrequenciesFile(neuron, stim.FreqTab(), dir.path());
  const IniFile ini = IniFile::Read(dir / "frequencies.txt");
  EXPECT_EQ(ini.ReadString("0", "type"), "ext random");
  EXPECT_EQ(ini.ReadString("0", "0.v"), "10");
  EXPECT_EQ(ini.ReadString("0", "0.q"), "200");
}

TEST_F(SimulationFilesTest, ShortenedRowKeepsItsOldEntriesOnRewrite) {
  WriteFrequenciesFile(neuron, stim.FreqTab(), dir.path());
  // The second write merges into the first: it sets count=1 and 0.q=40, while entries 1 and 2 of
  // the longer row stay in the section. A reader must therefore go by the count and not by the
  // keys it finds.
  stim.SetRow(6, {{0, 0, 40}});
  WriteFrequenciesFile(neuron, stim.FreqTab(), dir.path());
  EXPECT_NE(ReadFile(dir / "frequencies.txt")
                .find("\r\n[6]\r\ncount=1\r\n0.v=0\r\n0.q=40\r\n1.v=800\r\n1.q=100\r\n"
                      "2.v=1600\r\n2.q=25\r\ntype=ext\r\n\r\n[7]\r\n"),
            std::string::npos);
}

TEST_F(SimulationFilesTest, InitialValuesOfTheDefaults) {
  WriteInitialFile(neuron, dir.path(), '.');
  EXPECT_EQ(ReadFile(dir / "initial.txt"),
            "[Settings]\r\nNE=13\r\nNI=3\r\nTreshold=-50\r\nKEP=-90\r\nReP=-80\r\nCRefrak=3\r\n"
            "Blh=15\r\nAlh=30\r\nPulsH=8\r\nLSW=0.2\r\nCaMT=-68\r\nClog=2.3026\r\nSleepC=15\r\n"
            "RYS=200\r\nRSP=-10\r\nEPSPd=5\r\nIPSPd=-2.5\r\n");
}

TEST_F(SimulationFilesTest, InitialValuesFollowTheDecimalSeparatorAndKeepOtherLines) {
  // The file starts with a line the program does not write and an old value for one that it does.
  // The first must survive, and the second must be replaced in its place and not added again.
  WriteFile(dir / "initial.txt", "[Settings]\r\nNote=kept\r\nLSW=9\r\n");
  WriteInitialFile(neuron, dir.path(), ',');
  const IniFile ini = IniFile::Read(dir / "initial.txt");
  EXPECT_EQ(ini.ReadString("Settings", "Note"), "kept");
  EXPECT_EQ(ini.ReadString("Settings", "LSW"), "0,2");
  EXPECT_EQ(ini.ReadString("Settings", "IPSPd"), "-2,5");
  // The 17 values of the program and the Note that was already there.
  EXPECT_EQ(ini.Keys("Settings").size(), 18u);
}

TEST_F(SimulationFilesTest, IntervalsModulo65536) {
  struct Case {
    std::vector<std::uint16_t> times;
    const char* text;
  };
  // Times are 16-bit and wrap, so an interval is the difference modulo 65536: from 65530 to 10 is
  // 10 - 65530 + 65536 = 16. A list of n times gives n - 1 lines, and none or one gives an empty
  // file.
  const Case cases[] = {
      {{}, ""},
      {{42}, ""},
      {{100, 130, 175}, "30\r\n45\r\n"},
      {{65530, 10}, "16\r\n"},
      {{7, 7}, "0\r\n"},
  };
  for (const auto& c : cases) {
    // Unlike the schedule and parameter files, this one is replaced whole: the old line must be
    // gone even when there is no interval to write.
    WriteFile(dir / "interwals.txt", "stale\r\n");
    neuron.SpikeTimes = c.times;
    WriteIntervalsFile(neuron, dir.path());
    EXPECT_EQ(ReadFile(dir / "interwals.txt"), c.text) << c.times.size();
  }
}

TEST_F(SimulationFilesTest, DescriptionLines) {
  struct Case {
    const char* description;
    const char* tail;
  };
  // A lone LF is written as CR LF and an existing CR LF is not doubled. One more line end always
  // follows the text, so a description that ends with a break is saved with an empty line after
  // it.
  const Case cases[] = {
      {"", "\r\n"},
      {"LTP run", "LTP run\r\n"},
      {"one\ntwo", "one\r\ntwo\r\n"},
      {"one\r\ntwo\r\n", "one\r\ntwo\r\n\r\n"},
  };
  for (const auto& c : cases) {
    WriteDescriptionFile(dir.path(), "2026-12-22 16:05:09", {"2026-12-22", "16:07:30"},
                         c.description);
    EXPECT_EQ(ReadFile(dir / "desc.txt"),
              std::string("Start simulation: 2026-12-22 16:05:09\r\n"
                          "End simulation: 2026-12-22  16:07:30\r\n\r\n") +
                  c.tail)
        << c.description;
  }
}

TEST_F(SimulationFilesTest, UnwritableFilesAreNamed) {
  // A directory that bears the file's name stops the write for root too, which a file permission
  // would not.
  for (const char* name : {"frequencies.txt", "initial.txt", "interwals.txt", "desc.txt"})
    std::filesystem::create_directory(dir / name);
  EXPECT_EQ(ErrorMessage([&] { WriteFrequenciesFile(neuron, stim.FreqTab(), dir.path()); }),
            "Unable to write to " + dir / "frequencies.txt");
  EXPECT_EQ(ErrorMessage([&] { WriteInitialFile(neuron, dir.path(), '.'); }),
            "Unable to write to " + dir / "initial.txt");
  // For these two files only the path is looked for, because the system's reason follows it in the
  // message.
  EXPECT_NE(ErrorMessage([&] { WriteIntervalsFile(neuron, dir.path()); })
                .find(dir / "interwals.txt"),
            std::string::npos);
  EXPECT_NE(ErrorMessage([&] { WriteDescriptionFile(dir.path(), "x", {}, ""); })
                .find(dir / "desc.txt"),
            std::string::npos);
}

// Each file of a save on a disk that takes no file beyond 100 bytes: the
// rewrite of an existing file leaves it as it was, a new one is not made.
TEST_F(SimulationFilesTest, AFullDiskLeavesTheEarlierFileOrNone) {
  // 40 times give 39 lines of "1000" with CR LF, 234 bytes in all, which is enough to pass the
  // limit of 100. The largest time, 39000, still fits in 16 bits.
  for (int i = 0; i < 40; ++i) neuron.SpikeTimes.push_back(static_cast<std::uint16_t>(i * 1000));
  struct Case {
    const char* name;
    std::function<void(const std::string&)> write;
    std::string message;  // before the file's path
  };
  const Case cases[] = {
      {"desc.txt", [&](const std::string& d) { WriteDescriptionFile(d, "x", {}, std::string(200, 'd')); },
       "Cannot write file "},
      {"frequencies.txt", [&](const std::string& d) { WriteFrequenciesFile(neuron, stim.FreqTab(), d); },
       "Unable to write to "},
      {"initial.txt", [&](const std::string& d) { WriteInitialFile(neuron, d, '.'); },
       "Unable to write to "},
      {"interwals.txt", [&](const std::string& d) { WriteIntervalsFile(neuron, d); },
       "Cannot write file "},
  };
  for (const auto& c : cases) {
    const std::string path = dir / c.name;
    // The messages that begin with "Cannot write file" also carry the system's reason; those that
    // begin with "Unable to write to" end at the path. The first letter tells them apart.
    const std::string suffix = c.message[0] == 'C' ? ": File too large" : "";
    EXPECT_EQ(test::ErrorUnderFileSizeLimit(100, [&] { c.write(dir.path()); }),
              c.message + path + suffix);
    EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
    // The first attempt found no file and had to leave none. Now the same write meets an existing
    // file, which must keep its content.
    WriteFile(path, "earlier");
    EXPECT_EQ(test::ErrorUnderFileSizeLimit(100, [&] { c.write(dir.path()); }),
              c.message + path + suffix);
    EXPECT_EQ(ReadFile(path), "earlier") << c.name;
    std::filesystem::remove(path);
    // With the file itself removed, anything still here would be a partial or temporary file left
    // by the failed writes.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << c.name;
  }
}

TEST(DatabaseDir, Names) {
  // The space becomes an underscore and the colons become dots; the hyphens of the date stay.
  EXPECT_EQ(SimulationDirName("2026-12-22 16:05:09"), "simulation_2026-12-22_16.05.09");
  EXPECT_EQ(SimulationNameOf({"2026-12-22", "16:05:09"}), "2026-12-22 16:05:09");
  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so month 2 is March and must be printed as
  // 03. The one-digit values check the padding with zeros.
  t.tm_year = 2005 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 4;
  t.tm_hour = 6;
  t.tm_min = 5;
  t.tm_sec = 9;
  const DateTimeText text = FormatDateTime(t);
  EXPECT_EQ(text.date, "2005-03-04");
  EXPECT_EQ(text.time, "06:05:09");
}

TEST(DatabaseDir, DefaultBaseIsBazaInTheHomeDirectory) {
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') GTEST_SKIP() << "no HOME";
  // HOME may or may not end with a separator; the expected path has exactly one in either case.
  std::string expected = home;
  if (expected.back() != '/') expected += '/';
  EXPECT_EQ(DefaultBaseDir(), expected + "baza");
}

TEST(DatabaseDir, CreatesBaseAndSimulationDirectories) {
  TempDir dir;
  // The base does not exist yet, so this call makes both levels. The path comes back with a
  // trailing separator, ready for a file name to be appended.
  const std::string sim = CreateSimulationDirectory(dir / "baza", "2026-12-22 16:05:09");
  EXPECT_EQ(sim, dir / "baza/simulation_2026-12-22_16.05.09/");
  EXPECT_TRUE(std::filesystem::is_directory(sim));
  // A trailing separator gets no second one. A name already taken, by a
  // directory or anything else, is never used again: the next free one is.
  EXPECT_EQ(CreateSimulationDirectory(dir / "baza/", "2026-12-22 16:05:09"),
            dir / "baza/simulation_2026-12-22_16.05.09_2/");
  WriteFile(dir / "baza/simulation_2026-12-22_16.05.09_3", "a file in the way");
  // The plain name and _2 are taken by directories and _3 by a file, so the next free number is 4.
  EXPECT_EQ(CreateSimulationDirectory(dir / "baza", "2026-12-22 16:05:09"),
            dir / "baza/simulation_2026-12-22_16.05.09_4/");
  // The later calls with the same name put nothing into the first directory.
  EXPECT_TRUE(std::filesystem::is_empty(sim));
}

TEST(DatabaseDir, HomeExpandedAsAShellDoes) {
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') GTEST_SKIP() << "no HOME";
  std::string h = home;
  if (h.back() != '/') h += '/';
  // Only a tilde that is the whole text or stands right before a slash is expanded. "~user/x", a
  // tilde further in and one behind a space stay as they are. A bare "~" gives the home directory
  // with its separator.
  EXPECT_EQ(HomeExpanded("~/baza"), h + "baza");
  EXPECT_EQ(HomeExpanded("~"), h);
  EXPECT_EQ(HomeExpanded("~/"), h);
  for (const char* same : {"baza", "/tmp/~/x", "~user/x", "~baza", "", " ~/x"})
    EXPECT_EQ(HomeExpanded(same), same);
}

// Asked before a run: whether the save could begin at all.
TEST(DatabaseDir, BaseDirectoryThatCannotBeMadeIsFoundBeforehand) {
  TempDir dir;
  WriteFile(dir / "plain", "x");
  std::filesystem::create_directory(dir / "there");
  // A base passes if it is there, with or without the trailing separator, or if its parent is
  // there, as for "new".
  for (const std::string& fine : {dir / "there", dir / "there/", dir / "new", dir.path()})
    EXPECT_EQ(ErrorMessage([&] { CheckBaseDirectory(fine); }), "(no error)") << fine;
  struct Case {
    std::string path, message;
  };
  // Only the last level of the path may be absent: "missing/db/" fails because "missing" is not
  // there either. The messages show the path with one trailing separator, whether or not it was
  // given.
  const Case cases[] = {
      {"", kEmptyBaseDirMessage},
      {dir / "plain", "Cannot crate " + dir / "plain/"},
      {dir / "plain/db", "Cannot crate " + dir / "plain/db/"},
      {dir / "missing/db/", "Cannot crate " + dir / "missing/db/"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorMessage([&] { CheckBaseDirectory(c.path); }), c.message);
  // The checks made and removed their own directories, in "there" too.
  EXPECT_EQ(FileNames(dir.path()), (std::set<std::string>{"plain", "there"}));
  EXPECT_TRUE(FileNames(dir / "there").empty());
}

// Permissions say yes to root everywhere, yet nothing can be made in /proc:
// the directory is tried, so the message names the real fault rather than
// the space of a file system that has none.
TEST(DatabaseDir, ABaseInAFileSystemThatTakesNoDirectoryIsFoundBeforehand) {
  if (!DirectoryExists("/proc/self")) GTEST_SKIP() << "no /proc";
  // "/proc/nope" fails when the base itself is made. "/proc" exists, so the failure comes one step
  // later, at the trial inside it, and has another message. Only its beginning is compared, since
  // what follows the colon is not fixed here.
  EXPECT_EQ(ErrorMessage([] { CheckBaseDirectory("/proc/nope"); }), "Cannot crate /proc/nope/");
  EXPECT_EQ(ErrorMessage([] { CheckBaseDirectory("/proc"); }).rfind("Cannot write into /proc/: ", 0), 0u);
}

TEST(DatabaseDir, FailureMessages) {
  TempDir dir;
  WriteFile(dir / "plain", "x");
  // The base fails before the name matters in these three calls, so any text will do for the date
  // and time.
  EXPECT_EQ(ErrorMessage([&] { CreateSimulationDirectory("", "d t"); }), kEmptyBaseDirMessage);
  EXPECT_EQ(ErrorMessage([&] { CreateSimulationDirectory(dir / "plain/baza", "d t"); }),
            "Cannot crate " + dir / "plain/baza/");
  EXPECT_EQ(ErrorMessage([&] { CreateSimulationDirectory(dir / "missing/baza", "d t"); }),
            "Cannot crate " + dir / "missing/baza/");
  // A date text with a slash names a directory whose parent is missing.
  EXPECT_EQ(ErrorMessage([&] { CreateSimulationDirectory(dir.path(), "22/12/2026 16:05:09"); }),
            "Cannot create " + dir / "simulation_22/12/2026_16.05.09/");
}

}  // namespace
}  // namespace vandrel
