#include "model/time_course.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace vandrel {
namespace {

// Samples, courses and gains that probe the rounding: ordinary potentials,
// values on both sides of a rounding tie, signed zeros, the smallest and
// largest Singles, infinities and a NaN.
class Values {
 public:
  float Sample() {
    static constexpr float kOdd[] = {0.0f, -0.0f, std::numeric_limits<float>::denorm_min(),
                                     -std::numeric_limits<float>::min(), std::numeric_limits<float>::max(),
                                     -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                                     1.0f + std::numeric_limits<float>::epsilon(), -80.0f};
    const std::uint32_t r = Next();
    if (r % 8 == 0) return kOdd[Next() % std::size(kOdd)];
    return -100.0f + static_cast<float>(Next() % 100000) / 617.0f;
  }
  double Gain() {
    static constexpr double kOdd[] = {1.0, 0.0, -0.0, 1e300, std::numeric_limits<double>::infinity(),
                                      std::numeric_limits<double>::quiet_NaN(), 1.0 + 0x1p-29, 1.0 - 0x1p-30};
    if (Next() % 4 == 0) return kOdd[Next() % std::size(kOdd)];
    return 1.0 + static_cast<double>(Next() % 1000000) / 333333.0;
  }

 private:
  std::uint32_t Next() {
    x_ = x_ * 1664525u + 1013904223u;
    return x_ >> 8;
  }
  std::uint32_t x_ = 7;
};

// Every sample of the line becomes the Single nearest to the double sum, bit
// for bit, and no sample between those of the line changes,
// for single lines and for tables of lines a slot apart.
TEST(TimeCourseTest, AddsAsThePlainFormulaBitForBit) {
  Values values;
  for (const std::size_t stride : {std::size_t{1}, std::size_t{3}, std::size_t{16}, std::size_t{24}}) {
    for (int trial = 0; trial < 2000; ++trial) {
      std::vector<Sample> samples(kKernelLength * stride + 5);
      for (Sample& v : samples) v = values.Sample();
      KernelRow course;
      for (Sample& c : course) c = values.Sample();
      const double g = values.Gain();
      const std::size_t first = trial % 5 == 0 ? 0 : 1 + static_cast<std::size_t>(trial) % 4;

      std::vector<Sample> expected = samples;
      for (std::size_t s = 0; s < kKernelLength; ++s) {
        Sample& v = expected[first + s * stride];
        v = static_cast<Sample>(static_cast<double>(v) + g * static_cast<double>(course[s]));
      }
      AddTimeCourse(samples.data() + first, stride, course, g);
      for (std::size_t k = 0; k < samples.size(); ++k) {
        // Which NaN a sum of two NaNs gives is the compiler's choice of
        // operand order: a NaN for a NaN.
        const bool bothNaN = samples[k] != samples[k] && expected[k] != expected[k];
        ASSERT_TRUE(bothNaN || std::bit_cast<std::uint32_t>(samples[k]) == std::bit_cast<std::uint32_t>(expected[k]))
            << "stride " << stride << " trial " << trial << " place " << k << ": " << samples[k] << " for "
            << expected[k];
      }
    }
  }
}

// A gain of 1 (the memory and inhibitory courses, an untrained input's) over
// samples and courses of every bit pattern: ties and sums far below a
// sample's last bit, subnormals, infinities of both signs, signed zeros,
// NaNs. Each sample is the Single nearest to the double sum, to the bit.
TEST(TimeCourseTest, GainOneAddsAsThePlainFormulaForAnyBits) {
  std::uint32_t x = 12345;
  const auto bits = [&x] {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
  };
  // Near ties: a course one unit or half a unit of the sample's last place,
  // or 2^-k times the sample, so that the double sum is rounded twice.
  const auto course = [&](float v) {
    switch (bits() % 4) {
      case 0: return std::bit_cast<float>(bits());
      case 1: return std::ldexp(v, -static_cast<int>(bits() % 40)) * (bits() % 2 ? 1.0f : -1.0f);
      case 2: return std::nextafter(v, 0.0f) - v;
      default: return std::ldexp(std::nextafter(v, std::numeric_limits<float>::infinity()) - v, -1);
    }
  };
  for (const std::size_t stride : {std::size_t{1}, std::size_t{5}, std::size_t{16}}) {
    for (int trial = 0; trial < 20000; ++trial) {
      std::vector<Sample> samples(kKernelLength * stride);
      for (Sample& v : samples) v = std::bit_cast<float>(bits());
      KernelRow c;
      for (std::size_t s = 0; s < kKernelLength; ++s) c[s] = course(samples[s * stride]);
      std::vector<Sample> expected = samples;
      for (std::size_t s = 0; s < kKernelLength; ++s) {
        Sample& v = expected[s * stride];
        v = static_cast<Sample>(static_cast<double>(v) + 1.0 * static_cast<double>(c[s]));
      }
      AddTimeCourse(samples.data(), stride, c, 1.0);
      for (std::size_t k = 0; k < samples.size(); ++k) {
        const bool bothNaN = samples[k] != samples[k] && expected[k] != expected[k];
        ASSERT_TRUE(bothNaN || std::bit_cast<std::uint32_t>(samples[k]) == std::bit_cast<std::uint32_t>(expected[k]))
            << "stride " << stride << " trial " << trial << " place " << k << ": " << samples[k] << " for "
            << expected[k];
      }
    }
  }
}

}  // namespace
}  // namespace vandrel
