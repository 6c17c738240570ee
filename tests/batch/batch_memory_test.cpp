// vandrel-batch when memory runs short during a run with the linear chart:
// the run stops before the page step, says so in one line, still writes the
// trace, the summary and the save of the steps done, and ends with status 1.
// The program runs in this process, with the figure of memory it is given.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>

#include "app/memory_guard.h"
#include "batch/batch_program.h"
#include "batch_program.h"

namespace vandrel {
namespace {

using test::FileNames;
using test::ReadFile;
using test::TempDir;

using Gauge = MemoryGauge;

// What the program printed, and its trace.
struct Outcome : test::BatchRun {
  std::string trace;
};

// The first `lines` lines of text.
std::string FirstLines(const std::string& text, std::size_t lines) {
  std::size_t end = 0;
  for (std::size_t i = 0; i < lines; ++i) end = text.find('\n', end) + 1;
  return text.substr(0, end);
}

class BatchMemoryTest : public ::testing::Test {
 protected:
  // A seeded run of `steps` with the linear chart, traced to `name`.csv and
  // saved under `name`.
  Outcome Run(const std::string& name, const Gauge& gauge, const std::string& steps = "2000") {
    std::ostringstream out, err;
    const std::vector<std::string> args = {"--seed", "7", "--steps", steps, "--views", "linear",
                                           "--trace", dir / (name + ".csv"), "--save", dir / name};
    const int status = batch::RunBatchProgram(args, '.', out, err, false, gauge);
    return {{status, out.str(), err.str()}, ReadFile(dir / (name + ".csv"))};
  }
  TempDir dir;
};

// The gauge is asked once before the run and then, while it answers the
// reserve (a margin of 0), at each of the page steps 450, 901, 1352 and 1803;
// the copies the program keeps share one count.
Gauge ShortFromCall(int first, std::uint64_t left) {
  auto calls = std::make_shared<int>(0);
  return [=]() -> std::optional<std::uint64_t> { return ++*calls >= first ? left : 64000000; };
}

// Standard output without its last line (the saved directory).
std::string Summary(const std::string& out) { return out.substr(0, out.rfind('\n', out.size() - 2) + 1); }

TEST_F(BatchMemoryTest, StopsBeforeThePageStepAndKeepsTheStepsDone) {
  const Outcome plain = Run("plain", Gauge());
  ASSERT_EQ(plain.status, 0) << plain.err;
  // The program as a user runs it, asking the system, traces the same.
  const test::BatchRun real = test::RunBatchProgram(
      "--seed 7 --steps 2000 --views linear --trace real.csv", dir.path());
  ASSERT_EQ(real.status, 0) << real.err;
  EXPECT_EQ(ReadFile(dir / "real.csv"), plain.trace);

  struct Case {
    const char* name;
    Gauge gauge;
    std::int32_t stepsDone;  // 2000: not stopped
    const char* err;
  };
  const Case cases[] = {
      {"unknown", [] { return std::nullopt; }, 2000, ""},
      {"plenty", [] { return std::optional<std::uint64_t>(1ull << 40); }, 2000, ""},
      {"reserve", ShortFromCall(1 << 20, 0), 2000, ""},
      // 10 MB passes the estimate made before the run (about 1 MB).
      {"first", ShortFromCall(1, 10000000), 450,
       "vandrel-batch: stopped after step 450 of 2000: 10 MB of memory left, less than the 64 MB a run "
       "keeps in reserve\n"},
      {"second", ShortFromCall(3, 63999999), 901,
       "vandrel-batch: stopped after step 901 of 2000: 63 MB of memory left, less than the 64 MB a run "
       "keeps in reserve\n"},
  };
  for (const Case& c : cases) {
    const Outcome r = Run(c.name, c.gauge);
    EXPECT_EQ(r.err, c.err) << c.name;
    EXPECT_EQ(r.status, c.stepsDone == 2000 ? 0 : 1) << c.name;
    // The header and one line a step, as the undisturbed run wrote them
    // (compared whole, not printed: a trace is long).
    EXPECT_TRUE(r.trace == FirstLines(plain.trace, 1 + c.stepsDone)) << c.name;
    // The summary of the steps done, as a run of that length prints it, and
    // the saved directory with the pages and intervals of those steps.
    const Outcome shorter = Run(std::string(c.name) + "_as_run", Gauge(), std::to_string(c.stepsDone));
    ASSERT_EQ(shorter.status, 0) << shorter.err;
    EXPECT_EQ(Summary(r.out), Summary(shorter.out)) << c.name;
    const std::string saved = r.LastLine();
    ASSERT_EQ(saved.rfind(dir / c.name + "/simulation_", 0), 0u) << c.name << ": " << r.out;
    std::set<std::string> pages;
    for (const std::string& f : FileNames(saved))
      if (f.rfind("linear_", 0) == 0) pages.insert(f);
    std::set<std::string> expected;
    for (std::int32_t i = 0; i <= c.stepsDone / 451; ++i) expected.insert("linear_" + std::to_string(i) + ".bmp");
    EXPECT_EQ(pages, expected) << c.name;
    for (const char* file : {"interwals.txt", "linear_0.bmp"})
      EXPECT_TRUE(ReadFile(saved + file) == ReadFile(shorter.LastLine() + file)) << c.name << " " << file;
  }
}

// Without the chart nothing grows from step to step: the figure is asked
// for neither before the run nor during it.
TEST_F(BatchMemoryTest, WithoutTheLinearChartNothingIsAsked) {
  int calls = 0;
  std::ostringstream out, err;
  const int status = batch::RunBatchProgram({"--steps", "2000", "--views", "numerical,phase,model"}, '.',
                                            out, err, false, [&]() -> std::optional<std::uint64_t> {
                                              ++calls;
                                              return 0;
                                            });
  EXPECT_EQ(status, 0) << err.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace vandrel
