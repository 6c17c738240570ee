/*
 * Checks the default column positions and colour table of ModelLayout, and the seed points that
 * LayoutPicture works out for a cell. Nothing is drawn: the tests compare plain coordinates.
 * InitNeuron has to run before LayoutPicture, which takes the cell as its input.
 */
#include "views/model_layout.h"

#include <gtest/gtest.h>

namespace vandrel {
namespace {

TEST(ModelLayoutTest, DefaultColumnsAndColours) {
  const ModelLayout layout;
  EXPECT_EQ((std::vector<int>{layout.PicX1, layout.PicX2, layout.PicX3, layout.PicX4}),
            (std::vector<int>{110, 140, 94, 156}));
  const TColor colours[] = {{0, 0, 255},   {0, 204, 255}, {0, 255, 0},    {0, 255, 255}, {194, 254, 255},
                            {0, 255, 138}, {192, 192, 192}, {255, 255, 0}, {165, 42, 42}, {255, 0, 0},
                            {255, 0, 255}, {238, 130, 238}, {255, 99, 71}};
  // Colors is used from index 1 here while the expected list starts at 0, hence k - 1.
  for (int k = 1; k <= 13; ++k) EXPECT_EQ(layout.Colors[k], colours[k - 1]) << k;
}

TEST(ModelLayoutTest, SeedPointsOfTheDefaultCell) {
  TNeuron model;
  InitNeuron(model, true);
  const ModelLayout layout = LayoutPicture(model, 10);
  // Each list is one longer than its number of points because the points are counted from 1: 14
  // entries hold inputs 1 to 13.
  EXPECT_EQ(layout.ExSynPts.size(), 14u);
  EXPECT_EQ(layout.InhSynPts.size(), 4u);
  EXPECT_EQ(layout.MemPts.size(), 14u);
  EXPECT_EQ(layout.SpinePts.size(), 15u);
  EXPECT_EQ(layout.InhSpinePts.size(), 3u);
  for (int i = 1; i <= 13; ++i) {
    const auto y = static_cast<std::int16_t>(10 + 15 * i);
    EXPECT_EQ(layout.ExSynPts[i], (TPoint{103, y})) << i;
    EXPECT_EQ(layout.MemPts[i], (TPoint{112, y})) << i;
    EXPECT_EQ(layout.SpinePts[i], (TPoint{120, y})) << i;
  }
  EXPECT_EQ(layout.SpinePts[14], (TPoint{120, 220}));
  EXPECT_EQ(layout.InhSynPts[1], (TPoint{103, 220}));
  EXPECT_EQ(layout.InhSynPts[2], (TPoint{87, 235}));
  EXPECT_EQ(layout.InhSynPts[3], (TPoint{87, 250}));
  EXPECT_EQ(layout.InhSpinePts[1], (TPoint{104, 235}));
  EXPECT_EQ(layout.InhSpinePts[2], (TPoint{104, 250}));
  EXPECT_EQ(layout.SomaPt, (TPoint{125, 259}));
  EXPECT_EQ(layout.SpikePt, (TPoint{125, 289}));
}

TEST(ModelLayoutTest, CoordinatesWrapIn16Bits) {
  TNeuron model;
  InitNeuron(model, true);
  // The offset 32760 still fits 16 bits, whose largest value is 32767; adding the first row's 15
  // is what passes the limit.
  const ModelLayout layout = LayoutPicture(model, 32760);
  EXPECT_EQ(layout.ExSynPts[1], (TPoint{103, -32761}));  // 32775 - 65536
  EXPECT_EQ(layout.SpikePt, (TPoint{125, -32497}));       // 33039 - 65536
}

}  // namespace
}  // namespace vandrel
