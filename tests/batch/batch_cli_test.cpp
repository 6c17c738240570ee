/*
 * Runs the batch program and checks its exit status, what it puts on each output stream, and its
 * trace. Status 2 stands for refused arguments and 1 for a trace file that cannot be created. The
 * round-trip test repeats the run in this process and compares each trace line with the live
 * neuron after the same step.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/run_control.h"
#include "batch_program.h"
#include "archive/trace_writer.h"

namespace {

namespace fs = std::filesystem;

using vandrel::test::BatchRun;

class BatchCli : public vandrel::test::BatchProgramTest {};

TEST_F(BatchCli, BadArgumentsExitTwoWithOneLineAndWriteNothing) {
  // 2147483648 is one more than a signed 32-bit integer holds. 12x and 1e3 begin with digits, so a
  // parser that stopped at the first bad character would accept them.
  const char* cases[] = {
      "--bogus",          "--steps",           "--steps abc",   "--steps -1",
      "--steps 2147483648", "--steps 12x",     "--seed",        "--seed x1",
      "--trace",          "--trace t.csv --steps 1e3",
  };
  for (const char* args : cases) {
    const BatchRun r = Batch(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_TRUE(r.out.empty()) << args;
    ASSERT_FALSE(r.err.empty()) << args;
    // The first line break is also the last character, which makes the message exactly one line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << args << ": " << r.err;
    EXPECT_FALSE(fs::exists(dir / "t.csv")) << args;
  }
}

TEST_F(BatchCli, HelpVersionAndSummary) {
  const BatchRun help = Batch("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--steps"), std::string::npos);
  EXPECT_EQ(Batch("--version").out.rfind("vandrel-batch ", 0), 0u);

  const BatchRun run = Batch("--steps 2000");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("steps: 2000\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("firings: 14\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("7:2.0882"), std::string::npos) << run.out;
  EXPECT_TRUE(run.err.empty()) << "no progress bar when standard error is not a terminal";

  const BatchRun none = Batch("--steps 0");
  EXPECT_EQ(none.status, 0);
  EXPECT_NE(none.out.find("steps: 0\n"), std::string::npos);
}

// The trace holds exactly the states of an in-process run, value for value.
TEST_F(BatchCli, TraceRoundTripsEveryValue) {
  const BatchRun r = Batch("--steps 1500 --seed 3 --trace -");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("firings:"), std::string::npos) << "summary moves to standard error";

  vandrel::Simulation sim;
  vandrel::RunControl run(sim);
  std::istringstream lines(r.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, vandrel::TraceHeader(sim.TheNeuron));
  EXPECT_EQ(line.rfind("step,fired,soma_pot,spine_1,", 0), 0u);
  EXPECT_NE(line.find(",spine_16,memvol_1,"), std::string::npos);
  EXPECT_EQ(line.substr(line.size() - 7), ",ltp_13");

  int checked = 0;
  // A failed ASSERT leaves only this callback, not the test, so checked counts the steps that
  // passed every comparison.
  run.AfterStep = [&](std::int32_t shown) {
    ASSERT_TRUE(std::getline(lines, line)) << shown;
    std::vector<std::string> f;
    std::stringstream ss(line);
    for (std::string cell; std::getline(ss, cell, ',');) f.push_back(cell);
    // The 45 cells are step, fired and soma at 0 to 2, spines at 3 to 18, MemVol at 19 to 31 and
    // LTP at 32 to 44.
    ASSERT_EQ(f.size(), 3u + 16 + 13 + 13);
    const vandrel::TNeuron& n = sim.TheNeuron;
    ASSERT_EQ(std::stoi(f[0]), shown - 1);
    ASSERT_EQ(std::stoi(f[1]), n.Fired);
    ASSERT_EQ(std::strtof(f[2].c_str(), nullptr), n.SomaPot);
    for (int p = 1; p <= 16; ++p) ASSERT_EQ(std::strtof(f[2 + p].c_str(), nullptr), n.SpinePot[p]);
    for (int i = 1; i <= 13; ++i) ASSERT_EQ(std::strtod(f[18 + i].c_str(), nullptr), n.MemVol[i]);
    for (int i = 1; i <= 13; ++i)
      ASSERT_EQ(std::strtof(f[31 + i].c_str(), nullptr), vandrel::LTPValue(n, i));
    ++checked;
  };
  run.Start(1500);
  EXPECT_EQ(checked, 1500);
  // No line may follow the one for the last step.
  EXPECT_FALSE(std::getline(lines, line));
}

TEST_F(BatchCli, TraceFileThatCannotBeCreated) {
  // A directory already has the trace's name, so no file can be opened there.
  fs::create_directories(dir / "taken");
  const BatchRun r = Batch("--steps 5 --trace taken");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("taken"), std::string::npos);
  EXPECT_TRUE(r.out.empty());
}

}  // namespace
