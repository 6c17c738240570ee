/*
 * Exercises a temporary store that hands out an offset for each appended piece and reads it back
 * from there. A failed append returns -1 and must leave the size and the earlier bytes as they
 * were. The file is looked for under TMPDIR, which the fixture points at its own directory, and it
 * has no name there. The last test shows that a process and its forked child can both go on
 * appending without disturbing each other.
 */
#include "platform/spill_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/error.h"
#include "test_support.h"

namespace vandrel {
namespace {

// The span does not own its bytes, so the string must outlive it. A temporary in the same call is
// fine, as it lives until the full expression ends.
std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::string ReadBack(const SpillFile& file, std::uint64_t offset, std::size_t size) {
  std::vector<std::uint8_t> out(size);
  file.Read(offset, out);
  return std::string(out.begin(), out.end());
}

// The directory comes first because the TMPDIR setting takes its path, and it is destroyed last
// for the same reason.
class SpillFileTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  test::ScopedEnvironment tmp{"TMPDIR", dir.path().c_str()};
};

TEST_F(SpillFileTest, BytesReadBackAtTheirOffsetsFromAFileWithoutAName) {
  SpillFile file;
  EXPECT_EQ(file.Size(), 0u);
  // The second piece has 100003 bytes, so the third starts at 5 + 100003 = 100008. The empty piece
  // takes no room and shares that offset with the last one.
  const std::vector<std::string> parts = {"first", std::string(100000, 'x') + "end", "", "last"};
  std::vector<std::int64_t> at;
  for (const std::string& p : parts) at.push_back(file.Append(Bytes(p)));
  EXPECT_EQ(at, (std::vector<std::int64_t>{0, 5, 100008, 100008}));
  EXPECT_EQ(file.Size(), 100012u);
  // Reading from last to first shows that reads do not depend on the order of the appends.
  for (std::size_t i = parts.size(); i-- > 0;)
    EXPECT_EQ(ReadBack(file, static_cast<std::uint64_t>(at[i]), parts[i].size()), parts[i]) << i;
  EXPECT_TRUE(test::FileNames(dir.path()).empty()) << "nobody else can reach the file";
  // Cleared, it starts again at 0.
  file.Clear();
  EXPECT_EQ(file.Size(), 0u);
  EXPECT_EQ(file.Append(Bytes("again")), 0);
  EXPECT_EQ(ReadBack(file, 0, 5), "again");
}

TEST_F(SpillFileTest, AnAppendThatCannotBeMadeChangesNothing) {
  SpillFile file;
  {
    // The object already exists when TMPDIR is made invalid, so the failure comes from Append,
    // which needs the directory. The append after this block succeeds, so one failure does not
    // spoil the object.
    const test::ScopedEnvironment none("TMPDIR", (dir / "missing").c_str());
    EXPECT_EQ(file.Append(Bytes("lost")), -1);
    EXPECT_EQ(file.Size(), 0u);
  }
  ASSERT_EQ(file.Append(Bytes("kept")), 0);
  // A disk that takes no more: the append fails part way, and the next one
  // writes over what it left.
  const std::string big(1 << 20, 'b');
  EXPECT_EQ(test::ErrorUnderFileSizeLimit(64 * 1024,
                                          [&] {
                                            // One MiB cannot fit under the limit of 64 KiB. The
                                            // size stays 4, so the next append lands at 4 and the
                                            // nine bytes read are "kept" and "after". Failed
                                            // checks throw, to come back as the returned text.
                                            if (file.Append(Bytes(big)) != -1) throw Error("appended");
                                            if (file.Size() != 4) throw Error("size changed");
                                            if (file.Append(Bytes("after")) != 4) throw Error("lost");
                                            if (ReadBack(file, 0, 9) != "keptafter") throw Error("changed");
                                          }),
            "(no error)");
}

// A child of fork() shares the parent's open file; each writes a file of its
// own from then on and still reads what was there before.
TEST_F(SpillFileTest, AChildProcessWritesNothingIntoTheParentsFile) {
  SpillFile file;
  ASSERT_EQ(file.Append(Bytes("before")), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    // The first six bytes come from the parent, so the child's own start at 6. _exit skips
    // destructors, which in the child would clean up the directory the parent still uses.
    bool fine = file.Append(Bytes("child's")) == 6 && ReadBack(file, 0, 13) == "beforechild's";
    ::_exit(fine ? 0 : 1);
  }
  int status = 0;
  // Waiting first means that the child's bytes would already be in the shared file if they went
  // there.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(file.Append(Bytes("parent's")), 6);
  EXPECT_EQ(ReadBack(file, 0, 14), "beforeparent's");
}

}  // namespace
}  // namespace vandrel
