#include "app/firing_click.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vandrel {
namespace {

// At every rate an output may ask for: 3 ms long, loud enough to hear
// without clipping, starting from silence and dying away to near silence,
// so that neither end of a click pops.
TEST(FiringClickTest, IsAShortBurstThatStartsAndEndsQuiet) {
  for (const std::int32_t rate : {8000, 22050, 44100, 48000, 96000, 192000}) {
    SCOPED_TRACE(rate);
    const std::int32_t frames = FiringClickFrames(rate);
    EXPECT_EQ(frames, std::lround(rate * 0.003));
    double peak = 0;
    for (std::int32_t f = 0; f < frames; ++f) peak = std::max(peak, std::abs(FiringClickValue(f, rate)));
    EXPECT_GT(peak, 0.1);
    EXPECT_LT(peak, 0.9);
    EXPECT_EQ(FiringClickValue(0, rate), 0.0);
    EXPECT_LT(std::abs(FiringClickValue(frames - 1, rate)), peak / 20);
  }
}

TEST(FiringClickTest, HasNoFramesAtARateNoOutputHas) {
  for (const std::int32_t rate : {0, -48000, 1'000'001}) EXPECT_EQ(FiringClickFrames(rate), 0) << rate;
  EXPECT_EQ(FiringClickFrames(1'000'000), 3000);
}

}  // namespace
}  // namespace vandrel
