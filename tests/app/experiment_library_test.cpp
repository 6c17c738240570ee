/*
 * Checks how the experiments directory is found from a program's path: in temporary trees laid out
 * like an installation, in the tree the test itself runs from, and, where there is none, by the
 * error that names the places searched.
 */
#include "app/experiment_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_support.h"
#include "platform/executable_path.h"

namespace vandrel {
namespace {

using test::TempDir;

// An installed tree under any prefix: the library beside bin/ and beside
// the Python package, four levels below the prefix.
TEST(ExperimentsDirectory, IsFoundBesideAnInstalledProgramOrPythonPackage) {
  TempDir prefix;
  std::filesystem::create_directories(prefix / "share/vandrel/experiments");
  test::WriteFile(prefix / "share/vandrel/experiments/index.txt", "x\n");
  const std::string library = prefix / "share/vandrel/experiments/";
  // Neither program file exists here: the search needs just the path.
  EXPECT_EQ(FindExperimentsDirectory(prefix / "bin/vandrel-batch"), library);
  EXPECT_EQ(FindExperimentsDirectory(prefix / "lib/python3/dist-packages/vandrel/_vandrel.so"), library);
}

TEST(ExperimentsDirectory, IsTheSourceTreesForAProgramOfThisBuildTree) {
  const std::string library = FindExperimentsDirectory(ExecutablePath());
  EXPECT_TRUE(std::filesystem::is_regular_file(library + "ltp-demonstration/lesson.md")) << library;
}

TEST(ExperimentsDirectory, NotFoundNamesWhereItLooked) {
  TempDir elsewhere;
  const std::string message = test::ErrorMessage([&] { FindExperimentsDirectory(elsewhere / "bin/prog"); });
  // rfind from position 0 returns 0 only if the message begins with this text; the places listed
  // after the first are left open.
  EXPECT_EQ(message.rfind("the library of experiments cannot be found (looked in " +
                              std::filesystem::weakly_canonical(elsewhere.path()).string() +
                              "/share/vandrel/experiments, ",
                          0),
            0u)
      << message;
}

}  // namespace
}  // namespace vandrel
