/*
 * Checks the text of the initial-values table: the order of its rows, and reals written with the
 * caller's decimal separator.
 */
#include "app/initial_values.h"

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
  // The separator reaches the reals, while a whole number such as NE reads the same with either.
  const auto comma = InitialValueRows(n, ',');
  EXPECT_EQ(comma[9].Value, "0,2");
  EXPECT_EQ(comma[16].Value, "-2,5");
  EXPECT_EQ(comma[0].Value, "13");
}

// Fifteen digits hide binary rounding: 0.1 + 0.2 is held as about 0.30000000000000004 and prints
// as 0.3, with trailing zeros dropped.
TEST(InitialValuesTest, RealsUseAtMostFifteenSignificantDigits) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {{5.0, "5"},       {-2.5, "-2.5"},   {0.1 + 0.2, "0.3"},
                        {1.0 / 3, "0.333333333333333"}, {123456.75, "123456.75"},
                        {0.0, "0"},       {-0.125, "-0.125"}};
  for (const Case& c : cases) EXPECT_EQ(FormatGeneralReal(c.value, '.'), c.text);
}

}  // namespace
}  // namespace vandrel
