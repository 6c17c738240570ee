#include "archive/initial_values.h"

#include <gtest/gtest.h>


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

}  // namespace
}  // namespace vandrel
