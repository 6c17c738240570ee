// The two forms of floating-point text, the standard library's and the C
// library's (which the WebAssembly build uses), give the same characters.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/float_chars.h"

namespace vandrel {
namespace {

// Both libraries' functions have this signature, so one helper can run either. The function
// returns the end of what it wrote, and the text is built from that range without a closing zero.
// The buffer leaves room for the longest text asked for, 1074 decimals.
std::string Fixed(char* (*f)(char*, char*, double, int), double v, int precision) {
  char buf[1600];
  return std::string(buf, f(buf, buf + sizeof buf, v, precision));
}

// Random doubles of every magnitude and sign, and the values the files hold.
std::vector<double> Values() {
  std::vector<double> v = {0.0, -0.0, 0.5, -63.25, 1523.45, 1e15, 1e-5, 0.1, 2.3026, -80, 1e300,
                           4.9e-324, std::numeric_limits<double>::max()};
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    // Random bits taken as a double spread over all exponents, unlike a uniform draw. The
    // infinities and NaNs among them are dropped.
    const double d = std::bit_cast<double>(random());
    if (std::isfinite(d)) v.push_back(d);
    v.push_back(std::uniform_real_distribution<double>(-100, 100)(random));
  }
  return v;
}

TEST(FloatChars, FixedAndGeneralAgree) {
  for (const double v : Values()) {
    for (const int precision : {0, 1, 2, 9, 17}) {
      ASSERT_EQ(Fixed(FixedChars, v, precision), Fixed(c_library::FixedChars, v, precision)) << v;
      ASSERT_EQ(Fixed(GeneralChars, v, precision), Fixed(c_library::GeneralChars, v, precision)) << v;
    }
  }
  // The exact expansion of a value with many fractional bits.
  const double tiny = std::ldexp(1.0, -1074);
  // This is the smallest positive double, and 1074 decimals write it out exactly.
  EXPECT_EQ(Fixed(FixedChars, tiny, 1074), Fixed(c_library::FixedChars, tiny, 1074));
}

TEST(FloatChars, ShortestAgrees) {
  std::vector<double> values = Values();
  for (const double v : {1e15, 1e16, 1e21, 1e22, 123456789012345680.0, 1e-5, 1e-6, 5e-324, 0.3, 100.0,
                         1234.5, 1e100, -2.5e-7})
    values.push_back(v);
  for (const double v : values) {
    char a[64], b[64];
    ASSERT_EQ(std::string(a, ShortestChars(a, a + sizeof a, v)),
              std::string(b, c_library::ShortestChars(b, b + sizeof b, v)))
        << v;
  }
}

TEST(FloatChars, ReadingAgrees) {
  for (const double v : Values()) {
    // Seventeen significant digits are enough to tell any two doubles apart.
    const std::string text = Fixed(GeneralChars, v, 17);
    double a = 0, b = 0;
    ASSERT_TRUE(ReadDecimal(text, a)) << text;
    ASSERT_TRUE(c_library::ReadDecimal(text, b)) << text;
    // Comparing the bits also tells 0.0 from -0.0, which compare equal as numbers.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(a), std::bit_cast<std::uint64_t>(b)) << text;
  }
}

TEST(FloatChars, ReadingRefusesWhatIsNoDecimal) {
  const char* const texts[] = {"", "+1", " 1", "1 ", "inf", "nan", "0x10", "1e", "e5", "1e400",
                               "-1e400", "1,5", "--1", "."};
  for (const char* t : texts) {
    // The start value 42 shows that a refused text leaves the output untouched, also when the
    // number is too large, as with 1e400.
    double a = 42, b = 42;
    EXPECT_FALSE(ReadDecimal(t, a)) << t;
    EXPECT_FALSE(c_library::ReadDecimal(t, b)) << t;
    EXPECT_EQ(a, 42);
    EXPECT_EQ(b, 42);
  }
  double v = 0;
  for (const char* t : {"1.", ".5", "-0", "1e-5", "2.5E3"}) {
    EXPECT_TRUE(ReadDecimal(t, v)) << t;
    EXPECT_TRUE(c_library::ReadDecimal(t, v)) << t;
  }
}

}  // namespace
}  // namespace vandrel
