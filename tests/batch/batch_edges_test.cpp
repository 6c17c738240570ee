// vandrel-batch where it meets the system: output that cannot be written,
// failures of any kind at the program's edge, and runs refused before the
// first step because they cannot be read, fit or saved.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <regex>

#include "batch_program.h"

#if defined(__SANITIZE_ADDRESS__)
#define VANDREL_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANDREL_UNDER_ASAN 1
#endif
#endif

namespace vandrel {
namespace {

namespace fs = std::filesystem;
using test::BatchRun;
using test::FileNames;

class BatchEdges : public test::BatchProgramTest {};

TEST_F(BatchEdges, OutputThatCannotBeWrittenIsAFailure) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  struct Case {
    const char* script;
    int status;
    const char* err;
  };
  const std::string lost = "vandrel-batch: cannot write to standard output\n";
  const Case cases[] = {
      {"\"$BATCH\" --steps 100 --save db >/dev/full", 1, lost.c_str()},
      {"\"$BATCH\" --help >/dev/full", 1, lost.c_str()},
      {"\"$BATCH\" --version >/dev/full", 1, lost.c_str()},
      {"\"$BATCH\" --steps 10 --trace - >/dev/full", 1,
       "vandrel-batch: cannot write the trace to standard output\n"},
      // The summary goes to standard error when the trace takes the output.
      {"\"$BATCH\" --steps 10 --trace - >/dev/null 2>/dev/full", 1, ""},
      {"\"$BATCH\" --version 2>/dev/full", 0, ""},
      {"\"$BATCH\" --bogus 2>/dev/full", 2, ""},
  };
  for (const auto& c : cases) {
    const BatchRun r = Script(c.script);
    EXPECT_EQ(r.status, c.status) << c.script;
    EXPECT_EQ(r.err, c.err) << c.script;
  }
}

// Nothing is simulated (no summary) and nothing written (no trace file, no
// database) when the run is refused; status 2 and one line.
TEST_F(BatchEdges, WhatCannotBeDoneIsRefusedBeforeTheFirstStep) {
  test::WriteFile(dir / "plain", "a file where a directory should be");
  fs::resize_file(dir / "plain", 0);
  { std::ofstream(dir / "big.txt"); }
  fs::resize_file(dir / "big.txt", 70000000);  // sparse: takes no room
  struct Case {
    std::string args, message;
  };
  const Case cases[] = {
      {"--schedule /dev/zero", "/dev/zero is not a regular file"},
      {"--schedule big.txt", "big.txt: the schedule file is larger than 64 MB (70000000 bytes)"},
      {"--steps 5000000 --save /nonexistent/base", "Cannot crate /nonexistent/base/"},
      {"--save plain/db", "Cannot crate plain/db/"},
      {"--save plain", "Cannot crate plain/"},
      // Room is asked only of a directory that can be made: /proc has none.
      {"--steps 5000000 --views all --save /proc/nope", "Cannot crate /proc/nope/"},
      {"--save \"$(printf 'db\\nx')\"", "--save: 'db\\nx' holds a line break, which the directory line cannot"},
      {"--save \"$(printf 'db\\r')\"", "--save: 'db\\r' holds a line break, which the directory line cannot"},
      {"--steps \"$(printf '\\033[2J')\"", "--steps: '\\x1b[2J' is not a whole number"},
  };
  for (const auto& c : cases) {
    const BatchRun r = Script("\"$BATCH\" --trace t.csv " + c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.err, "vandrel-batch: " + c.message + "\n") << c.args;
    EXPECT_EQ(r.out, "") << c.args;
    EXPECT_EQ(FileNames(dir.path()), (std::set<std::string>{"big.txt", "plain"})) << c.args;
  }
  // So many chart pages fit neither the memory nor the disk of any machine
  // this runs on: refused with the figures, whichever comes first.
  const BatchRun huge = Script("\"$BATCH\" --steps 2147483647 --views linear --save db --trace t.csv");
  EXPECT_EQ(huge.status, 2);
  EXPECT_TRUE(std::regex_match(
      huge.err, std::regex("vandrel-batch: 2147483647 steps make 4761605 linear chart pages(, about \\d+ MB "
                           "in memory, more than the \\d+ MB available| to save, about \\d+ MB, more than "
                           "the \\d+ MB free for db)\n")))
      << huge.err;
  EXPECT_EQ(FileNames(dir.path()), (std::set<std::string>{"big.txt", "plain"}));
}

// Under a limit of the address space (`ulimit -v`), which the sanitizers'
// own reservations do not fit.
TEST_F(BatchEdges, TooLittleMemoryIsRefusedOrReportedInOneLine) {
#ifdef VANDREL_UNDER_ASAN
  GTEST_SKIP() << "an address space limit leaves AddressSanitizer no room";
#endif
  // 66519 pages, which once needed 546 MB in memory, take 10 MB now that the
  // older ones go to a temporary file: the run is not refused, and starts
  // (the trace on /dev/full ends it at its first step).
  const BatchRun pages =
      Script("ulimit -v 300000; \"$BATCH\" --steps 30000000 --views linear --trace /dev/full");
  EXPECT_EQ(pages.status, 1);
  EXPECT_EQ(pages.err, "vandrel-batch: Cannot write the trace file /dev/full\n");
  EXPECT_EQ(pages.out, "");
  // A schedule within the size bound whose lines do not fit the memory:
  // the allocation that fails ends the program with one line, not an abort.
  std::string lines = "[Frequencies]\r\n";
  lines.reserve(60 << 20);
  while (lines.size() < (60u << 20)) lines += "k=1\r\n";
  test::WriteFile(dir / "many.txt", lines);
  lines = {};
  const BatchRun schedule = Script("ulimit -v 300000; \"$BATCH\" --schedule many.txt --save db");
  EXPECT_EQ(schedule.status, 1);
  EXPECT_EQ(schedule.err, "vandrel-batch: out of memory\n");
  EXPECT_FALSE(fs::exists(dir / "db"));
}

// A run whose pages would outgrow the memory: every input periodic at 400 Hz
// packs a page into about 128 KB, not 8, 567 MB for the run. With the
// temporary file the run ends within the limit, whatever the pages take.
// Without it (no directory to make it in) the pages stay in memory, and the
// run stops before a page step while the reserve is still free, the summary
// covering the steps done; without the stop, the pages would end the program
// with "out of memory" and nothing to show.
class BusyPages : public test::BatchProgramTest {
 protected:
  void SetUp() override {
    std::string schedule = "[Frequencies]\r\ncount=16\r\n";
    for (int i = 0; i < 16; ++i)
      schedule += "\r\n[" + std::to_string(i) + "]\r\ncount=1\r\n0.v=0\r\n0.q=400\r\ntype=ext\r\n";
    test::WriteFile(dir / "busy.txt", schedule);
    fs::create_directory(dir / "tmp");
  }
  const std::string run = "\"$BATCH\" --steps 2000000 --views linear --schedule busy.txt --seed 1";
};

TEST_F(BusyPages, ARunWhosePagesOutgrowTheMemoryGoesOnWithTheTemporaryFile) {
#ifdef VANDREL_UNDER_ASAN
  GTEST_SKIP() << "an address space limit leaves AddressSanitizer no room";
#endif
  const BatchRun r = Script("ulimit -v 300000; TMPDIR=\"$PWD/tmp\" " + run);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("steps: 2000000\n", 0), 0u) << r.out;
  EXPECT_TRUE(FileNames(dir / "tmp").empty()) << "the file has no name";
}

TEST_F(BusyPages, ARunWhosePagesOutgrowTheMemoryStopsInTime) {
#ifdef VANDREL_UNDER_ASAN
  GTEST_SKIP() << "an address space limit leaves AddressSanitizer no room";
#endif
  const BatchRun r = Script("ulimit -v 300000; TMPDIR=\"$PWD/none\" " + run);
  EXPECT_EQ(r.status, 1) << r.err;
  std::smatch m;
  ASSERT_TRUE(std::regex_match(r.err, m,
                               std::regex("vandrel-batch: stopped after step (\\d+) of 2000000: (\\d+) MB of "
                                          "memory left, less than the 64 MB a run keeps in reserve\n")))
      << r.err;
  const long steps = std::stol(m[1]);
  EXPECT_EQ(steps % 451, 450) << "stopped before a step that opens a page";
  EXPECT_LT(std::stol(m[2]), 64);
  EXPECT_EQ(r.out.rfind("steps: " + std::to_string(steps) + "\n", 0), 0u) << r.out;
}

// A trace that cannot be written ends the run at once, with status 1 and one
// line, and nothing is saved. Each run here is as long as a run can be: only
// stopping at the first failed write lets the test end.
TEST_F(BatchEdges, AFailedTraceWriteStopsTheRun) {
  struct Case {
    const char* script;
    const char* err;
  };
  const Case cases[] = {
      {"\"$BATCH\" --steps 2147483647 --trace /dev/full --save db",
       "vandrel-batch: Cannot write the trace file /dev/full\n"},
      {"ulimit -f 64; \"$BATCH\" --steps 2147483647 --trace t.csv --save db",
       "vandrel-batch: Cannot write the trace file t.csv\n"},
      // The reader of a pipe goes away; SIGPIPE ignored, as some shells and
      // services leave it.
      {"trap '' PIPE; { \"$BATCH\" --steps 2147483647 --trace - --save db; echo $? >status; } | head -c 10 >/dev/null; "
       "exit $(cat status)",
       "vandrel-batch: cannot write the trace to standard output\n"},
  };
  for (const auto& c : cases) {
    const BatchRun r = Script(c.script);
    EXPECT_EQ(r.status, 1) << c.script;
    EXPECT_EQ(r.err, c.err) << c.script;
    EXPECT_FALSE(fs::exists(dir / "db")) << c.script;
  }
  EXPECT_LE(fs::file_size(dir / "t.csv"), 64u * 1024);
}

// A reader that goes away ends the program by SIGPIPE, silently, as it ends
// GNU tools: status 141 in the shell, nothing on standard error, nothing saved.
// (With SIGPIPE ignored it is status 1 and one line, above.)
TEST_F(BatchEdges, AClosedPipeEndsTheProgramAsItEndsOtherTools) {
  const BatchRun r = Script(
      "{ env --default-signal=PIPE \"$BATCH\" --steps 2147483647 --trace - --save db; echo $? >status; }"
      " | head -c 1 >/dev/null; exit $(cat status)");
  EXPECT_EQ(r.status, 128 + SIGPIPE);
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(fs::exists(dir / "db"));
}

}  // namespace
}  // namespace vandrel
