/*
 * Fixes the exact text that numbers turn into and the text that is accepted back as a number. The
 * fixed, field and integer formats serve columns of limited width, and the general format gives
 * the shortest form with a chosen decimal separator. The parsers return an empty optional for
 * anything they refuse. One case sends a formatted value back through the parser, so the two sides
 * must agree on the separator.
 */
#include "platform/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>


namespace vandrel {
namespace {

struct FixedCase {
  double value;
  int decimals;
  const char* text;
};

// Ties are judged on the binary value, not on the decimal literal. -63.25 is exactly representable
// and goes to -63.3, and 2.5 without decimals goes to 3, where rounding half to even would give
// -63.2 and 2.
TEST(FormatFixed, RoundsHalfAwayFromZeroOnTheStoredValue) {
  const FixedCase cases[] = {
      {-63.25, 1, "-63.3"},   {-77.25, 1, "-77.3"},  {77.25, 1, "77.3"},
      {-80, 1, "-80.0"},      {0, 1, "0.0"},         {1.0, 2, "1.00"},
      {1.25, 2, "1.25"},      {1.125, 2, "1.13"},    {-1.125, 2, "-1.13"},
      {0.5, 0, "1"},          {2.5, 0, "3"},         {-0.5, 0, "-1"},
      // Not exact ties once stored: 2.67499999..., 0.14999999...,
      // 1523.4500000000000454...
      {2.675, 2, "2.67"},     {0.15, 1, "0.1"},      {1523.45, 1, "1523.5"},
      {9.96, 1, "10.0"},      {999.95, 1, "1000.0"}, {0.04, 1, "0.0"},
      // A negative value keeps its sign when it rounds to zero; -0 has none.
      {-0.04, 1, "-0.0"},     {-0.0, 1, "0.0"},      {1e16, 1, "10000000000000000.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value;
}

TEST(FormatFixed, SinglePrecisionValuesRoundOnTheirOwnExpansion) {
  // -77.25f is exact; -63.15f is stored as -63.150001525878906.
  EXPECT_EQ(FormatFixed(static_cast<double>(-77.25f), 1), "-77.3");
  // Widening a float to double is exact, so the digits judged are those of the float. This one
  // lies just past the half and rounds away from zero, while 1.005f lies just below it and rounds
  // down.
  EXPECT_EQ(FormatFixed(static_cast<double>(-63.15f), 1), "-63.2");
  EXPECT_EQ(FormatFixed(static_cast<double>(1.005f), 2), "1.00");  // 1.00499999523...
}

// The width is a minimum, reached by spaces on the left. The max is the longest plain text allowed
// before the exponent form takes over.
struct FieldCase {
  double value;
  int width, decimals, max;
  const char* text;
};

TEST(FormatFixedField, PadsToTheWidthAndKeepsTooWideNumbersTrue) {
  // With a max of 12, 12345678901234.5 would need 16 characters, so it becomes 1.234568e+13, which
  // is exactly 12. A minus sign or a three-digit exponent each costs one digit of the mantissa. A
  // number between width and max, such as -123456.3 in a field of 5, simply overflows the column.
  const FieldCase cases[] = {
      {-80, 5, 1, 10, "-80.0"},
      {0, 11, 1, 12, "        0.0"},
      {1523.5, 11, 1, 12, "     1523.5"},
      {1.0, 5, 2, 10, " 1.00"},
      {-123456.25, 5, 1, 10, "-123456.3"},   // longer than the width: not shortened
      {9999999999.9, 11, 1, 12, "9999999999.9"},  // exactly 12: fits
      // Too wide for 12 characters: exponent form with the most digits that fit.
      {12345678901234.5, 11, 1, 12, "1.234568e+13"},
      {10000000000.0, 11, 1, 12, "1.000000e+10"},
      {-12345678901234.5, 11, 1, 12, "-1.23457e+13"},
      {99999999999.96, 11, 1, 12, "1.000000e+11"},
      {1e100, 11, 1, 12, "1.00000e+100"},
      {-1e300, 5, 2, 10, "-1.00e+300"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatFixedField(c.value, c.width, c.decimals, c.max), c.text) << c.value;
}

TEST(FormatFixedField, CutsOnlyWhenNoExponentFormFits) {
  // The shortest exponent form, 1e+04, has five characters and cannot fit in three, so the plain
  // text is cut to its first three.
  EXPECT_EQ(FormatFixedField(12345.0, 2, 1, 3), "123");
  EXPECT_EQ(FormatIntegerField(7, 2, 3), " 7");
  EXPECT_EQ(FormatIntegerField(14, 2, 3), "14");
  EXPECT_EQ(FormatIntegerField(12345, 2, 3), "123");
  // 1e+06 takes five of the six characters allowed; one more digit would need the point as well,
  // and 1.2e+06 has seven.
  EXPECT_EQ(FormatIntegerField(1234567, 2, 6), "1e+06");
}

TEST(FormatInteger, PlainDecimal) {
  EXPECT_EQ(FormatInteger(0), "0");
  EXPECT_EQ(FormatInteger(-50), "-50");
  EXPECT_EQ(FormatInteger(65535), "65535");
}

struct GeneralCase {
  double value;
  const char* text;
};

TEST(FormatGeneral, ShortestFormWithFifteenDigits) {
  // The value is rounded to fifteen significant digits before the form is chosen:
  // 999999999999999.9 rounds up to sixteen digits and so becomes 1E15, while 123456789012345 stays
  // plain. Rounding also hides binary noise, as in 0.1 + 0.2. On the small side 0.0000125 is still
  // plain and 0.00000125 is not.
  const GeneralCase cases[] = {
      {0.2, "0.2"},
      {5.0, "5"},
      {-2.5, "-2.5"},
      {2.3026, "2.3026"},
      {0, "0"},
      {-0.0, "0"},
      {100, "100"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {0.1 + 0.2, "0.3"},
      {123456789012345.0, "123456789012345"},
      {999999999999999.9, "1E15"},
      {1e15, "1E15"},
      {-1.5e20, "-1.5E20"},
      {0.00001, "0.00001"},
      {0.0000125, "0.0000125"},
      {0.00000125, "1.25E-6"},
      {1e-300, "1E-300"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.value, '.'), c.text) << c.value;
}

// The grid and "numerical.txt" keep the full stop whatever the user's separator.
TEST(FormatFixed, FullStopWhateverTheUsersSeparator) {
  EXPECT_EQ(FormatFixed(-2.5, 1), "-2.5");
  EXPECT_EQ(FormatGeneral(-2.5, ','), "-2,5");
}

TEST(FormatGeneral, UsesTheGivenDecimalSeparator) {
  EXPECT_EQ(FormatGeneral(-2.5, ','), "-2,5");
  EXPECT_EQ(FormatGeneral(2.3026, ','), "2,3026");
  EXPECT_EQ(FormatGeneral(5.0, ','), "5");
  EXPECT_EQ(FormatGeneral(-1.5e20, ','), "-1,5E20");
}

TEST(WholeNumberTest, AcceptsSignedDecimalsWithin32BitsOnly) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  };
  // Blanks are allowed around the number but not inside it. The limits are tested on both sides,
  // and the twenty-digit value exceeds even 64 bits, so it must be refused and not wrapped into
  // range.
  const Case cases[] = {
      {"0", 0},          {"25", 25},        {"-7", -7},       {"+7", 7},
      {" 12 ", 12},      {"007", 7},        {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"2147483648", std::nullopt},  {"-2147483649", std::nullopt},
      {"", std::nullopt},  {" ", std::nullopt}, {"-", std::nullopt},
      {"1.5", std::nullopt}, {"1e3", std::nullopt}, {"12a", std::nullopt},
      {"abc", std::nullopt}, {"1 2", std::nullopt}, {"$10", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseWholeNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseRealNumber, DigitsWithOneSeparatorAndAnExponent) {
  struct Case { const char* text; std::optional<double> value; };
  // One digit on either side of the separator is enough, so "5." and ".5" pass and "." does not.
  // Words and hexadecimal forms that strtod would take are refused, and so is 1e999, which
  // overflows a double, instead of becoming infinity.
  const Case cases[] = {
      {"0.2", 0.2},     {" -2.5\t", -2.5}, {"+5", 5.0},     {"5.", 5.0},      {".5", 0.5},
      {"1E-5", 1e-5},   {"2.5e3", 2500.0}, {"1e+2", 100.0}, {"007", 7.0},     {"", std::nullopt},
      {".", std::nullopt},   {"-", std::nullopt},    {"1.2.3", std::nullopt},
      {"1e", std::nullopt},  {"1e+", std::nullopt},  {"e5", std::nullopt},   {"inf", std::nullopt},
      {"nan", std::nullopt}, {"0x1p3", std::nullopt}, {"--1", std::nullopt}, {"1 2", std::nullopt},
      {"1e999", std::nullopt}, {"0,5", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseRealNumber(c.text, '.'), c.value) << '"' << c.text << '"';
}

TEST(ParseRealNumber, TakesTheUsersSeparatorBesidesTheFullStop) {
  EXPECT_EQ(ParseRealNumber("0,5", ','), 0.5);
  EXPECT_EQ(ParseRealNumber("-2.5", ','), -2.5);
  // Either separator may be used, but only one in the whole number.
  EXPECT_EQ(ParseRealNumber("1,5.5", ','), std::nullopt);
  // The text 2,3026 must give back the identical double, as EXPECT_EQ allows no tolerance.
  EXPECT_EQ(ParseRealNumber(FormatGeneral(2.3026, ','), ','), 2.3026);
  EXPECT_EQ(ParseRealNumber("0,5", '.'), std::nullopt);
}

}  // namespace
}  // namespace vandrel
