/*
 * Covers writing text line by line, splitting text into lines, and two small directory helpers.
 * The writer ends lines with CR LF whatever the platform, and it replaces the target only on
 * Close, so a writer abandoned half way leaves the earlier file in place. Splitting is more
 * lenient and accepts the line ends of other systems too. The directory helpers report failure by
 * returning false, unlike the writer, which throws.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "test_support.h"
#include "platform/directory.h"
#include "platform/error.h"

namespace vandrel {
namespace {

using test::ErrorMessage;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

TEST(TextFileWriter, EndsEveryLineWithCrLfAndReplacesTheFile) {
  TempDir dir;
  // The old text has 27 bytes and the new one 20, so a remainder of the old would show at the end.
  WriteFile(dir / "a.txt", "old content that is longer\n");
  TextFileWriter w(dir / "a.txt");
  w.WriteLine("LP   SpinePot");
  w.WriteLine("");
  w.WriteLine("x");
  w.Close();
  EXPECT_EQ(ReadFile(dir / "a.txt"), "LP   SpinePot\r\n\r\nx\r\n");
}

TEST(TextFileWriter, ReplacesTheFileOnlyWhenClosed) {
  TempDir dir;
  WriteFile(dir / "a.txt", "earlier\r\n");
  {
    // Leaving the block without Close stands for an error thrown between two lines.
    TextFileWriter w(dir / "a.txt");
    w.WriteLine("half");
    EXPECT_EQ(ReadFile(dir / "a.txt"), "earlier\r\n");
  }  // dropped on the way out of an error
  EXPECT_EQ(ReadFile(dir / "a.txt"), "earlier\r\n");
  EXPECT_EQ(test::FileNames(dir.path()), std::set<std::string>{"a.txt"});
}

TEST(TextFileWriter, CannotCreateNamesTheFile) {
  TempDir dir;
  std::filesystem::create_directory(dir / "taken");  // a directory of the file's name
  WriteFile(dir / "plain", "x");                      // a file where a directory should be
  // Three different obstacles must all be reported by the constructor, before any line is written.
  // Only the start of the message is compared, as the reason differs.
  for (const std::string& path : {dir / "taken", dir / "plain/a.txt", dir / "missing/a.txt"}) {
    try {
      TextFileWriter w(path);
      FAIL() << path;
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()).rfind("Cannot create file " + path, 0), 0u) << e.what();
    }
  }
}

TEST(TextFileWriter, WriteFailureIsReportedAndNotForgotten) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TextFileWriter w("/dev/full");
  // The stream buffers, so the failure may show on a later line or on Close.
  bool failed = false;
  try {
    // Each line takes 42 bytes with its CR LF, so up to 4.2 million bytes are offered, enough to
    // overflow a buffer of ordinary size before Close.
    for (int i = 0; i < 100000; ++i) w.WriteLine("0123456789012345678901234567890123456789");
    w.Close();
  } catch (const Error& e) {
    failed = true;
    EXPECT_EQ(std::string(e.what()).rfind("Cannot write file /dev/full", 0), 0u) << e.what();
  }
  ASSERT_TRUE(failed);
  // The failure sticks: a caller who caught the first error cannot go on writing, and cannot close
  // the file as if it were complete.
  EXPECT_THROW(w.WriteLine("more"), Error);
  EXPECT_THROW(w.Close(), Error);
}

// Lines as editors on any system end them; a CR LF is one end, LF CR two.
TEST(SplitLines, BreaksAtEveryKindOfLineEnd) {
  using Lines = std::vector<std::string>;
  // The result has one entry more than there are line ends, so it is never empty: "" gives one
  // empty line, and a final line end gives an empty last one. In "one\n\r" the two ends give three
  // entries. A zero byte is ordinary text.
  const std::pair<std::string, Lines> cases[] = {
      {"", {""}},
      {"one", {"one"}},
      {"one\r\ntwo", {"one", "two"}},
      {"one\rtwo\nthree", {"one", "two", "three"}},
      {"one\r\n", {"one", ""}},
      {"one\n\r", {"one", "", ""}},
      {"\r\n\r\n", {"", "", ""}},
      {std::string("a\0b", 3), {std::string("a\0b", 3)}},
  };
  for (const auto& [text, lines] : cases) EXPECT_EQ(SplitLines(text), lines) << text;
}

TEST(Directory, CreatesOneLevelOnly) {
  TempDir dir;
  EXPECT_TRUE(DirectoryExists(dir.path()));
  EXPECT_FALSE(DirectoryExists(dir / "db"));
  // A trailing slash is accepted both here and in the existence check.
  EXPECT_TRUE(CreateDirectoryLevel(dir / "db/"));
  EXPECT_TRUE(DirectoryExists(dir / "db/"));
  // False means only that this call made no directory; an existing one, a missing parent and an
  // empty path are not told apart.
  EXPECT_FALSE(CreateDirectoryLevel(dir / "db"));  // exists already
  EXPECT_FALSE(CreateDirectoryLevel(dir / "x/y"));  // parent missing
  WriteFile(dir / "plain", "x");
  EXPECT_FALSE(DirectoryExists(dir / "plain"));
  EXPECT_FALSE(CreateDirectoryLevel(dir / "plain/y"));
  EXPECT_FALSE(DirectoryExists(""));
  EXPECT_FALSE(CreateDirectoryLevel(""));
}

}  // namespace
}  // namespace vandrel
