/*
 * Checks that saving a file either replaces it completely or leaves it alone. New content stays
 * out of sight under the target name until Commit, and a writer destroyed before that drops it.
 * The tests therefore look at the target's content and also at the directory listing, which would
 * reveal a leftover temporary file. Links and devices are special cases, since putting a new file
 * in their place would destroy them.
 */
#include "platform/save_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "../test_support.h"
#include "platform/error.h"

namespace vandrel {
namespace {

namespace fs = std::filesystem;
using test::ErrorMessage;
using test::ErrorUnderFileSizeLimit;
using test::FileNames;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// The directory must be declared before the file name, because members are initialised in that
// order and the name is built from it.
class SaveFileTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::string file = dir / "f.txt";
};

TEST_F(SaveFileTest, TheNameHoldsTheEarlierFileUntilCommit) {
  WriteFile(file, "earlier");
  {
    SaveFile out(file);
    out.Write("new ");
    out.Write(std::string(200000, 'x'));  // more than one buffer
    // By now more than a buffer has been written, so this shows that even flushed bytes do not
    // reach the old file.
    EXPECT_EQ(ReadFile(file), "earlier");
    out.Commit();
  }
  EXPECT_EQ(ReadFile(file), "new " + std::string(200000, 'x'));
  EXPECT_EQ(FileNames(dir.path()), std::set<std::string>{"f.txt"});
}

TEST_F(SaveFileTest, WithoutCommitNothingChanges) {
  { SaveFile out(dir / "new.txt"); }  // no file appears
  WriteFile(file, "earlier");
  {
    SaveFile out(file);
    out.Write("dropped");
  }
  EXPECT_EQ(ReadFile(file), "earlier");
  // The listing also proves that the unused writer for new.txt created nothing.
  EXPECT_EQ(FileNames(dir.path()), std::set<std::string>{"f.txt"});
}

TEST_F(SaveFileTest, AFullDiskLeavesTheEarlierFileOrNone) {
  WriteFile(file, "earlier");
  const std::string big(5000, 'x');
  // The writer is made, used and destroyed under a limit of 1024 bytes, and 5000 are written. The
  // error may come from Write or from Commit; the text is the same for both.
  const auto save = [&](const std::string& path) {
    return ErrorUnderFileSizeLimit(1024, [&] {
      SaveFile out(path);
      out.Write(big);
      out.Commit();
    });
  };
  EXPECT_EQ(save(file), "Cannot write file " + file + ": File too large");
  EXPECT_EQ(ReadFile(file), "earlier");
  EXPECT_EQ(save(dir / "new.txt"), "Cannot write file " + dir / "new.txt" + ": File too large");
  EXPECT_EQ(FileNames(dir.path()), std::set<std::string>{"f.txt"});
  // A failed writer refuses everything after.
  EXPECT_EQ(ErrorUnderFileSizeLimit(1024,
                                    [&] {
                                      // The first failure is swallowed on purpose. The single byte
                                      // written afterwards would fit under the limit, yet it must
                                      // throw, now with the general reason instead of the first
                                      // one.
                                      SaveFile out(file);
                                      try {
                                        out.Write(big);
                                        out.Commit();
                                      } catch (const Error&) {
                                      }
                                      out.Write("x");
                                    }),
            "Cannot write file " + file + ": Input/output error");
}

TEST_F(SaveFileTest, AReplacedFileKeepsItsPermissions) {
  WriteFile(file, "earlier");
  // Mode 0640 differs from the 0600 of mkstemp and from the 0644 a new file gets under umask 022,
  // so it can only have been carried over from the old file.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  SaveFile out(file);
  out.Write("new");
  out.Commit();
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(SaveFileTest, ALinkIsFollowedAndStays) {
  fs::create_directory(dir / "real");
  WriteFile(dir / "real/f.txt", "earlier");
  fs::create_symlink(dir / "real/f.txt", file);
  // Renaming a new file onto the link's own name would replace the link, so the target has to be
  // resolved first.
  SaveFile out(file);
  out.Write("new");
  out.Commit();
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(ReadFile(dir / "real/f.txt"), "new");
  EXPECT_EQ(FileNames(dir / "real"), std::set<std::string>{"f.txt"});
}

TEST_F(SaveFileTest, ADeviceIsWrittenInPlace) {
  {
    // A device has no earlier content to preserve, and a rename would turn its name into a regular
    // file. The stat below checks that it is still a character device.
    SaveFile out("/dev/null");
    out.Write("gone");
    out.Commit();
  }
  struct stat st {};
  ASSERT_EQ(::stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // Every write to /dev/full fails with ENOSPC, which tests the error path of writing in place.
  EXPECT_EQ(ErrorMessage([] {
              SaveFile out("/dev/full");
              out.Write("x");
              out.Commit();
            }),
            "Cannot write file /dev/full: No space left on device");
}

TEST_F(SaveFileTest, NamesThatCannotTakeAFile) {
  fs::create_directory(dir / "taken");
  WriteFile(dir / "plain", "x");
  struct Case {
    std::string path, reason;
  };
  const Case cases[] = {
      {dir / "taken", "Is a directory"},
      {dir / "missing/f.txt", "No such file or directory"},
      {dir / "plain/f.txt", "Not a directory"},
  };
  // Only the constructor runs, so a name that cannot work is reported before any data is produced,
  // as "create" and not "write".
  for (const auto& c : cases)
    EXPECT_EQ(ErrorMessage([&] { SaveFile out(c.path); }),
              "Cannot create file " + c.path + ": " + c.reason);
  EXPECT_EQ(FileNames(dir.path()), (std::set<std::string>{"plain", "taken"}));
}

}  // namespace
}  // namespace vandrel
