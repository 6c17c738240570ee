#include "platform/read_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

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
}

// Each kind is refused at once by name, without being read: a FIFO without a
// writer would block the read for ever, /dev/zero would read up to the bound.
TEST(ReadWholeFile, RefusesEveryNameThatIsNotARegularFile) {
  const test::TempDir dir;
  for (const test::SpecialFile kind : test::kSpecialFiles) {
    const std::string path = dir / test::SpecialFileName(kind);
    ASSERT_TRUE(test::MakeSpecialFile(kind, path)) << test::SpecialFileName(kind);
    std::string text = "kept";
    EXPECT_EQ(test::ErrorMessage([&] { ReadWholeFile(path, 1 << 20, text); }),
              path + " is not a regular file")
        << test::SpecialFileName(kind);
    EXPECT_EQ(text, "kept");
    try {
      ReadWholeFile(path, 1 << 20, text);
    } catch (const NotRegularFile&) {
      continue;
    } catch (...) {
    }
    ADD_FAILURE() << test::SpecialFileName(kind) << ": not refused as NotRegularFile";
  }
}

TEST(ReadWholeFile, FollowsASymbolicLinkToARegularFileAndEscapesTheNameOfOneThatIsNot) {
  const test::TempDir dir;
  test::WriteFile(dir / "f", "bytes");
  ASSERT_EQ(::symlink((dir / "f").c_str(), (dir / "link").c_str()), 0);
  std::string text;
  EXPECT_TRUE(ReadWholeFile(dir / "link", 10, text));
  EXPECT_EQ(text, "bytes");
  ASSERT_TRUE(test::MakeSpecialFile(test::SpecialFile::Fifo, dir / "a\nfifo\x1b"));
  EXPECT_EQ(test::ErrorMessage([&] { ReadWholeFile(dir / "a\nfifo\x1b", 10, text); }),
            dir / "a\\nfifo\\x1b is not a regular file");
}

TEST(OpenRegularFile, GivesADescriptorThatWaitsAsAnyOtherOrTheSystemsReason) {
  const test::TempDir dir;
  test::WriteFile(dir / "f", "x");
  const int fd = OpenRegularFile(dir / "f");
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
  ::close(fd);
  errno = 0;
  EXPECT_EQ(OpenRegularFile(dir / "missing"), -1);
  EXPECT_EQ(errno, ENOENT);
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

// A run writing its chart pages to a file fills the page cache the group is
// charged for; the inactive part of it is not taken as used.
TEST(SystemResources, AControlGroupsReclaimableFileCacheIsRoom) {
  const test::TempDir dir;
  EXPECT_EQ(ControlGroupMemoryBytes(dir.path()), std::nullopt);
  test::WriteFile(dir / "memory.max", "max\n");
  EXPECT_EQ(ControlGroupMemoryBytes(dir.path()), std::nullopt);
  test::WriteFile(dir / "memory.max", "1000000\n");
  test::WriteFile(dir / "memory.current", "800000\n");
  EXPECT_EQ(ControlGroupMemoryBytes(dir.path()), 200000u);
  test::WriteFile(dir / "memory.stat", "anon 300000\nfile 500000\nactive_file 100000\ninactive_file 400000\n");
  EXPECT_EQ(ControlGroupMemoryBytes(dir.path()), 600000u);
  test::WriteFile(dir / "memory.current", "2000000\n");
  EXPECT_EQ(ControlGroupMemoryBytes(dir.path()), 0u);
}

}  // namespace
}  // namespace vandrel
