// vandrel-batch --list-experiments and --experiment, run as the built
// program (which finds the source tree's library, being of this build tree).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "batch_program.h"

namespace vandrel {
namespace {

using test::BatchRun;

class BatchExperimentTest : public test::BatchProgramTest {};

TEST_F(BatchExperimentTest, ListsTheLibraryInTeachingOrder) {
  const BatchRun r = Batch("--list-experiments");
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::string first, line;
  std::getline(lines, first);
  EXPECT_EQ(first, "ltp-demonstration           2000 steps   The LTP demonstration");
  // Starts at 1 for the line already read into first. The bound is a minimum, so a longer library
  // still passes.
  int count = 1;
  while (std::getline(lines, line)) ++count;
  EXPECT_GE(count, 8);
  // The leading line break ties the match to the start of a line.
  EXPECT_NE(r.out.find("\nsingle-epsp                 300 steps    A single EPSP\n"), std::string::npos) << r.out;
}

TEST_F(BatchExperimentTest, RunsTheLessonsStepsUnlessStepsAreGiven) {
  // Without --steps the run takes the 300 steps that the listing shows for this experiment; below,
  // --steps 1000 takes precedence.
  BatchRun r = Batch("--experiment single-epsp");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("steps: 300\nfirings: 0\n", 0), 0u) << r.out;
  r = Batch("--experiment cooperativity --steps 1000 --seed 3");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("steps: 1000\n", 0), 0u) << r.out;
}

TEST_F(BatchExperimentTest, ASavedExperimentKeepsItsScheduleAndDescription) {
  const BatchRun r = Batch("--experiment cooperativity --steps 10 --save base");
  ASSERT_EQ(r.status, 0) << r.err;
  // The last line of output is the saved directory relative to dir. It ends in a slash, so file
  // names are appended directly.
  const std::string saved = dir / r.LastLine();
  const std::string library = std::string(VANDREL_SOURCE_EXPERIMENTS_DIR) + "/cooperativity/";
  EXPECT_EQ(test::ReadFile(saved + "frequencies.txt"), test::ReadFile(library + "frequencies.txt"));
  // The blank line ends the heading of desc.txt, and the experiment's own text must come straight
  // after it.
  EXPECT_NE(test::ReadFile(saved + "desc.txt").find("\r\n\r\nCooperativity: input 8 trained"), std::string::npos);
}

TEST_F(BatchExperimentTest, AWrongNameOrAConflictIsRefusedBeforeAnything) {
  struct Case {
    const char* args;
    const char* error;
  };
  const Case cases[] = {
      {"--experiment ../ltp-demonstration --save base",
       "vandrel-batch: unknown experiment '../ltp-demonstration' (ltp-demonstration, "},
      {"--experiment nothing", "vandrel-batch: unknown experiment 'nothing' ("},
      {"--experiment cooperativity --from .", "vandrel-batch: --experiment: not together with --from\n"},
      {"--experiment ''", "vandrel-batch: --experiment: missing experiment name\n"},
  };
  // Errors are compared as prefixes because the list of known names follows an unknown one. The
  // ../ case shows that a name is not followed as a path, and --save base would leave a directory
  // behind if a refusal came too late.
  for (const Case& c : cases) {
    const BatchRun r = Batch(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.err.rfind(c.error, 0), 0u) << c.args << ": " << r.err;
    EXPECT_TRUE(r.out.empty()) << c.args;
    EXPECT_FALSE(std::filesystem::exists(dir / "base")) << c.args;
  }
}

}  // namespace
}  // namespace vandrel
