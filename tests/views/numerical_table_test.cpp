/*
 * Checks the table of spine potential, memory volume and memory value, both as cells and as the
 * saved text file. NumericalFields turns one position into four strings and NumericalLine joins
 * them into a file row. The cells are filled by ShowStep and keep their text until the next step,
 * while a save needs no step before it and writes the values the neuron holds.
 */
#include "views/numerical_table.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.h"

namespace vandrel {
namespace {

using test::ErrorMessage;
using test::ReadFile;
using test::TempDir;

class NumericalTableTest : public ::testing::Test {
 protected:
  NumericalTableTest() { InitNeuron(neuron, true); }
  TNeuron neuron;
};

TEST(NumericalLine, ExampleLinesByteForByte) {
  EXPECT_EQ(NumericalLine(NumericalFields(1, -80.0f, 0.0, 1.0f)),
            " 1    -80.0           0.0    1.00");
  // -63.25 is exact in binary and so a true half: the text rounds it away from zero to -63.3,
  // where rounding half to even would give -63.2.
  EXPECT_EQ(NumericalLine(NumericalFields(7, -63.25f, 1523.5, 1.25f)),
            " 7    -63.3        1523.5    1.25");
  EXPECT_EQ(NumericalFields(3, -77.25f, 0, 1)[1], "-77.3");
  // Too wide for 12 characters: the exponent form, not the first 12 digits.
  EXPECT_EQ(NumericalFields(2, 0, 12345678901234.5, 1)[2], "1.234568e+13");
  // Ten digits, the point and one decimal make exactly 12 characters, the longest text that keeps
  // the plain form.
  EXPECT_EQ(NumericalFields(2, 0, 9999999999.9, 1)[2], "9999999999.9");
}

TEST_F(NumericalTableTest, TitlesAndRowNumbersBeforeTheFirstStep) {
  NumericalTable table(neuron);
  ASSERT_EQ(table.ColumnCount(), 4);
  // One title row and 14 positions, which are the 13 excitatory inputs and the first inhibitory
  // one.
  ASSERT_EQ(table.RowCount(), 15);
  EXPECT_EQ(table.Cell(0, 0), "");
  EXPECT_EQ(table.Cell(1, 0), "SpPot");
  EXPECT_EQ(table.Cell(3, 0), "Mem");
  EXPECT_EQ(table.Cell(0, 1), " 1");
  EXPECT_EQ(table.Cell(0, 14), "14");
  // No values before a step has given them.
  for (int c = 1; c < 4; ++c)
    for (int r = 1; r < 15; ++r) EXPECT_EQ(table.Cell(c, r), "");
  // Column 4 and row 15 are the first ones past the end, so these calls test the exact limits.
  EXPECT_THROW(table.Cell(4, 0), std::out_of_range);
  EXPECT_THROW(table.Cell(0, 15), std::out_of_range);
}

TEST_F(NumericalTableTest, StepFillsTitlesAndRowsFromTheRecordAtThatStep) {
  NumericalTable table(neuron);
  neuron.SpinePot[1] = -77.25f;
  neuron.MemVol[1] = 1523.5;
  neuron.SpinePot[14] = -70.0f;
  const auto before = table.Revision();
  table.ShowStep(0);
  EXPECT_NE(table.Revision(), before);
  ASSERT_EQ(table.ColumnCount(), 4);
  ASSERT_EQ(table.RowCount(), 15);
  EXPECT_EQ(table.Cell(0, 0), "");
  EXPECT_EQ(table.Cell(1, 0), "SpPot");
  EXPECT_EQ(table.Cell(2, 0), "MVol");
  EXPECT_EQ(table.Cell(3, 0), "Mem");
  EXPECT_EQ(table.Cell(0, 1), " 1");
  EXPECT_EQ(table.Cell(1, 1), "-77.3");
  EXPECT_EQ(table.Cell(2, 1), "     1523.5");
  EXPECT_EQ(table.Cell(3, 1), NumericalFields(neuron, 1)[3]);
  // Row 14 is the first inhibitory position.
  EXPECT_EQ(table.Cell(0, 14), "14");
  EXPECT_EQ(table.Cell(1, 14), "-70.0");
  EXPECT_EQ(table.Cell(2, 14), "        0.0");
  EXPECT_EQ(table.Cell(3, 14), " 1.00");
  // Later changes of the record show only with the next step.
  neuron.SpinePot[1] = -60.0f;
  // The cell still holds the text made by ShowStep(0), although the record has moved on.
  EXPECT_EQ(table.Cell(1, 1), "-77.3");
  const auto shown = table.Revision();
  table.ShowStep(1);
  EXPECT_NE(table.Revision(), shown);
  EXPECT_EQ(table.Cell(1, 1), "-60.0");
}

TEST_F(NumericalTableTest, SavesNumericalTxt) {
  TempDir dir;
  neuron.SpinePot[7] = -63.25f;
  neuron.MemVol[7] = 1523.5;
  for (std::int32_t r = 1; r <= 14; ++r)
    if (r != 7) neuron.SpinePot[r] = -80.0f;
  NumericalTable table(neuron);
  // No ShowStep has run, so the cells are still empty; the rows of the file must come from the
  // neuron.
  table.SaveToDatabase(dir.path());
  const std::string text = ReadFile(dir / "numerical.txt");
  std::string expected = "LP   SpinePot   MemVol   Memory\r\n";
  for (std::int32_t r = 1; r <= 14; ++r)
    expected += NumericalLine(NumericalFields(neuron, r)) + "\r\n";
  EXPECT_EQ(text, expected);
  EXPECT_NE(text.find("\r\n 1    -80.0           0.0    1.00\r\n"), std::string::npos);
  const float ltp7 = LTPValue(neuron, 7);
  // Only field 3 is taken from this call, so the zeros passed for potential and volume do not
  // matter.
  EXPECT_NE(text.find("\r\n 7    -63.3        1523.5   " + NumericalFields(7, 0, 0, ltp7)[3] +
                      "\r\n"),
            std::string::npos);
}

TEST_F(NumericalTableTest, SaveFailureNamesTheFile) {
  TempDir dir;
  // A directory that already has the file's name makes creating the file fail.
  std::filesystem::create_directory(dir / "numerical.txt");
  NumericalTable table(neuron);
  // Finding the text at position 0 checks the start of the message only and leaves its ending
  // open.
  EXPECT_EQ(ErrorMessage([&] { table.SaveToDatabase(dir.path()); })
                .rfind("Cannot create file " + dir / "numerical.txt", 0),
            0u);
}

}  // namespace
}  // namespace vandrel
