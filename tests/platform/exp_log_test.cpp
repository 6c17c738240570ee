// Exp and Log, the model's e^x and ln x: the values every C library agrees
// on (exact results, limits, special operands), and within one unit in the
// last place of the C library's own over the ranges the model uses.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "platform/exp_log.h"

namespace vandrel {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// How many doubles lie between a and b (both finite, same sign).
std::uint64_t UlpsApart(double a, double b) {
  const auto ia = std::bit_cast<std::int64_t>(a), ib = std::bit_cast<std::int64_t>(b);
  return static_cast<std::uint64_t>(ia > ib ? ia - ib : ib - ia);
}

struct Case {
  double x;
  double expected;
};

TEST(ExpLog, ExpOfSpecialOperands) {
  const Case cases[] = {
      {0.0, 1.0},       {-0.0, 1.0},        {1e-300, 1.0},     {-1e-300, 1.0},
      {kInf, kInf},     {-kInf, 0.0},       {710.0, kInf},     {-746.0, 0.0},
      {1.0, std::exp(1.0)}, {709.7, std::exp(709.7)}, {-745.0, std::exp(-745.0)},
      {-720.0, std::exp(-720.0)},  // a subnormal result, rounded once
  };
  for (const Case& c : cases) EXPECT_EQ(Exp(c.x), c.expected) << c.x;
  EXPECT_TRUE(std::isnan(Exp(kNaN)));
}

TEST(ExpLog, LogOfSpecialOperands) {
  const Case cases[] = {
      {1.0, 0.0},        {0.0, -kInf},       {-0.0, -kInf},  {kInf, kInf},
      {2.0, std::log(2.0)}, {0.5, std::log(0.5)}, {4.9e-324, std::log(4.9e-324)},
  };
  for (const Case& c : cases) EXPECT_EQ(Log(c.x), c.expected) << c.x;
  EXPECT_FALSE(std::signbit(Log(1.0)));
  EXPECT_TRUE(std::isnan(Log(-1.0)));
  EXPECT_TRUE(std::isnan(Log(-kInf)));
  EXPECT_TRUE(std::isnan(Log(kNaN)));
}

// The memory exponents (10 times a potential above rest, up to 60 mV) and
// the LTP value's ln(MemVol + 1), close to 1 and far from it.
TEST(ExpLog, WithinOneUlpOfTheCLibrary) {
  std::mt19937_64 random(2024);
  struct Range {
    double low, high;
    bool log;
  };
  const Range ranges[] = {{-50, 60, false}, {-700, 700, false}, {0.9, 1.1, true},
                          {1, 1e7, true},   {1e-300, 1e300, true}};
  for (const Range& r : ranges) {
    std::uniform_real_distribution<double> draw(r.low, r.high);
    for (int i = 0; i < 200000; ++i) {
      const double x = draw(random);
      const double ours = r.log ? Log(x) : Exp(x);
      const double theirs = r.log ? std::log(x) : std::exp(x);
      ASSERT_LE(UlpsApart(ours, theirs), 1u) << (r.log ? "log " : "exp ") << x;
    }
  }
}

}  // namespace
}  // namespace vandrel
