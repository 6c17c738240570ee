/*
 * The tests write settings files, change them through IniFile and compare the resulting bytes,
 * since layout and foreign lines matter as much as the values. An update follows one order:
 * ForUpdate opens the file, WriteString sets entries, and Flush stores them. Names match without
 * regard to case, the first match counts, and a rewrite ends every line with CR LF. A Flush that
 * fails must leave the earlier file as it was.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "test_support.h"
#include "platform/error.h"

namespace vandrel {
namespace {

using test::ErrorMessage;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

class IniFileTest : public ::testing::Test {
 protected:
  // Writes the entries one IniFile each, as the profile functions do.
  void WriteEach(const std::vector<std::array<const char*, 3>>& entries) {
    for (const auto& [s, k, v] : entries) {
      // A new IniFile per entry has to read back what the last one stored, so every write also
      // tests reading.
      IniFile f = IniFile::ForUpdate(file);
      f.WriteString(s, k, v);
      f.Flush();
    }
  }
  // The directory is declared first because the path below is built from it.
  TempDir dir;
  std::string file = dir / "settings.txt";
};

TEST_F(IniFileTest, FirstEntryCreatesTheFileWithCrLf) {
  IniFile f = IniFile::ForUpdate(file);
  f.WriteString("Settings", "NE", "13");
  f.WriteString("Settings", "LSW", "0.2");
  f.WriteString("Other", "count", "1");
  f.Flush();
  // A blank line separates a new section from the one before it, but none comes before the first.
  EXPECT_EQ(ReadFile(file), "[Settings]\r\nNE=13\r\nLSW=0.2\r\n\r\n[Other]\r\ncount=1\r\n");
}

// Flush without a write must not leave even an empty file behind.
TEST_F(IniFileTest, NothingWrittenCreatesNoFile) {
  IniFile f = IniFile::ForUpdate(file);
  f.Flush();
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(IniFileTest, ReplacesInPlaceAppendsToSectionAndKeepsEverythingElse) {
  WriteFile(file,
            "; made by hand\n"
            "[A]\n"
            "x = 1\n"
            "junk line\n"
            "y=2\n"
            "\n"
            "[b]\r\n"
            "z=3\r\n");
  IniFile f = IniFile::ForUpdate(file);
  f.WriteString("a", "X", "10");   // other case: same section and key
  f.WriteString("A", "new", "n");  // after the last entry, before the blank line
  f.WriteString("B", "w", "4");    // end of the last section
  f.WriteString("C", "k", "v");    // new section at the end
  f.Flush();
  // A replaced entry takes the new spelling and loses its spaces, so "x = 1" becomes "X=10", while
  // section headers keep their old spelling. The comment and the junk line stay in place, and
  // mixed line ends become uniform.
  EXPECT_EQ(ReadFile(file),
            "; made by hand\r\n"
            "[A]\r\n"
            "X=10\r\n"
            "junk line\r\n"
            "y=2\r\n"
            "new=n\r\n"
            "\r\n"
            "[b]\r\n"
            "z=3\r\n"
            "w=4\r\n"
            "\r\n"
            "[C]\r\n"
            "k=v\r\n");
}

TEST_F(IniFileTest, BatchedWritesGiveTheBytesOfEntryByEntryWriting) {
  // The list returns to sections left earlier and writes two entries twice, once in another case,
  // so the order of appending and replacing has to agree in both ways of writing.
  const std::vector<std::array<const char*, 3>> entries = {
      {"Frequencies", "count", "2"}, {"0", "count", "3"}, {"0", "0.v", "0"},
      {"0", "type", "ext"},          {"1", "count", "1"}, {"0", "0.v", "5"},
      {"frequencies", "COUNT", "7"}, {"2", "x", ""},
  };
  WriteEach(entries);
  const std::string oneByOne = ReadFile(file);
  // Without this, the batch would update the finished file instead of building it from nothing.
  std::filesystem::remove(file);
  IniFile f = IniFile::ForUpdate(file);
  for (const auto& [s, k, v] : entries) f.WriteString(s, k, v);
  f.Flush();
  EXPECT_EQ(ReadFile(file), oneByOne);
}

TEST_F(IniFileTest, ReadsWhatItWrote) {
  // Blanks around names and values are dropped, but the one inside "ext random" stays. The line
  // starting with a semicolon is a comment, so its "c" is no key.
  WriteFile(file, "[6]\ncount = 3\r\n0.v=0\n type=ext random \n;c=1\n[7]\n");
  const IniFile f = IniFile::Read(file);
  EXPECT_EQ(f.Sections(), (std::vector<std::string>{"6", "7"}));
  EXPECT_EQ(f.Keys("6"), (std::vector<std::string>{"count", "0.v", "type"}));
  EXPECT_EQ(f.ReadString("6", "COUNT"), "3");
  EXPECT_EQ(f.ReadString("6", "type"), "ext random");
  EXPECT_EQ(f.ReadString("6", "c"), std::nullopt);
  EXPECT_EQ(f.ReadString("8", "count"), std::nullopt);
  // A section without entries still counts as present, although its key list is empty.
  EXPECT_TRUE(f.HasSection("7"));
  EXPECT_TRUE(f.Keys("7").empty());
}

TEST_F(IniFileTest, TheFirstOfTwoNamesCounts) {
  WriteFile(file, "[s]\nk=1\nK = 2\n[S]\nk=3\nnew=0\n");
  IniFile f = IniFile::ForUpdate(file);
  EXPECT_EQ(f.ReadString("s", "k"), "1");
  EXPECT_EQ(f.ReadString("S", "new"), std::nullopt);  // only in the second [S]
  EXPECT_EQ(f.Keys("s"), (std::vector<std::string>{"k", "K"}));
  f.WriteString("s", "k", "9");
  f.WriteString("s", "new", "n");
  f.WriteString("s", "a=b", "v");  // a key holding '=' reads back as "a"
  // The line "a=b=v" is split at its first equals sign and has the key "a". A search for "a=b"
  // therefore finds nothing, and the second write adds a line instead of replacing the first.
  f.WriteString("s", "a=b", "w");
  f.Flush();
  EXPECT_EQ(ReadFile(file), "[s]\r\nk=9\r\nK = 2\r\nnew=n\r\na=b=v\r\na=b=w\r\n[S]\r\nk=3\r\nnew=0\r\n");
  EXPECT_EQ(IniFile::Read(file).ReadString("s", "a"), "b=v");
}

TEST_F(IniFileTest, TakesEveryLineEndAndAByteOrderMark) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"CR only", "[6]\rcount = 3\r0.v=0\r"},
      {"LF", "[6]\ncount = 3\n0.v=0"},
      {"CR CR LF", "[6]\r\r\ncount = 3\r\r\n0.v=0\r\r\n"},
      {"mixed", "[6]\r\ncount = 3\r0.v=0\n"},
      {"byte order mark", "\xEF\xBB\xBF[6]\r\ncount = 3\r\n0.v=0\r\n"},
  };
  for (const auto& c : cases) {
    WriteFile(file, c.bytes);
    const IniFile f = IniFile::Read(file);
    // With a byte order mark left in place the first line would not start with a bracket, and the
    // section would be missed.
    EXPECT_EQ(f.Sections(), std::vector<std::string>{"6"}) << c.name;
    EXPECT_EQ(f.ReadString("6", "count"), "3") << c.name;
    EXPECT_EQ(f.ReadString("6", "0.v"), "0") << c.name;
  }
  // A rewrite keeps the mark and ends every line with CR LF.
  WriteFile(file, "\xEF\xBB\xBF[6]\rcount=3\r");
  IniFile f = IniFile::ForUpdate(file);
  f.WriteString("6", "type", "ext");
  f.Flush();
  EXPECT_EQ(ReadFile(file), "\xEF\xBB\xBF[6]\r\ncount=3\r\ntype=ext\r\n");
}

TEST_F(IniFileTest, AFailedFlushLeavesTheEarlierFile) {
  WriteEach({{"Settings", "NE", "13"}});
  const std::string earlier = ReadFile(file);
  // Fifty more entries take 290 bytes, so the limit of 100 is passed in the middle of the write.
  EXPECT_EQ(test::ErrorUnderFileSizeLimit(100,
                                             [&] {
                                               IniFile f = IniFile::ForUpdate(file);
                                               for (int i = 0; i < 50; ++i)
                                                 f.WriteString("Settings", std::to_string(i), "x");
                                               f.Flush();
                                             }),
            "Unable to write to " + file);
  EXPECT_EQ(ReadFile(file), earlier);
  // No half-written file may remain beside the settings.
  EXPECT_EQ(test::FileNames(dir.path()), std::set<std::string>{"settings.txt"});
}

TEST_F(IniFileTest, FailuresNameTheFile) {
  // A regular file where a directory is expected stops even root.
  WriteFile(dir / "plain", "x");
  const std::string blocked = dir / "plain/settings.txt";
  // Opening for update raises nothing here, although the path can't exist; the error comes only
  // with Flush. For a directory or a FIFO, as below, ForUpdate itself refuses.
  IniFile f = IniFile::ForUpdate(blocked);
  f.WriteString("Settings", "NE", "13");
  EXPECT_EQ(ErrorMessage([&] { f.Flush(); }), "Unable to write to " + blocked);
  // An existing directory of the file's name.
  std::filesystem::create_directory(file);
  EXPECT_EQ(ErrorMessage([&] { IniFile::ForUpdate(file); }), "Unable to write to " + file);
  // A FIFO of the file's name, which a read would wait on for ever.
  ASSERT_TRUE(vandrel::test::MakeSpecialFile(vandrel::test::SpecialFile::Fifo, dir / "fifo.txt"));
  EXPECT_EQ(ErrorMessage([&] { IniFile::ForUpdate(dir / "fifo.txt"); }),
            "Unable to write to " + dir / "fifo.txt");
  // Reading names the cause, while an update reports the same FIFO as a file it cannot write.
  EXPECT_EQ(ErrorMessage([&] { IniFile::Read(dir / "fifo.txt"); }),
            dir / "fifo.txt is not a regular file");
  EXPECT_EQ(ErrorMessage([&] { IniFile::Read(dir / "missing.txt"); }),
            "Unable to read " + dir / "missing.txt");
}

}  // namespace
}  // namespace vandrel
