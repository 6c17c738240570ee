#include "model/delay_line.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace vandrel {
namespace {

// The plain form of a delay line: an array whose samples are shifted.
using Plain = std::array<Sample, kKernelLength>;

void PlainAdvance(Plain& p) {
  for (int s = 0; s < kKernelLength - 1; ++s) p[s] = p[s + 1];
}

void PlainAdd(Plain& p, const KernelRow& course, double g) {
  for (int s = 0; s < kKernelLength; ++s)
    p[s] = static_cast<Sample>(static_cast<double>(p[s]) + g * static_cast<double>(course[s]));
}

// A long random mix of writes, added time courses, fills and moves; after
// each operation every sample of the ring form equals the plain one.
class DelayLineTest : public ::testing::Test {
 protected:
  std::uint32_t Next() {
    x_ = x_ * 1664525u + 1013904223u;
    return x_ >> 8;
  }
  // A time course and its gain, with zeros among the samples as the cell's.
  std::pair<KernelRow, double> Course() {
    KernelRow course{};
    for (Sample& c : course) c = Next() % 4 == 0 ? 0.0f : static_cast<Sample>(Next() % 2000) / 300;
    return {course, 1.0 + static_cast<double>(Next() % 1000) / 700};
  }
  std::uint32_t x_ = 99;
};

TEST_F(DelayLineTest, SingleLineIsThePlainArrayShifted) {
  DelayLine line;
  Plain plain{};
  for (int k = 0; k < 5000; ++k) {
    const std::uint32_t op = Next() % 10;
    if (op < 6) {
      line.Advance();
      PlainAdvance(plain);
    } else if (op < 8) {
      const int s = static_cast<int>(Next() % kKernelLength);
      const auto v = static_cast<Sample>(Next() % 1000) / 8;
      line[s] = v;
      plain[s] = v;
    } else if (op < 9) {
      const auto [course, g] = Course();
      line.AddTimeCourse(course, g);
      PlainAdd(plain, course, g);
    } else {
      line.fill(-80.0f);
      plain.fill(-80.0f);
    }
    ASSERT_EQ(line.Now(), plain[0]) << k;
    for (int s = 0; s < kKernelLength; ++s) ASSERT_EQ(line[s], plain[s]) << k << " sample " << s;
  }
}

// For tables of every width a slot can have (one register of eight floats
// and more, the default cell's 14 lines padded to 16), with fills of the
// lines from any first one: the padding of a slot stays 0 too.
TEST_F(DelayLineTest, TableLinesAreThePlainArraysShiftedTogether) {
  for (const std::size_t lines : {std::size_t{1}, std::size_t{3}, std::size_t{5}, std::size_t{8}, std::size_t{14},
                                  std::size_t{16}, std::size_t{17}, std::size_t{22}, std::size_t{33}}) {
    DelayLines table;
    table.resize(lines);
    std::vector<Plain> plain(lines, Plain{});
    for (int k = 0; k < 5000; ++k) {
      const std::uint32_t op = Next() % 10;
      if (op < 6) {
        table.Advance();
        for (Plain& p : plain) PlainAdvance(p);
      } else if (op < 8) {
        const std::size_t i = Next() % lines;
        const int s = static_cast<int>(Next() % kKernelLength);
        const auto v = static_cast<Sample>(Next() % 1000) / 8;
        table[i][s] = v;
        plain[i][s] = v;
      } else if (op < 9) {
        const std::size_t i = Next() % lines;
        const auto [course, g] = Course();
        table.AddTimeCourse(i, course, g);
        PlainAdd(plain[i], course, g);
      } else {
        // Mostly from line 1, as a firing fills; now and then from any line,
        // past the last one too.
        const std::size_t first = Next() % 3 != 0 ? 1 : Next() % (lines + 2);
        const auto v = -80.0f + static_cast<Sample>(Next() % 100) / 4;
        table.FillFrom(first, v);
        for (std::size_t i = first; i < lines; ++i) plain[i].fill(v);
      }
      for (std::size_t i = 0; i < lines; ++i) {
        ASSERT_EQ(table.Now()[i], plain[i][0]) << lines << " lines, " << k;
        for (int s = 0; s < kKernelLength; ++s) ASSERT_EQ(table[i][s], plain[i][s]) << lines << " lines, " << k;
      }
      for (std::size_t pad = lines; pad < table.Stride(); ++pad)
        ASSERT_EQ(table.Now()[pad], 0.0f) << lines << " lines, " << k << " padding " << pad;
    }
  }
}

TEST_F(DelayLineTest, EqualityIsBySampleWhateverTheRingPosition) {
  DelayLine a, b;
  a.fill(-80.0f);
  b.fill(-80.0f);
  for (int k = 0; k < 7; ++k) a.Advance();
  EXPECT_TRUE(a == b);
  a[3] = -70.0f;
  EXPECT_FALSE(a == b);
  b[3] = -70.0f;
  EXPECT_TRUE(a == b);

  DelayLines t, u;
  t.resize(3);
  u.resize(3);
  t[2][5] = 1.0f;
  u[2][5] = 1.0f;
  for (int k = 0; k < 40; ++k) t.Advance();  // every sample 0 again...
  t[2][5] = 1.0f;                            // ...but this one
  for (int k = 0; k < 40; ++k) u.Advance();
  u[2][5] = 1.0f;
  EXPECT_TRUE(t == u);
  u.resize(4);
  EXPECT_FALSE(t == u);
}

TEST_F(DelayLineTest, ResizeKeepsTheSamplesOfLinesThatStay) {
  DelayLines t;
  t.resize(2);
  for (int k = 0; k < 5; ++k) t.Advance();
  t[1][0] = 3.0f;
  t[1][32] = 4.0f;
  t.resize(20);
  EXPECT_EQ(t.size(), 20u);
  EXPECT_EQ(t[1][0], 3.0f);
  EXPECT_EQ(t[1][32], 4.0f);
  for (int s = 0; s < kKernelLength; ++s) EXPECT_EQ(t[19][s], 0.0f);
  t.clear();
  EXPECT_TRUE(t.empty());
}

}  // namespace
}  // namespace vandrel
