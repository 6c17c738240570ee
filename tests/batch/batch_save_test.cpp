// vandrel-batch --views, --save, --description and --schedule, run as the
// built program.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "batch_program.h"
#include "app/run_control.h"
#include "app/simulation.h"
#include "archive/simulation_files.h"
#include "platform/ini_file.h"
#include "views/numerical_table.h"

namespace vandrel {
namespace {

namespace fs = std::filesystem;
using test::BatchRun;
using test::FileNames;
using test::ReadFile;
using test::RunBatchProgram;
using test::TempDir;
using test::WriteFile;

// Drives the saving and scheduling options through the built program and judges each run by its
// exit status, its printed text and the files it leaves. A successful save prints the new
// directory as its last output line, relative to the working directory and ending in '/', so the
// tests take LastLine() and append file names to it. Schedules to feed in and reference files to
// compare with are made by a Simulation inside the test process, using the program's own writers.
// Refused options or input give status 2, while a save that fails partway gives 1.
class BatchSaveTest : public test::BatchProgramTest {};

TEST_F(BatchSaveTest, SavesAllViewsAsANewSimulationDirectory) {
  const BatchRun r = Batch("--steps 2000 --views all --save db --description 'LTP at 100 Hz'");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string printed = r.LastLine();
  EXPECT_TRUE(std::regex_match(printed, std::regex(R"(db/simulation_\d{4}-\d\d-\d\d_\d\d\.\d\d\.\d\d/)")))
      << printed;
  const std::string sim = dir / printed;
  ASSERT_TRUE(fs::is_directory(sim));
  const std::set<std::string> files = FileNames(sim);
  for (const char* name : {"desc.txt", "numerical.txt", "linear_0.bmp", "linear_4.bmp",
                           "frequencies.txt", "initial.txt", "interwals.txt"})
    EXPECT_TRUE(files.contains(name)) << name;
  // The 2000 steps fill pages 0 to 4, so a page 5 would be one too many.
  EXPECT_FALSE(files.contains("linear_5.bmp"));
  const std::string desc = ReadFile(sim + "desc.txt");
  EXPECT_NE(desc.find("\r\n\r\nLTP at 100 Hz\r\n"), std::string::npos) << desc;

  // The same run in this process writes the same text files.
  Simulation ref;
  // Only the numerical view is opened, since the bitmaps are not compared. Neither run is given a
  // seed or a schedule, so equal files depend on both starting from the same defaults.
  ref.OpenView(ViewKind::Numerical);
  RunControl(ref).Start(2000);
  TempDir expected;
  ref.Views().Numerical()->SaveToDatabase(expected.path());
  WriteFrequenciesFile(ref.TheNeuron, ref.Stim.FreqTab(), expected.path());
  WriteInitialFile(ref.TheNeuron, expected.path(), '.');
  WriteIntervalsFile(ref.TheNeuron, expected.path());
  for (const char* name : {"numerical.txt", "frequencies.txt", "initial.txt", "interwals.txt"})
    EXPECT_EQ(ReadFile(sim + name), ReadFile(expected / name)) << name;
  // An interval needs two firings, so the file must be empty after none or one and hold text from
  // the second on.
  EXPECT_EQ(ReadFile(sim + "interwals.txt").size() > 0, ref.TheNeuron.SpikeTimes.size() > 1);
}

TEST_F(BatchSaveTest, OnlyTheChosenViewsAreSaved) {
  struct Case {
    const char* views;
    bool numerical, linear;
  };
  // The first case gives no --views at all and expects the same as "none": no view files, though
  // interwals.txt is still written.
  const Case cases[] = {{"", false, false},
                        {"--views numerical", true, false},
                        {"--views linear,numerical", true, true},
                        {"--views none", false, false}};
  for (const auto& c : cases) {
    fs::remove_all(dir / "db");
    const BatchRun r = Batch(std::string("--steps 500 --save db ") + c.views);
    ASSERT_EQ(r.status, 0) << c.views << r.err;
    const auto files = FileNames(dir / r.LastLine());
    EXPECT_EQ(files.contains("numerical.txt"), c.numerical) << c.views;
    EXPECT_EQ(files.contains("linear_0.bmp"), c.linear) << c.views;
    EXPECT_TRUE(files.contains("interwals.txt")) << c.views;
  }
}

TEST_F(BatchSaveTest, ReadsTheScheduleFromASavedFile) {
  const BatchRun plain = Batch("--steps 3000 --save db");
  ASSERT_EQ(plain.status, 0) << plain.err;
  // The saved default schedule gives the same run.
  const BatchRun again = Batch("--steps 3000 --schedule '" + plain.LastLine() + "frequencies.txt'");
  ASSERT_EQ(again.status, 0) << again.err;
  // The saving run prints one line more, the directory. Cutting that line and its newline (the -
  // 1) leaves what the run without --save must print.
  EXPECT_EQ(plain.out.substr(0, plain.out.size() - plain.LastLine().size() - 1), again.out);
  // A silenced schedule gives no firings.
  Simulation sim;
  // Replaces each input's whole row by a single all-zero entry, so nothing of the default schedule
  // remains.
  for (std::size_t k = 0; k < sim.Stim.FreqTab().size(); ++k) sim.Stim.SetRow(k, {{0, 0, 0}});
  WriteFrequenciesFile(sim.TheNeuron, sim.Stim.FreqTab(), dir.path());
  const BatchRun silent = Batch("--steps 3000 --schedule frequencies.txt");
  ASSERT_EQ(silent.status, 0) << silent.err;
  EXPECT_NE(silent.out.find("firings: 0\n"), std::string::npos) << silent.out;
}

TEST_F(BatchSaveTest, BadScheduleStopsBeforeAnythingIsSimulatedOrWritten) {
  Simulation sim;
  WriteFrequenciesFile(sim.TheNeuron, sim.Stim.FreqTab(), dir.path());
  std::string text = ReadFile(dir / "frequencies.txt");
  // Spoils one value of an otherwise valid file. The search takes the first "1.q=100", which the
  // message expected below places in section [6]; if the default schedule no longer held that
  // text, replace would throw.
  text.replace(text.find("1.q=100"), 7, "1.q=fast");
  WriteFile(dir / "bad.txt", text);
  struct Case {
    const char* file;
    const char* message;
  };
  const Case cases[] = {
      {"bad.txt", "vandrel-batch: bad.txt: section [6], key 1.q: 'fast' is not an integer\n"},
      {"missing.txt", "vandrel-batch: missing.txt: the schedule file cannot be read\n"},
  };
  for (const auto& c : cases) {
    // Asks for both a save and a trace, so that either one being created too early would show.
    const BatchRun r = Batch(std::string("--steps 100 --save db --trace t.csv --schedule ") + c.file);
    EXPECT_EQ(r.status, 2) << c.file;
    EXPECT_EQ(r.err, c.message);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_FALSE(fs::exists(dir / "db"));
    EXPECT_FALSE(fs::exists(dir / "t.csv"));
  }
}

// Found out before the run, not after it.
TEST_F(BatchSaveTest, ABaseThatCannotBeMadeIsRefusedBeforeTheRun) {
  WriteFile(dir / "plain", "a file where the base directory's parent should be");
  const BatchRun r = Batch("--steps 10 --save plain/db");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "vandrel-batch: Cannot crate plain/db/\n");
  EXPECT_EQ(r.out, "");
}

// Runs started together, as a script starting many at once does: each gets a
// directory of its own holding only its own files, however many share a second.
TEST_F(BatchSaveTest, SavesStartedTogetherNeverShareADirectory) {
  Simulation sim;
  // The 40 is what frequencies.txt holds as 0.q in section 6, against 25 in the default schedule;
  // the check below tells the two kinds of run apart by it.
  for (std::size_t k = 0; k < sim.Stim.FreqTab().size(); ++k) sim.Stim.SetRow(k, {{0, 0, 40}});
  WriteFrequenciesFile(sim.TheNeuron, sim.Stim.FreqTab(), dir.path());
  constexpr int kRuns = 8;
  std::string script;
  for (int i = 0; i < kRuns; ++i) {
    const std::string args = i % 2 ? "--steps 4000 --seed 1 --views all"
                                   : "--steps 100 --seed 2 --views numerical --schedule frequencies.txt";
    script += "'" VANDREL_BATCH_EXE "' " + args + " --description run" + std::to_string(i) +
              " --save db >out" + std::to_string(i) + " 2>&1 & ";
  }
  // The background runs go in as the `shell` prefix, and `wait` holds back --version until they
  // have ended. The status is that of --version alone, so a failed save has to show in its own
  // outN file or directory.
  const BatchRun all = RunBatchProgram("--version", dir.path(), script + "wait;");
  ASSERT_EQ(all.status, 0);
  std::set<std::string> dirs;
  for (int i = 0; i < kRuns; ++i) {
    std::string out = ReadFile(dir / ("out" + std::to_string(i)));
    ASSERT_FALSE(out.empty());
    // Without the final newline, rfind finds the break before the last line, which is the
    // directory.
    out.pop_back();
    const std::string sim = dir / out.substr(out.rfind('\n') + 1);
    dirs.insert(sim);
    EXPECT_NE(ReadFile(sim + "desc.txt").find("\r\nrun" + std::to_string(i) + "\r\n"), std::string::npos);
    const std::set<std::string> files = FileNames(sim);
    EXPECT_EQ(files.contains("linear_0.bmp"), i % 2 == 1) << sim;
    EXPECT_EQ(files.size(), i % 2 ? 17u : 5u) << sim;  // 9 chart pages and 8 files, or 5
    const std::string q = IniFile::Read(sim + "frequencies.txt").ReadString("6", "0.q").value_or("");
    EXPECT_EQ(q, i % 2 ? "25" : "40") << sim;
  }
  // The set merges equal paths, so eight entries mean eight different directories; the next check
  // allows nothing else in the base.
  EXPECT_EQ(dirs.size(), std::size_t{kRuns});
  EXPECT_EQ(FileNames(dir / "db").size(), std::size_t{kRuns});
}

// A disk that takes no file beyond 100 KB (`ulimit -f 100`): the save ends at
// the first bitmap, which is not left cut, with status 1 and one line.
TEST_F(BatchSaveTest, AFullDiskEndsTheSaveWithoutACutFile) {
  // Passing the limit raises SIGXFSZ, which by default kills the process. An ignored signal stays
  // ignored in the started program, so its write fails with "File too large" instead and it can
  // report that.
  const BatchRun r = Batch("--steps 2000 --views all --save db", "trap '' XFSZ; ulimit -f 100;");
  EXPECT_EQ(r.status, 1);
  // Must stop the test on failure, because the next line dereferences begin().
  ASSERT_EQ(FileNames(dir / "db").size(), 1u);
  const std::string sim = dir / ("db/" + *FileNames(dir / "db").begin() + "/");
  EXPECT_EQ(r.err, "vandrel-batch: Cannot write file " + sim.substr(dir.path().size()) +
                       "linear_0.bmp: File too large\n");
  // The exact set shows that the cut bitmap is gone and that no later file was written.
  EXPECT_EQ(FileNames(sim), (std::set<std::string>{"desc.txt", "numerical.txt"}));
}

TEST_F(BatchSaveTest, BadOptionsExitTwo) {
  // Covers an unknown view, empty values, a trailing comma, options lacking their value, and
  // --description without the --save it belongs to.
  for (const char* args : {"--views bogus", "--views ''", "--views numerical,", "--save ''",
                           "--save", "--description x", "--schedule", "--schedule ''"}) {
    const BatchRun r = Batch(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_TRUE(r.out.empty()) << args;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << args << ": " << r.err;
  }
}

}  // namespace
}  // namespace vandrel
