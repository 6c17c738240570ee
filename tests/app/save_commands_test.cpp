/*
 * Runs the save commands against a temporary directory and compares the files on disk and sim.Save
 * with what each command should leave. A save as new passes through BeginSaveAsNew, which names
 * the simulation, ConfirmSaveDialog, which makes the directory and writes desc.txt, and
 * FinishSaveAsNew, which writes the other files and then enables SaveAgain. SaveAsNewDatabase
 * gives the same result in one call. The fixture's stepped clock makes names and times
 * predictable, and tests set ticks back to 0 to repeat a second.
 */
#include "app/save_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "test_support.h"
#include "app/run_control.h"
#include "archive/database_dir.h"
#include "archive/simulation_files.h"
#include "platform/ini_file.h"
#include "platform/message_text.h"
#include "views/numerical_table.h"

namespace vandrel {
namespace {

using test::ErrorMessage;
using test::FileNames;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// The clock lambda captures this and so shares ticks with the test body. simDir is built from dir,
// which must stay declared above it.
class SaveCommandsTest : public ::testing::Test {
 protected:
  // The clock gives 16:05:09 for the command and a later second after that.
  DateTimeText Tick() {
    return {"2026-12-22", ticks++ == 0 ? "16:05:09" : "16:05:10"};
  }
  Clock clock = [this] { return Tick(); };
  int ticks = 0;
  TempDir dir;
  Simulation sim;
  // The directory a first save makes: the first clock reading, with 16:05:09 turned into 16.05.09.
  // The closing slash lets tests append a file name directly.
  std::string simDir = dir / "baza/simulation_2026-12-22_16.05.09/";
};

TEST_F(SaveCommandsTest, SaveAsNewWritesTheDirectoryAndEnablesSave) {
  RunControl(sim).Start(300);
  const std::string target = SaveAsNewDatabase(sim, dir / "baza", "first try", false, clock);
  EXPECT_EQ(target, simDir);
  EXPECT_EQ(sim.Save.SimulationName, "2026-12-22 16:05:09");
  EXPECT_EQ(sim.Save.DatabaseDir, simDir);
  EXPECT_FALSE(sim.Save.SaveLinearCharts);
  EXPECT_TRUE(sim.Save.SaveEnabled);
  // No view open: exactly the four files of the archive.
  EXPECT_EQ(FileNames(simDir),
            (std::set<std::string>{"desc.txt", "frequencies.txt", "initial.txt", "interwals.txt"}));
  // The two times differ because the clock is read once for the name and again for the
  // description. The double space before the second time and the CRLF line ends belong to the
  // compared text.
  EXPECT_EQ(ReadFile(simDir + "desc.txt"),
            "Start simulation: 2026-12-22 16:05:09\r\nEnd simulation: 2026-12-22  16:05:10\r\n"
            "\r\nfirst try\r\n");
  std::string intervals;
  // Starts at 1 because each line is the gap between a spike and the one before it: n spikes give
  // n - 1 lines, and fewer than two give an empty text. The cast keeps 16 bits, so a gap of 70000
  // would be written as 4464.
  for (std::size_t i = 1; i < sim.TheNeuron.SpikeTimes.size(); ++i)
    intervals += std::to_string(static_cast<std::uint16_t>(sim.TheNeuron.SpikeTimes[i] -
                                                           sim.TheNeuron.SpikeTimes[i - 1])) +
                 "\r\n";
  EXPECT_EQ(ReadFile(simDir + "interwals.txt"), intervals);
}

TEST_F(SaveCommandsTest, OpenViewsAddTheirFiles) {
  sim.OpenView(ViewKind::Numerical);
  RunControl(sim).Start(10);
  SaveAsNewDatabase(sim, dir / "baza", "", false, clock);
  EXPECT_TRUE(FileNames(simDir).contains("numerical.txt"));
  // With position 0, rfind can match only at the start, so this checks the heading and not the
  // rows.
  EXPECT_EQ(ReadFile(simDir + "numerical.txt").rfind("LP   SpinePot   MemVol   Memory\r\n", 0), 0u);
}

TEST_F(SaveCommandsTest, SaveRewritesTheFileSetButNotTheDescription) {
  SaveAsNewDatabase(sim, dir / "baza", "kept", false, clock);
  const std::string desc = ReadFile(simDir + "desc.txt");
  // Row 6 is input 7. It shrinks from three entries to one, which is what leaves old keys behind
  // in the file.
  sim.Stim.SetRow(6, {{0, 0, 40}});
  RunControl(sim).Start(500);
  EXPECT_EQ(SaveAgain(sim), "Saved to database");
  EXPECT_EQ(ReadFile(simDir + "desc.txt"), desc);
  const IniFile ini = IniFile::Read(simDir + "frequencies.txt");
  EXPECT_EQ(ini.ReadString("6", "count"), "1");
  EXPECT_EQ(ini.ReadString("6", "0.q"), "40");
  // The old entries 1 and 2 stay in the file.
  EXPECT_EQ(ini.ReadString("6", "1.v"), "800");
  EXPECT_EQ(ini.ReadString("6", "2.q"), "25");
  // The first save came before any step, so the intervals found here come from the second save.
  EXPECT_FALSE(ReadFile(simDir + "interwals.txt").empty());
}

TEST_F(SaveCommandsTest, SaveNeedsAConfirmedSaveAsNew) {
  // Comparing with "(no error)" asks for some error without fixing its wording.
  EXPECT_NE(ErrorMessage([&] { SaveAgain(sim); }), "(no error)");
  SaveAsNewDatabase(sim, dir / "baza", "", false, clock);
  RunControl(sim).New();
  EXPECT_FALSE(sim.Save.SaveEnabled);
  EXPECT_NE(ErrorMessage([&] { SaveAgain(sim); }), "(no error)");
  EXPECT_EQ(sim.Save.DatabaseDir, simDir);  // New keeps the directory
}

TEST_F(SaveCommandsTest, DialogErrorsWriteNothingAndKeepTheSaveState) {
  // Saved with linear charts on, while the attempts below pass false, so a failed attempt that
  // stored its own flag would show.
  SaveAsNewDatabase(sim, dir / "baza", "", true, clock);
  const SaveState before = sim.Save;
  WriteFile(dir / "plain", "x");
  struct Case {
    std::string path;
    std::string message;
  };
  // plain is a regular file, so it can neither be the base directory nor hold db; both give the
  // same message, with a slash appended to the path. The explicit length 4 keeps the NUL and the
  // x, which would be lost if the literal were read as a C string.
  const Case cases[] = {
      {"", kEmptyBaseDirMessage},
      {dir / "plain/db", "Cannot crate " + dir / "plain/db/"},
      {dir / "plain", "Cannot crate " + dir / "plain/"},
      // Up to the NUL the system would make a directory of its own.
      {dir / std::string("db\0x", 4), QuotedForMessage(dir / std::string("db\0x", 4)) +
                                           " holds a NUL byte, which no path can"},
  };
  for (const auto& c : cases) {
    ticks = 0;
    EXPECT_EQ(ErrorMessage([&] { SaveAsNewDatabase(sim, c.path, "", false, clock); }), c.message);
    EXPECT_EQ(sim.Save.DatabaseDir, before.DatabaseDir);
    EXPECT_EQ(sim.Save.SaveLinearCharts, before.SaveLinearCharts);
    EXPECT_TRUE(sim.Save.SaveEnabled);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "db"));
  // A simulation directory that cannot be made: a date text with a slash.
  std::filesystem::create_directory(dir / "other");
  // The slashes split the name into nested levels, simulation_22, 12 and 2026_16.05.09, whose
  // parents do not exist. The directory must stay empty, so not even the first level may be made.
  const Clock slashed = [] { return DateTimeText{"22/12/2026", "16:05:09"}; };
  EXPECT_EQ(ErrorMessage([&] { SaveAsNewDatabase(sim, dir / "other", "", false, slashed); }),
            "Cannot create " + dir / "other/simulation_22/12/2026_16.05.09/");
  EXPECT_TRUE(std::filesystem::is_empty(dir / "other"));
  EXPECT_EQ(sim.Save.DatabaseDir, before.DatabaseDir);
}

// A user's session: a long run, New, a short run, "Save as a new database".
// Every file speaks of the short run, as a fresh program's would.
TEST_F(SaveCommandsTest, ASaveAfterNewHoldsOnlyTheNewSimulation) {
  for (const ViewKindInfo& info : kViewKinds) sim.OpenView(info.Kind);
  RunControl run(sim);
  // Ten times as long as the second run, so spikes or chart points left over after New would show
  // as extra or shifted content.
  run.Start(20000);
  run.New();
  run.Start(2000);
  const std::string saved = SaveAsNewDatabase(sim, dir / "baza", "", true, clock);

  Simulation fresh;
  for (const ViewKindInfo& info : kViewKinds) fresh.OpenView(info.Kind);
  RunControl(fresh).Start(2000);
  TempDir expected;
  // The reference is written straight from the views and the neuron, without the save command, so
  // desc.txt, frequencies.txt and initial.txt are not among the files compared.
  fresh.Views().SaveToDatabase(expected.path(), true);
  WriteIntervalsFile(fresh.TheNeuron, expected.path());
  ASSERT_EQ(FileNames(expected.path()).size(), 10u);  // 5 chart pages and 5 more
  for (const std::string& name : FileNames(expected.path()))
    EXPECT_EQ(ReadFile(saved + name), ReadFile(expected / name)) << name;
}

TEST_F(SaveCommandsTest, TwoNewSimulationsInOneSecondGetTwoDirectories) {
  RunControl run(sim);
  run.Start(300);
  SaveAsNewDatabase(sim, dir / "baza", "first", false, clock);
  const std::string first = ReadFile(simDir + "desc.txt") + ReadFile(simDir + "interwals.txt");
  sim.Stim.SetRow(6, {{0, 0, 40}});
  run.New();
  run.Start(2000);
  ticks = 0;  // the same second again
  const std::string second = SaveAsNewDatabase(sim, dir / "baza", "second", false, clock);
  EXPECT_EQ(second, dir / "baza/simulation_2026-12-22_16.05.09_2/");
  EXPECT_EQ(sim.Save.DatabaseDir, second);
  EXPECT_EQ(ReadFile(simDir + "desc.txt") + ReadFile(simDir + "interwals.txt"), first);
  // 3 is the default count of input 7, saved before SetRow. A 1 here would mean that the second
  // save had written into the first directory.
  EXPECT_EQ(IniFile::Read(simDir + "frequencies.txt").ReadString("6", "count"), "3");
  // "Save" writes into the directory of the last one.
  run.Start(1000);
  SaveAgain(sim);
  EXPECT_EQ(ReadFile(simDir + "desc.txt") + ReadFile(simDir + "interwals.txt"), first);
  EXPECT_EQ(IniFile::Read(second + "frequencies.txt").ReadString("6", "count"), "1");
  EXPECT_EQ(FileNames(dir / "baza"), (std::set<std::string>{"simulation_2026-12-22_16.05.09",
                                                              "simulation_2026-12-22_16.05.09_2"}));
}

TEST_F(SaveCommandsTest, TheDialogStepsAreSeparatelyCallable) {
  const std::string simName = BeginSaveAsNew(sim, clock);
  // The base path ends in a slash here, unlike in the other tests, and still gives the same
  // target.
  const std::string target = ConfirmSaveDialog(dir / "baza/", simName, "", clock);
  EXPECT_EQ(target, simDir);
  EXPECT_EQ(FileNames(simDir), (std::set<std::string>{"desc.txt"}));
  EXPECT_FALSE(sim.Save.SaveEnabled);  // a dialog alone changes no state
  EXPECT_EQ(FinishSaveAsNew(sim, target, true), "Saved to database");
  EXPECT_TRUE(sim.Save.SaveLinearCharts);
  EXPECT_TRUE(sim.Save.SaveEnabled);
}

TEST_F(SaveCommandsTest, AFileThatCannotBeWrittenEndsTheSaveWithoutSuccess) {
  sim.OpenView(ViewKind::Numerical);
  const std::string simName = BeginSaveAsNew(sim, clock);
  const std::string target = ConfirmSaveDialog(dir / "baza", simName, "", clock);
  // A directory in the file's place makes opening it for writing fail whatever the user's
  // permissions. FileNames lists it too, so initial.txt is in the set below although no such file
  // was written.
  std::filesystem::create_directory(target + "initial.txt");
  EXPECT_EQ(ErrorMessage([&] { FinishSaveAsNew(sim, target, false); }),
            "Unable to write to " + target + "initial.txt");
  EXPECT_FALSE(sim.Save.SaveEnabled);
  // The files before it stay; the one after it is not written.
  EXPECT_EQ(FileNames(target), (std::set<std::string>{"desc.txt", "numerical.txt",
                                                     "frequencies.txt", "initial.txt"}));
  // A view's file in the way ends the save at once, with its name.
  std::filesystem::remove(target + "numerical.txt");
  std::filesystem::create_directory(target + "numerical.txt");
  // Removed so that its absence afterwards shows the save stopped at the view's file, which comes
  // earlier in the order. The copy left by the first attempt would hide that.
  std::filesystem::remove(target + "frequencies.txt");
  EXPECT_NE(ErrorMessage([&] { FinishSaveAsNew(sim, target, false); }).find(target + "numerical.txt"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(target + "frequencies.txt"));
  EXPECT_FALSE(sim.Save.SaveEnabled);
}

}  // namespace
}  // namespace vandrel
