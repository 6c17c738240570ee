#include "archive/initial_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace vandrel {
namespace {

TEST(InitialValuesTest, DefaultsGiveSeventeenRowsInOrder) {
  TNeuron n;
  InitNeuron(n, true);
  const std::vector<ParameterRow> expected = {
      {"NE", "13"},    {"NI", "3"},       {"Treshold", "-50"}, {"KEP", "-90"},
      {"ReP", "-80"},  {"CRefrak", "3"},  {"Blh", "15"},       {"Alh", "30"},
      {"PulsH", "8"},  {"LSW", "0.2"},    {"CaMT", "-68"},     {"Clog", "2.3026"},
      {"SleepC", "15"}, {"RYS", "200"},   {"RSP", "-10"},      {"EPSPd", "5"},
      {"IPSPd", "-2.5"}};
  EXPECT_EQ(InitialValueRows(n, '.'), expected);
}

TEST(InitialValuesTest, RealsFollowTheDecimalSeparator) {
  TNeuron n;
  InitNeuron(n, true);
  const auto rows = InitialValueRows(n, ',');
  EXPECT_EQ(rows[9].Value, "0,2");
  EXPECT_EQ(rows[11].Value, "2,3026");
  EXPECT_EQ(rows[15].Value, "5");
  EXPECT_EQ(rows[16].Value, "-2,5");
  EXPECT_EQ(rows[2].Value, "-50");
}

// A saved file is read back against the fixed values: they must be the ones
// written, for the cell's input counts and the drawing sizes alike.
TEST(InitialValuesTest, FixedValuesAreTheOnesWritten) {
  TNeuron n;
  InitNeuron(n, true);
  const std::vector<ParameterRow> rows = InitialValueRows(n, '.');
  for (const ParameterInfo& p : FixedParameters()) {
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const ParameterRow& r) { return r.Key == p.Name; });
    ASSERT_NE(row, rows.end()) << p.Name;
    EXPECT_EQ(std::to_string(FixedParameterValue(n, p)), row->Value) << p.Name;
  }
}

}  // namespace
}  // namespace vandrel
