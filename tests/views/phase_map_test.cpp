#include "views/phase_map.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/bmp.h"
#include "platform/error.h"
#include "test_support.h"

namespace vandrel {
namespace {

constexpr TColor kInside = PhaseMap::kMarkInside;

TEST(PhaseMap, AxesTicksAndDiagonal) {
  PhaseMap map;
  const Picture& p = map.Image();
  ASSERT_EQ(p.Width(), 700);
  ASSERT_EQ(p.Height(), 700);
  struct Px {
    int x, y;
    bool black;
  };
  const std::vector<Px> cases = {
      {100, 0, true},   {100, 599, true},  {100, 300, true},  // left axis
      {699, 1, true},   {699, 600, true},  {699, 0, true},    // right border (+ top border)
      {107, 300, true}, {108, 300, false},                    // left tick, end excluded
      {692, 300, true}, {691, 300, false},                    // right tick
      {100, 600, true}, {699, 600, true},                     // bottom axis
      {400, 0, true},   {99, 0, false},                       // top border starts at 100
      {400, 593, true}, {400, 592, false},                    // bottom tick
      {400, 1, true},   {400, 8, true},    {400, 9, false},   // top tick
      {99, 601, true},  {50, 650, true},   {1, 699, true},    // diagonal
      {101, 599, false}, {400, 300, false}, {99, 300, false},
      {50, 649, false}, {150, 650, false},
  };
  for (const Px& c : cases)
    EXPECT_EQ(p.GetPixel(c.x, c.y) == kBlack, c.black) << c.x << "," << c.y;
  EXPECT_EQ(p.GetPixel(0, 699), kWhite);
  EXPECT_EQ(map.MarkColor(), kBlack);
  EXPECT_EQ(map.MarkStyle(), MarkShape::Circle);
  EXPECT_FALSE(map.MarkFilled());
}

TEST(PhaseMap, MarkCentredOnTheIntervals) {
  PhaseMap map;
  const std::uint64_t revision = map.Revision();
  map.ShowStep(15, 20);  // firings at 10, 30, 45
  EXPECT_NE(map.Revision(), revision);
  const Picture& p = map.Image();
  EXPECT_EQ(p.GetPixel(115, 580), kInside);
  EXPECT_EQ(p.GetPixel(110, 580), kBlack);
  EXPECT_EQ(p.GetPixel(119, 580), kBlack);
  EXPECT_EQ(p.GetPixel(115, 575), kBlack);
  EXPECT_EQ(p.GetPixel(115, 584), kBlack);
  EXPECT_EQ(p.GetPixel(120, 580), kWhite);
  EXPECT_EQ(p.GetPixel(115, 585), kWhite);
}

TEST(PhaseMap, LongIntervalsStayAtTheEdge) {
  PhaseMap map;
  map.SetMarkColor({0, 0, 200});
  map.ShowStep(65535, 599);
  EXPECT_EQ(map.Image().GetPixel(699, 1), kBlack);  // the border pixel is occupied: moved
  EXPECT_EQ(map.Image().GetPixel(694, 6), kInside);
}

TEST(PhaseMap, EqualIntervalsMakeAChainDownTheDiagonal) {
  PhaseMap map;
  for (int k = 0; k < 4; ++k) map.ShowStep(300, 300);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(map.Image().GetPixel(400 - 5 * k, 300 + 5 * k), kInside) << k;
  EXPECT_EQ(map.Image().GetPixel(380, 320), kWhite);
}

TEST(PhaseMap, ChainStopsAtTheLeftEdge) {
  // Marks aimed at (120, 580) lie on the line of the diagonal: four fit above
  // the axes' corner, then every place down the diagonal is black, so the
  // fifth and all later marks end at (0, 700), where the next move would
  // leave the picture.
  PhaseMap map;
  for (int k = 0; k < 40; ++k) map.ShowStep(20, 20);
  const Picture& p = map.Image();
  for (int k = 0; k < 4; ++k) EXPECT_EQ(p.GetPixel(120 - 5 * k, 580 + 5 * k), kInside) << k;
  EXPECT_EQ(p.GetPixel(100, 600), kBlack);
  EXPECT_EQ(p.GetPixel(50, 650), kBlack);
  EXPECT_EQ(p.GetPixel(0, 699), kInside);  // the clipped circle around (0, 700)
  EXPECT_EQ(p.GetPixel(4, 699), kBlack);
  EXPECT_EQ(p.GetPixel(5, 699), kWhite);
}

TEST(PhaseMap, ChainStopsAfterAHundredMoves) {
  PhaseMap map;
  // From (699, 1) a hundred moves end at (199, 501), well inside.
  for (int k = 0; k < 101; ++k) map.ShowStep(599, 599);
  EXPECT_EQ(map.Image().GetPixel(199, 501), kInside);
  EXPECT_EQ(map.Image().GetPixel(194, 506), kWhite);
  map.SetMarkStyle(MarkShape::Square);
  map.SetMarkFilled(true);
  map.SetMarkColor(kRed);
  map.ShowStep(599, 599);  // drawn over the last place
  EXPECT_EQ(map.Image().GetPixel(199, 501), kRed);
  EXPECT_EQ(map.Image().GetPixel(194, 506), kWhite);
}

struct StyleCase {
  MarkShape shape;
  bool filled;
  TColor centre, corner;  // (x, y) and (x - 5, y - 5)
};

class MarkStyleTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(MarkStyleTest, ShapeAndFill) {
  const StyleCase c = GetParam();
  PhaseMap map;
  map.SetMarkColor(kBlue);
  map.SetMarkStyle(c.shape);
  map.SetMarkFilled(c.filled);
  map.ShowStep(200, 200);
  const Picture& p = map.Image();
  EXPECT_EQ(p.GetPixel(300, 400), c.centre);
  EXPECT_EQ(p.GetPixel(295, 395), c.corner);
  EXPECT_EQ(p.GetPixel(295, 400), kBlue);  // left middle of the outline
  EXPECT_EQ(p.GetPixel(305, 400), kWhite);
  EXPECT_EQ(p.GetPixel(300, 405), kWhite);
}

INSTANTIATE_TEST_SUITE_P(Styles, MarkStyleTest,
                         ::testing::Values(StyleCase{MarkShape::Circle, false, kInside, kWhite},
                                           StyleCase{MarkShape::Circle, true, kBlue, kWhite},
                                           StyleCase{MarkShape::Square, false, kInside, kBlue},
                                           StyleCase{MarkShape::Square, true, kBlue, kBlue}));

TEST(PhaseMap, SavesPhaseBmpAndSaveAsAlwaysAppendsBmp) {
  const vandrel::test::TempDir dir;
  PhaseMap map;
  map.ShowStep(15, 20);
  map.SaveToDatabase(dir.path());
  EXPECT_EQ(LoadBmp(dir / "phase.bmp"), map.Image());
  map.SaveAs(dir / "diagram.bmp");
  EXPECT_TRUE(std::filesystem::exists(dir / "diagram.bmp.bmp"));
  EXPECT_THROW(map.SaveToDatabase(dir / "missing/"), Error);
}

}  // namespace
}  // namespace vandrel
