// What of a simulation a save has not kept (Simulation::Unsaved), the copy of
// an unsaved simulation on disk, and putting a rest of the cell back.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/cell_rest.h"
#include "app/open_simulation.h"
#include "app/run_control.h"
#include "app/save_commands.h"
#include "app/simulation.h"
#include "app/unsaved_copy.h"
#include "archive/saved_simulation.h"
#include "test_support.h"

namespace vandrel {
namespace {

using test::ErrorMessage;
using test::TempDir;

std::size_t At(const char* name) { return static_cast<std::size_t>(EditableParameterIndex(name)); }

ParameterValues WithTreshold(std::int32_t treshold) {
  ParameterValues v = DefaultParameterValues();
  v[At("Treshold")] = treshold;
  return v;
}

TFreqTab WithInputSevenSilent(const Simulation& sim) {
  TFreqTab tab = sim.Stim.FreqTab();
  tab[6] = {{0, 0, 0}};
  return tab;
}

DateTimeText Fixed() { return {"2026-12-26", "05:10:00"}; }

// A run of 50 steps, saved as a new database in db.
void RunThenSave(Simulation& sim, RunControl& run, const std::string& db) {
  run.Start(50);
  SaveAsNewDatabase(sim, db, "", false, Fixed);
}

struct Unsaved {
  bool run, setup;
};

// Each case: what is done to a simulation begun at program start, and what
// is then unsaved. The database of a save is a fresh directory.
struct ChangeCase {
  const char* name;
  std::function<void(Simulation&, RunControl&, const std::string& db)> act;
  Unsaved expected;
};

class UnsavedChangesTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(UnsavedChangesTest, CountsWhatASaveHasNotKept) {
  TempDir tmp;
  Simulation sim;
  RunControl run(sim);
  GetParam().act(sim, run, tmp / "db");
  EXPECT_EQ(sim.RunUnsaved(), GetParam().expected.run);
  EXPECT_EQ(sim.SetupUnsaved(), GetParam().expected.setup);
  EXPECT_EQ(sim.Unsaved(), GetParam().expected.run || GetParam().expected.setup);
}

INSTANTIATE_TEST_SUITE_P(
    Simulation, UnsavedChangesTest,
    ::testing::Values(
        ChangeCase{"ProgramStart", [](Simulation&, RunControl&, const std::string&) {}, {false, false}},
        ChangeCase{"OneStep", [](Simulation&, RunControl& run, const std::string&) { run.Step(); },
                   {true, false}},
        ChangeCase{"AStartOfNoSteps",
                   [](Simulation&, RunControl& run, const std::string&) { run.Start(0); }, {false, false}},
        ChangeCase{"RunThenSaved", RunThenSave, {false, false}},
        ChangeCase{"StepAfterTheSave",
                   [](Simulation& sim, RunControl& run, const std::string& db) {
                     RunThenSave(sim, run, db);
                     run.Step();
                   },
                   {true, false}},
        ChangeCase{"SavedAgainWithSave",
                   [](Simulation& sim, RunControl& run, const std::string& db) {
                     RunThenSave(sim, run, db);
                     run.Start(10);
                     SaveAgain(sim);
                   },
                   {false, false}},
        // New leaves no step to lose, but what was changed stays unsaved.
        ChangeCase{"NewAfterARun",
                   [](Simulation&, RunControl& run, const std::string&) {
                     run.Start(50);
                     run.New();
                   },
                   {false, false}},
        ChangeCase{"ParametersChanged",
                   [](Simulation& sim, RunControl&, const std::string&) {
                     sim.ChangeParameters(WithTreshold(-60));
                   },
                   {false, true}},
        ChangeCase{"ParametersChangedThenNew",
                   [](Simulation& sim, RunControl& run, const std::string&) {
                     sim.ChangeParameters(WithTreshold(-60));
                     run.Start(20);
                     run.New();
                   },
                   {false, true}},
        ChangeCase{"SameParametersAgain",
                   [](Simulation& sim, RunControl&, const std::string&) {
                     sim.ChangeParameters(DefaultParameterValues());
                   },
                   {false, false}},
        ChangeCase{"ParametersChangedDuringARun",
                   [](Simulation& sim, RunControl& run, const std::string& db) {
                     RunThenSave(sim, run, db);
                     sim.ChangeParameters(WithTreshold(-60));
                   },
                   {true, true}},
        ChangeCase{"ScheduleChanged",
                   [](Simulation& sim, RunControl&, const std::string&) {
                     sim.ChangeSchedule(WithInputSevenSilent(sim), false);
                   },
                   {false, true}},
        ChangeCase{"SameScheduleReprogrammedAfterASave",
                   [](Simulation& sim, RunControl& run, const std::string& db) {
                     RunThenSave(sim, run, db);
                     sim.ChangeSchedule(sim.Stim.FreqTab(), true);
                   },
                   {true, false}},
        ChangeCase{"RestAfterASave",
                   [](Simulation& sim, RunControl& run, const std::string& db) {
                     RunThenSave(sim, run, db);
                     sim.PutCellToRest();
                   },
                   {true, false}},
        ChangeCase{"ChangedThenOpened",
                   [](Simulation& sim, RunControl& run, const std::string& db) {
                     const std::string dir = SaveAsNewDatabase(sim, db, "", false, Fixed);
                     sim.ChangeParameters(WithTreshold(-60));
                     run.Start(30);
                     OpenSimulation(sim, run, dir);
                   },
                   {false, false}},
        ChangeCase{"RecoveredSetup",
                   [](Simulation& sim, RunControl&, const std::string&) {
                     sim.MarkKept();
                     sim.MarkSetupUnsaved();
                   },
                   {false, true}},
        ChangeCase{"RecoveredThenSaved",
                   [](Simulation& sim, RunControl&, const std::string& db) {
                     sim.MarkSetupUnsaved();
                     SaveAsNewDatabase(sim, db, "", false, Fixed);
                   },
                   {false, false}}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// A save that fails keeps everything unsaved.
TEST(UnsavedChanges, AFailedSaveKeepsTheRunUnsaved) {
  TempDir tmp;
  Simulation sim;
  RunControl run(sim);
  run.Start(20);
  sim.Save.SaveEnabled = true;
  sim.Save.DatabaseDir = tmp / "missing/simulation_x/";
  EXPECT_FALSE(ErrorMessage([&] { SaveAgain(sim); }).empty());
  EXPECT_TRUE(sim.RunUnsaved());
}

// "Set initial values" undone: the trained memory and the delay lines come
// back exactly; what a reset leaves alone was never touched.
TEST(CellRest, PutBackAfterARestIsTheCellBeforeIt) {
  Simulation sim(7);
  RunControl run(sim);
  run.Start(1700);  // inputs 7 to 9 trained
  const TNeuron before = sim.TheNeuron;
  ASSERT_GT(before.MemVol[8], 0.0);
  const CellRest rest = sim.PutCellToRest();
  EXPECT_EQ(sim.TheNeuron.MemVol[8], 0.0);
  sim.RestoreCellRest(rest);
  const TNeuron& after = sim.TheNeuron;
  EXPECT_EQ(after.MemVol, before.MemVol);
  EXPECT_EQ(after.CaFlag, before.CaFlag);
  EXPECT_EQ(after.InhSleep, before.InhSleep);
  EXPECT_EQ(after.Hyper, before.Hyper);
  EXPECT_EQ(after.ExKernel, before.ExKernel);
  for (std::size_t i = 0; i < before.ExTab.size(); ++i)
    for (int s = 0; s < kKernelLength; ++s) {
      EXPECT_EQ(after.ExTab[i][s], before.ExTab[i][s]);
      EXPECT_EQ(after.MexTab[i][s], before.MexTab[i][s]);
    }
  for (std::size_t j = 0; j < before.InhTab.size(); ++j)
    for (int s = 0; s < kKernelLength; ++s) EXPECT_EQ(after.InhTab[j][s], before.InhTab[j][s]);
  EXPECT_EQ(after.SpikeTimes, before.SpikeTimes);
  // The run goes on from the state put back as it would have gone on.
  Simulation reference(7);
  RunControl referenceRun(reference);
  referenceRun.Start(1700);
  run.Start(300);
  referenceRun.Start(300);
  EXPECT_EQ(sim.TheNeuron.SpikeTimes, reference.TheNeuron.SpikeTimes);
  EXPECT_EQ(sim.TheNeuron.MemVol, reference.TheNeuron.MemVol);
}

class UnsavedCopyTest : public ::testing::Test {
 protected:
  TempDir tmp;
  std::string folder = tmp / "data/vandrel/unsaved";
  Simulation sim;
};

// Written into a folder that did not exist, read back as it was: the
// schedule, the parameters (reals with a full stop whatever the user's
// separator) and the description.
TEST_F(UnsavedCopyTest, ACopyReadsBackAsTheSimulation) {
  EXPECT_FALSE(HasUnsavedCopy(folder));
  EXPECT_EQ(ReadUnsavedCopy(folder, sim.TheNeuron), std::nullopt);
  ParameterValues v = WithTreshold(-61);
  v[At("LSW")] = 0.35;
  sim.ChangeParameters(v);
  sim.ChangeSchedule(WithInputSevenSilent(sim), false);
  sim.DecimalSeparator = ',';
  WriteUnsavedCopy(folder, sim, "two\nlines", Fixed);
  ASSERT_TRUE(HasUnsavedCopy(folder));
  const auto copy = ReadUnsavedCopy(folder, sim.TheNeuron);
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(copy->Parameters, v);
  EXPECT_EQ(copy->FreqTab, sim.Stim.FreqTab());
  EXPECT_EQ(copy->Description, "two\nlines");
  EXPECT_EQ(copy->SimulationName, "2026-12-26 05:10:00");
  // Once saved, the copy carries the save's name.
  sim.Save.SimulationName = "2026-12-25 10:00:00";
  WriteUnsavedCopy(folder, sim, "", Fixed);
  EXPECT_EQ(ReadUnsavedCopy(folder, sim.TheNeuron)->SimulationName, "2026-12-25 10:00:00");
  RemoveUnsavedCopy(folder);
  EXPECT_FALSE(HasUnsavedCopy(folder));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  RemoveUnsavedCopy(folder);  // nothing to remove is no error
}

// A program stopped anywhere while it wrote a copy leaves a whole one: a
// cut new copy is never read, and between the two renames the old copy is
// found under its other name.
TEST_F(UnsavedCopyTest, AStopWhileWritingLeavesAWholeCopy) {
  WriteUnsavedCopy(folder, sim, "first", Fixed);
  namespace fs = std::filesystem;
  // Stopped while writing the next: a cut copy beside the whole one.
  fs::create_directories(folder + "/simulation.new");
  {
    std::FILE* f = std::fopen((folder + "/simulation.new/frequencies.txt").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("[Freq", f);
    std::fclose(f);
  }
  EXPECT_EQ(ReadUnsavedCopy(folder, sim.TheNeuron)->Description, "first");
  // Stopped between the renames: the whole copy is "simulation.old".
  fs::rename(folder + "/simulation", folder + "/simulation.old");
  ASSERT_TRUE(HasUnsavedCopy(folder));
  EXPECT_EQ(ReadUnsavedCopy(folder, sim.TheNeuron)->Description, "first");
  // The next copy written over all this is the one read, and alone.
  WriteUnsavedCopy(folder, sim, "second", Fixed);
  EXPECT_EQ(ReadUnsavedCopy(folder, sim.TheNeuron)->Description, "second");
  EXPECT_FALSE(fs::exists(folder + "/simulation.new"));
  EXPECT_FALSE(fs::exists(folder + "/simulation.old"));
}

// A copy that cannot be written whole (a full disk) is said by name, and the
// earlier one stays as it was.
TEST_F(UnsavedCopyTest, ACopyThatCannotBeWrittenKeepsTheEarlierOne) {
  WriteUnsavedCopy(folder, sim, "kept", Fixed);
  sim.ChangeSchedule(WithInputSevenSilent(sim), false);
  const std::string message = test::ErrorUnderFileSizeLimit(
      64, [&] { WriteUnsavedCopy(folder, sim, "lost", Fixed); });
  EXPECT_NE(message.find("frequencies.txt"), std::string::npos) << message;
  const auto copy = ReadUnsavedCopy(folder, sim.TheNeuron);
  EXPECT_EQ(copy->Description, "kept");
  EXPECT_EQ(copy->FreqTab[6].size(), std::size_t{3});
}

}  // namespace
}  // namespace vandrel
