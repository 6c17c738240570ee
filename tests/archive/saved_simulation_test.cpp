/*
 * Checks that a saved simulation directory reads back as the schedule, parameters, name and
 * description that went into it, and that a fault in one of its three files is reported by path
 * and place. The fixture saves a changed schedule and changed parameters with the program's
 * writers. The fault tests call Write for a good save, spoil one file and compare the whole
 * message. The neuron serves both sides: the writers take its values, and the reader checks the
 * file against it.
 */
#include "archive/saved_simulation.h"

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

// Finds a value's place by its name, so that the tests do not depend on the order of the
// parameters.
std::size_t At(const char* name) { return static_cast<std::size_t>(EditableParameterIndex(name)); }

// A saved simulation with a custom schedule and custom parameters, written
// by the program's own writers.
class SavedSimulationTest : public ::testing::Test {
 protected:
  SavedSimulationTest() {
    InitNeuron(neuron, true);
    BuildDefaultSchedule(stim, neuron);
    // The three numbers of an entry are the random mark, then what the file calls v and q. Row 0
    // is therefore saved as "ext random" with 0.v=12 and 0.q=180.
    stim.SetRow(0, {{1, 12, 180}});
    stim.SetRow(15, {{0, 0, 30}, {0, 400, 0}, {0, 900, 60}});
    values = DefaultParameterValues();
    values[At("LSW")] = 0.35;
    values[At("Treshold")] = -55;
    values[At("IPSPd")] = -3.25;
    // The parameter writer takes the neuron, not the values, so the changes must be applied before
    // Write.
    ApplyParameterValues(neuron, values);
    Write();
  }
  void Write() {
    // The schedule and parameter writers update a file that exists and keep lines they do not
    // write. Without the removal, the edit of an earlier case, such as a section [Other], would
    // stay in the file for the next one.
    for (const char* file : {"desc.txt", "frequencies.txt", "initial.txt"})
      std::filesystem::remove(dir / file);
    WriteDescriptionFile(dir.path(), "2026-01-02 10:11:12", {"2026-01-02", "10:20:00"},
                         "LTP lesson\nwith input 7 silent");
    WriteFrequenciesFile(neuron, stim.FreqTab(), dir.path());
    WriteInitialFile(neuron, dir.path(), '.');
  }
  // Replaces one line of a saved file.
  void Edit(const std::string& file, const std::string& from, const std::string& to) {
    std::string text = ReadFile(dir / file);
    // Only the first match is replaced, so the text must be one whose first place in the file is
    // the wanted one. If it is not found, the assertion leaves this function only; the calling
    // test goes on with the file unchanged.
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    WriteFile(dir / file, text);
  }
  TempDir dir;
  TNeuron neuron;
  Stimulus stim;
  ParameterValues values{};
};

TEST_F(SavedSimulationTest, ReadsBackWhatWasSaved) {
  const SavedSimulation saved = ReadSavedSimulation(dir.path(), neuron);
  EXPECT_EQ(saved.Directory, dir.path());
  EXPECT_EQ(saved.FreqTab, stim.FreqTab());
  EXPECT_EQ(saved.Parameters, values);
  EXPECT_EQ(saved.SimulationName, "2026-01-02 10:11:12");
  EXPECT_EQ(saved.Description, "LTP lesson\nwith input 7 silent");

  // Without the trailing separator too.
  std::string plain = dir.path();
  // The result must carry the separator again, whichever form was given.
  plain.pop_back();
  EXPECT_EQ(ReadSavedSimulation(plain, neuron).Directory, dir.path());
}

TEST_F(SavedSimulationTest, DescriptionsKeepTheirLines) {
  // The writer ends the text with a line end of its own, so the reader must take off exactly one.
  // "ends with a break\n" is stored with two line ends and must come back with one.
  for (const std::string text : {"", "one line", "a\n\nb", "ends with a break\n"}) {
    WriteDescriptionFile(dir.path(), "2026-01-02 10:11:12", {"2026-01-02", "10:20:00"}, text);
    EXPECT_EQ(ReadSavedSimulation(dir.path(), neuron).Description, text) << text;
  }
}

TEST_F(SavedSimulationTest, ASaveInTheCommaFormReadsBack) {
  // This rewrites the values saved with a point in the same file. The reader is not told which
  // separator was used.
  WriteInitialFile(neuron, dir.path(), ',');
  EXPECT_NE(ReadFile(dir / "initial.txt").find("LSW=0,35\r\n"), std::string::npos);
  EXPECT_EQ(ReadSavedSimulation(dir.path(), neuron).Parameters, values);
}

TEST_F(SavedSimulationTest, AFaultIsNamedWithItsFileSectionAndKey) {
  const std::string d = dir.path();
  struct Case { const char* file; const char* from; const char* to; std::string message; };
  // The limits in a message can depend on other values: KEP must stay below ReP, which is -80
  // here, so the highest value named is -81.
  const Case cases[] = {
      {"initial.txt", "LSW=0.35", "LSW=x",
       d + "initial.txt: section [Settings], key LSW: LSW must be a number from 0 to 1"},
      {"initial.txt", "LSW=0.35\r\n", "",
       d + "initial.txt: section [Settings], key LSW: the key is missing"},
      {"initial.txt", "[Settings]", "[Other]",
       d + "initial.txt: section [Settings], key NE: the section is missing"},
      {"initial.txt", "CRefrak=3", "CRefrak=300",
       d + "initial.txt: section [Settings], key CRefrak: CRefrak must be a whole number from 1 "
           "to 255 steps"},
      {"initial.txt", "KEP=-90", "KEP=-60",
       d + "initial.txt: section [Settings], key KEP: KEP must be below ReP (-80): a whole "
           "number from -150 to -81 mV"},
      {"initial.txt", "NE=13", "NE=14",
       d + "initial.txt: section [Settings], key NE: 14 where this program has 13"},
      {"initial.txt", "Blh=15", "Blh=fifteen",
       d + "initial.txt: section [Settings], key Blh: 'fifteen' is not an integer"},
      {"frequencies.txt", "0.q=180", "0.q=1x",
       d + "frequencies.txt: section [0], key 0.q: '1x' is not an integer"},
      {"frequencies.txt", "count=16", "count=15",
       d + "frequencies.txt: section [Frequencies], key count: 15 inputs where the model has 16"},
      {"desc.txt", "Start simulation: ", "Begin: ",
       d + "desc.txt: line 1 does not begin with \"Start simulation: \""},
      {"desc.txt", "End simulation: ", "End: ",
       d + "desc.txt: line 2 does not begin with \"End simulation: \""},
      {"desc.txt", "10:20:00\r\n\r\n", "10:20:00\r\nx\r\n", d + "desc.txt: line 3 is not empty"},
      // The file's own bytes, made safe for one line.
      {"initial.txt", "Blh=15", "Blh=1\x1b[2J\r",
       d + "initial.txt: section [Settings], key Blh: '1\\x1b[2J' is not an integer"},
  };
  for (const Case& c : cases) {
    Write();
    Edit(c.file, c.from, c.to);
    EXPECT_EQ(ErrorMessage([&] { ReadSavedSimulation(d, neuron); }), c.message);
  }
}

// Files beyond the bound are refused unread; an editor's byte order mark is not a fault.
TEST_F(SavedSimulationTest, AFileOverTheBoundIsRefusedAndAByteOrderMarkTaken) {
  WriteFile(dir / "desc.txt", "\xEF\xBB\xBF" + ReadFile(dir / "desc.txt"));
  EXPECT_EQ(ReadSavedSimulation(dir.path(), neuron).SimulationName, "2026-01-02 10:11:12");
  for (const char* file : {"desc.txt", "initial.txt", "frequencies.txt"}) {
    Write();
    // 64 << 20 is 67108864, so the file is one byte over the bound and the message gives 67108865.
    // The Write of the next round removes the enlarged file before writing a small one.
    std::filesystem::resize_file(dir / file, (64 << 20) + 1);  // sparse
    const std::string what = file[0] == 'd' ? "description" : file[0] == 'i' ? "parameter" : "schedule";
    EXPECT_EQ(ErrorMessage([&] { ReadSavedSimulation(dir.path(), neuron); }),
              dir / file + ": the " + what + " file is larger than 64 MB (67108865 bytes)");
  }
}

TEST_F(SavedSimulationTest, AMissingFileIsNamed) {
  for (const char* file : {"frequencies.txt", "initial.txt", "desc.txt"}) {
    Write();
    std::filesystem::remove(dir / file);
    EXPECT_EQ(ErrorMessage([&] { ReadSavedSimulation(dir.path(), neuron); }),
              dir / file + ": the file cannot be read");
  }
  // With all three files absent the schedule file is the one named, which fixes it as the first to
  // be read.
  EXPECT_EQ(ErrorMessage([&] { ReadSavedSimulation(dir / "none/", neuron); }),
            dir / "none/frequencies.txt: the file cannot be read");
}

}  // namespace
}  // namespace vandrel
