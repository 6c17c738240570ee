#include "platform/read_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/system_resources.h"
#include "test_support.h"

namespace vandrel {
namespace {

TEST(ReadWholeFile, ReadsUpToItsBoundAndRefusesMore) {
  const test::TempDir dir;
  test::WriteFile(dir / "f", "0123456789");
  std::string text;
  EXPECT_TRUE(ReadWholeFile(dir / "f", 10, text));
  EXPECT_EQ(text, "0123456789");
  try {
    ReadWholeFile(dir / "f", 9, text);
    FAIL() << "read beyond the bound";
  } catch (const FileTooLarge& e) {
    EXPECT_EQ(e.SizeBytes, 10u);
    EXPECT_EQ(e.MaxBytes, 9u);
  }
  EXPECT_FALSE(ReadWholeFile(dir / "missing", 10, text));
  EXPECT_FALSE(ReadWholeFile(dir.path(), 10, text));  // a directory
}

TEST(ReadWholeFile, ADeviceWithoutEndStopsAtTheBound) {
  if (!std::filesystem::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
  std::string text;
  try {
    ReadWholeFile("/dev/zero", 1 << 20, text);
    FAIL() << "/dev/zero has an end";
  } catch (const FileTooLarge& e) {
    EXPECT_EQ(e.SizeBytes, std::nullopt);
  }
}

TEST(SystemResources, FiguresOfThisMachine) {
  const test::TempDir dir;
  const auto free = FreeDiskBytes(dir.path());
  ASSERT_TRUE(free.has_value());
  // A path not made yet is asked of the nearest directory that exists.
  EXPECT_EQ(FreeDiskBytes(dir / "a/b/c").has_value(), true);
  EXPECT_NEAR(static_cast<double>(*FreeDiskBytes(dir / "a/b/c")), static_cast<double>(*free), 1e9);
  const auto memory = AvailableMemoryBytes();
  ASSERT_TRUE(memory.has_value());
  EXPECT_GT(*memory, 0u);
}

}  // namespace
}  // namespace vandrel
