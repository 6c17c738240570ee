/*
 * Checks how a library of experiments on disk is listed, looked up by name and reported when
 * faulty. The library is a root directory with an index.txt of names, one to a line, and for each
 * name a directory holding a lesson.md. The fixture writes a good library of two lessons, and the
 * fault test then overwrites its index and one lesson case by case. A test without the fixture
 * covers the rule for names.
 */
#include "archive/experiment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_support.h"

namespace vandrel {
namespace {

using test::ErrorMessage;
using test::TempDir;
using test::WriteFile;

// A library of two lessons; the saved simulations are not needed to list it.
class ExperimentLibraryTest : public ::testing::Test {
 protected:
  ExperimentLibraryTest() {
    // The index runs against the alphabet and has an empty line in the middle, so a listing that
    // sorted the names or took the empty line for a name would fail.
    WriteFile(root / "index.txt", "second\r\n\r\nfirst-1\r\n");
    Lesson("first-1", "# The first\nSteps: 300\n\n**Look at** this.\n");
    // The byte order mark and the CR LF ends must both vanish in reading: the title comes out as
    // "The second" and the lesson as "Text.\n".
    Lesson("second", "\xEF\xBB\xBF# The second\r\nSteps: 2000\r\nText.\r\n");
  }
  void Lesson(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(root / name);
    WriteFile(root / (name + "/lesson.md"), text);
  }
  TempDir root;
};

TEST_F(ExperimentLibraryTest, ListsTheIndexInItsOrderWithTitlesStepsAndLessons) {
  const std::vector<Experiment> all = ListExperiments(root.path());
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].Name, "second");
  EXPECT_EQ(all[0].Title, "The second");
  EXPECT_EQ(all[0].Steps, 2000);
  EXPECT_EQ(all[0].Lesson, "Text.\n");
  EXPECT_EQ(all[0].Directory, root / "second/");
  EXPECT_EQ(all[1].Title, "The first");
  EXPECT_EQ(all[1].Steps, 300);
  EXPECT_EQ(all[1].Lesson, "**Look at** this.\n");
  EXPECT_EQ(FindExperiment(root.path(), "first-1").Title, "The first");
}

TEST_F(ExperimentLibraryTest, AFaultyLibraryIsNamedWithTheFileAndLine) {
  struct Case {
    const char* index;
    const char* lesson;  // of "first-1"
    std::string message;
  };
  const std::string at = root.path();
  const Case cases[] = {
      {"../etc\n", "", at + "index.txt: line 1: '../etc' is not an experiment name"},
      {"first-1\n", "Title\nSteps: 1\n", at + "first-1/lesson.md: line 1 does not begin with \"# \" and a title"},
      {"first-1\n", "# T\n", at + "first-1/lesson.md: line 2 does not begin with \"Steps: \""},
      {"first-1\n", "# T\nSteps: many\n",
       at + "first-1/lesson.md: line 2 does not give the steps as a whole number above 0"},
      {"first-1\n", "# T\nSteps: 0\n",
       at + "first-1/lesson.md: line 2 does not give the steps as a whole number above 0"},
      {"missing\n", "", at + "missing/lesson.md: the file cannot be read"},
  };
  for (const Case& c : cases) {
    // Each index holds a single name, so the lesson "second" left by the fixture plays no part. No
    // case makes a directory "missing".
    WriteFile(root / "index.txt", c.index);
    Lesson("first-1", c.lesson);
    EXPECT_EQ(ErrorMessage([&] { ListExperiments(root.path()); }), c.message) << c.index << c.lesson;
  }
  std::filesystem::remove(root / "index.txt");
  EXPECT_EQ(ErrorMessage([&] { ListExperiments(root.path()); }), at + "index.txt: the file cannot be read");
}

TEST_F(ExperimentLibraryTest, AnUnknownNameListsTheKnownOnes) {
  // "Second" differs from a known name only in case and must still be unknown. The message gives
  // the known names in index order.
  for (const char* name : {"third", "../second", "Second", ""})
    EXPECT_EQ(ErrorMessage([&] { FindExperiment(root.path(), name); }),
              "unknown experiment '" + std::string(name) + "' (second, first-1)");
}

TEST(ExperimentName, TakesLowerCaseWordsWithHyphensOnly) {
  for (const char* good : {"a", "ltp-demonstration", "x9", "0-a"}) EXPECT_TRUE(IsExperimentName(good)) << good;
  for (const char* bad : {"", "-x", "A", "a b", "a/b", "..", "a.md", "é"})
    EXPECT_FALSE(IsExperimentName(bad)) << bad;
  // 64 characters is the longest name taken.
  EXPECT_TRUE(IsExperimentName(std::string(64, 'a')));
  EXPECT_FALSE(IsExperimentName(std::string(65, 'a')));
}

}  // namespace
}  // namespace vandrel
