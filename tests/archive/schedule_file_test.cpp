/*
 * Checks the reading of frequencies.txt: a saved schedule comes back equal, and malformed content
 * is refused with the path, section and key. The fixture builds the default schedule, and Saved
 * writes it with the program's writer. SavedWith then spoils one piece of the text for the fault
 * tests. The 16 given to the reader is the number of inputs the file must have.
 */
#include "archive/schedule_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.h"
#include "archive/simulation_files.h"

namespace vandrel {
namespace {

using test::ErrorMessage;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

class ScheduleFileTest : public ::testing::Test {
 protected:
  ScheduleFileTest() {
    InitNeuron(neuron, true);
    BuildDefaultSchedule(stim, neuron);
  }
  // Writes over a file already there without removing it, so a second call in one test shows what
  // an update leaves behind.
  std::string Saved() {
    WriteFrequenciesFile(neuron, stim.FreqTab(), dir.path());
    return dir / "frequencies.txt";
  }
  // The saved default file with one line replaced.
  std::string SavedWith(const std::string& from, const std::string& to) {
    // The writer would otherwise merge into the file spoiled by the case before, and its fault
    // would remain.
    std::filesystem::remove(dir / "frequencies.txt");
    std::string text = ReadFile(Saved());
    const auto at = text.find(from);
    // An EXPECT does not leave the function: if the text is missing, the replace below throws
    // std::out_of_range, because npos lies beyond the end of the string.
    EXPECT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    WriteFile(dir / "frequencies.txt", text);
    return dir / "frequencies.txt";
  }
  TempDir dir;
  TNeuron neuron;
  Stimulus stim;
};

TEST_F(ScheduleFileTest, ReadsBackWhatWasSaved) {
  stim.SetRow(0, {{1, 10, 200}});
  // A negative q is stored and read like other integers; the reader sets no lower limit at -3.
  stim.SetRow(15, {{0, 0, 5}, {0, 100, -3}});
  EXPECT_EQ(ReadFrequenciesFile(Saved(), 16), stim.FreqTab());
}

TEST_F(ScheduleFileTest, IgnoresTheEntriesLeftBeyondCount) {
  // The first save gives section [6] three entries. The second writes count=1 but leaves the lines
  // of entries 1 and 2 in place, so the reader must stop at the count to get the single entry
  // back.
  Saved();
  stim.SetRow(6, {{0, 0, 40}});
  EXPECT_EQ(ReadFrequenciesFile(Saved(), 16), stim.FreqTab());
}

TEST_F(ScheduleFileTest, MalformedContentNamesFileSectionAndKey) {
  const std::string f = dir / "frequencies.txt";
  struct Case {
    std::string from, to, message;
  };
  // The first "1.q=100" in the file stands in section [6], which is why the messages name that
  // section. Raising the count there to 4 makes the reader ask for 3.v, the first key that is not
  // there.
  const Case cases[] = {
      {"count=16", "count=15", "section [Frequencies], key count: 15 inputs where the model has 16"},
      {"count=16", "count=x", "section [Frequencies], key count: 'x' is not an integer"},
      {"[Frequencies]", "[Freq]", "section [Frequencies], key count: the section is missing"},
      {"[6]\r\ncount=3", "[6]\r\ncount=0", "section [6], key count: a row needs at least one entry"},
      {"1.q=100", "1.q=1e2", "section [6], key 1.q: '1e2' is not an integer"},
      {"1.q=100", "1.q=99999999999", "section [6], key 1.q: '99999999999' is not an integer"},
      {"1.q=100", "", "section [6], key 1.q: the key is missing"},
      {"[6]\r\ncount=3", "[6]\r\ncount=4", "section [6], key 3.v: the key is missing"},
      {"[15]", "[16]", "section [15], key count: the section is missing"},
      {"[6]\r\ncount=3\r\n0.v=0\r\n0.q=25\r\n1.v=800\r\n1.q=100\r\n2.v=1600\r\n2.q=25\r\ntype=ext",
       "[6]\r\ncount=3\r\n0.v=0\r\n0.q=25\r\n1.v=800\r\n1.q=100\r\n2.v=1600\r\n2.q=25\r\n"
       "type=ext random",
       "section [6], key count: an \"ext random\" row holds exactly one entry"},
      {"[3]\r\ncount=1\r\n0.v=0\r\n0.q=15\r\ntype=ext", "[3]\r\ncount=1\r\n0.v=0\r\n0.q=15\r\ntype=net",
       "section [3], key type: 'net' is neither \"ext\" nor \"ext random\""},
  };
  for (const auto& c : cases) {
    const std::string path = SavedWith(c.from, c.to);
    EXPECT_EQ(ErrorMessage([&] { ReadFrequenciesFile(path, 16); }), f + ": " + c.message);
  }
  EXPECT_EQ(ErrorMessage([&] { ReadFrequenciesFile(dir / "none.txt", 16); }),
            dir / "none.txt" + ": the schedule file cannot be read");
}

TEST_F(ScheduleFileTest, MessagesShowTheFileEscapedAndCut) {
  const std::string f = dir / "frequencies.txt";
  struct Case {
    std::string from, to, message;
  };
  // Bytes that are not printable text appear as \x and two hex digits. A long value is cut: of
  // 100000 nines the message shows 40, then an ellipsis, whose UTF-8 bytes are E2 80 A6.
  const Case cases[] = {
      {"1.q=100", "1.q=1\x1b[2J", "'1\\x1b[2J' is not an integer"},
      {"1.q=100", "1.q=\xC3(\xFF", "'\\xc3(\\xff' is not an integer"},
      {"1.q=100", "1.q=" + std::string(100000, '9'), "'" + std::string(40, '9') + "\xE2\x80\xA6' is not an integer"},
      {"type=ext\r\n\r\n[7]", "type=ext\x07\r\n\r\n[7]",
       "'ext\\x07' is neither \"ext\" nor \"ext random\""},
  };
  for (const auto& c : cases) {
    const std::string path = SavedWith(c.from, c.to);
    // The key is worked out from the message: only the case about the type contains "neither", and
    // the others spoil 1.q.
    EXPECT_EQ(ErrorMessage([&] { ReadFrequenciesFile(path, 16); }),
              f + ": section [6], key " + (c.message.find("neither") != std::string::npos ? "type" : "1.q") +
                  ": " + c.message);
  }
  // The name of the file too: no line break or escape sequence of its own.
  const std::string odd = dir / "odd\nname\x1b.txt";
  EXPECT_EQ(ErrorMessage([&] { ReadFrequenciesFile(odd, 16); }),
            dir / "odd\\nname\\x1b.txt: the schedule file cannot be read");
}

TEST_F(ScheduleFileTest, ReadsAnyLineEndAndAByteOrderMark) {
  stim.SetRow(6, {{0, 0, 40}, {0, 500, 90}});
  std::string saved = ReadFile(Saved());
  auto replaced = [&](const std::string& to) {
    std::string t;
    for (std::size_t i = 0; i < saved.size(); ++i) {
      // Each CR LF pair is replaced as a whole; the extra step of i passes over its LF.
      if (saved.compare(i, 2, "\r\n") == 0) {
        t += to;
        ++i;
      } else {
        t += saved[i];
      }
    }
    return t;
  };
  // Four forms of one schedule must read alike: CR alone, LF alone, a doubled CR before LF, and
  // the saved CR LF text behind a byte order mark.
  for (const std::string& text : {replaced("\r"), replaced("\n"), replaced("\r\r\n"),
                                  "\xEF\xBB\xBF" + saved}) {
    WriteFile(dir / "other.txt", text);
    EXPECT_EQ(ReadFrequenciesFile(dir / "other.txt", 16), stim.FreqTab());
  }
}

}  // namespace
}  // namespace vandrel
