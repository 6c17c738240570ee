#include "views/model_colour_scale.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "views/model_drawing.h"
#include "views/model_picture.h"

namespace vandrel {
namespace {

constexpr std::int32_t kT = 10;

class ModelColourScaleTest : public ::testing::Test {
 protected:
  ModelColourScaleTest() {
    InitNeuron(model, true);
    layout = LayoutPicture(model, kT);
    for (float& v : model.SpinePot) v = -80;
    model.SomaPot = -80;
  }
  TNeuron model;
  ModelLayout layout;  // the one a picture of model is drawn with
};

// Brightness as the eye weighs it (Rec. 709), in 8-bit units.
double Luminance(TColor c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

// The bands are the classic colours' bands: every potential from -150 to
// 50 mV and every LTP value from 0 to 3 in fine steps (band edges included)
// falls in the band whose classic colour PotentialColor / MemoryColor gives.
TEST_F(ModelColourScaleTest, BandsAreTheClassicColoursBands) {
  const TColor potentialClassic[8] = {layout.Colors[8], layout.Colors[1], layout.Colors[2],
                                      layout.Colors[3], layout.Colors[4], layout.Colors[5],
                                      layout.Colors[6], layout.Colors[8]};
  for (int i = -6000; i <= 2000; ++i) {
    const float v = static_cast<float>(i) / 40.0f;
    ASSERT_EQ(PotentialColor(layout, v), potentialClassic[PotentialBand(v)]) << v;
  }
  const TColor memoryClassic[7] = {kBlack,           layout.Colors[9],  layout.Colors[10], layout.Colors[11],
                                   layout.Colors[12], layout.Colors[13], layout.Colors[8]};
  for (int i = 0; i <= 3000; ++i) {
    const float ltp = static_cast<float>(i) / 1000.0f;
    ASSERT_EQ(MemoryColor(layout, ltp), memoryClassic[MemoryBand(ltp)]) << ltp;
  }
  // Where the classic colours wrap round, the scale keeps its order.
  EXPECT_EQ(PotentialBand(-90.0f), 0);
  EXPECT_EQ(PotentialBand(-89.9f), 1);
  EXPECT_EQ(PotentialBand(-50.0f), 7);
}

// An ordered scale: every band brighter than the one below, the ends apart.
TEST_F(ModelColourScaleTest, CividisIsBrighterForEveryHigherBand) {
  for (int b = 1; b <= 7; ++b)
    EXPECT_GT(Luminance(CividisPotentialColor(b)), Luminance(CividisPotentialColor(b - 1)) + 10) << b;
  for (int b = 1; b <= 6; ++b)
    EXPECT_GT(Luminance(CividisMemoryColor(b)), Luminance(CividisMemoryColor(b - 1)) + 10) << b;
}

// The keys: classic as the view's own, cividis with the scale's colours top
// (highest band) to bottom, and the same texts.
TEST_F(ModelColourScaleTest, LegendsFollowTheScale) {
  const auto classic = PotentialLegendIn(layout, ModelColourScale::Classic);
  const auto plain = PotentialLegend(layout);
  ASSERT_EQ(classic.size(), plain.size());
  for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(classic[i].Color, plain[i].Color);
  const auto potential = PotentialLegendIn(layout, ModelColourScale::Cividis);
  ASSERT_EQ(potential.size(), 8u);
  for (std::size_t i = 0; i < potential.size(); ++i) {
    EXPECT_EQ(potential[i].Text, plain[i].Text);
    EXPECT_EQ(potential[i].Color, CividisPotentialColor(7 - static_cast<int>(i)));
  }
  const auto memory = MemoryLegendIn(layout, ModelColourScale::Cividis);
  ASSERT_EQ(memory.size(), 7u);
  for (std::size_t i = 0; i < memory.size(); ++i)
    EXPECT_EQ(memory[i].Color, CividisMemoryColor(6 - static_cast<int>(i)));
}

// The picture in cividis: the view's picture with the soma, the spines and
// the memory boxes in their bands' colours, and not a pixel else changed;
// in classic, the view's picture itself.
TEST_F(ModelColourScaleTest, CividisRepaintsTheValueAreasOnly) {
  ModelPicture view(model, kT);
  // A fresh picture, black but for the outlines, is black in cividis too.
  Picture fresh;
  PaintInScale(model, view.Layout(), view.Image(), ModelColourScale::Cividis, fresh);
  EXPECT_EQ(fresh, view.Image());

  model.SomaPot = -52;        // band 6
  model.SpinePot[1] = -95;    // band 0, yellow in classic
  model.SpinePot[2] = -40;    // band 7, yellow in classic
  model.MemVol[3] = 1e9;      // a trained memory
  view.ShowStep(0);

  Picture shown;
  PaintInScale(model, view.Layout(), view.Image(), ModelColourScale::Classic, shown);
  EXPECT_EQ(shown, view.Image());

  PaintInScale(model, view.Layout(), view.Image(), ModelColourScale::Cividis, shown);
  auto at = [&](TPoint p) { return shown.GetPixel(p.x, p.y); };
  EXPECT_EQ(at(layout.SomaPt), CividisPotentialColor(6));
  EXPECT_EQ(at(layout.SpinePts[1]), CividisPotentialColor(0));
  EXPECT_EQ(at(layout.SpinePts[2]), CividisPotentialColor(7));
  EXPECT_EQ(view.Image().GetPixel(layout.SpinePts[1].x, layout.SpinePts[1].y),
            view.Image().GetPixel(layout.SpinePts[2].x, layout.SpinePts[2].y));
  EXPECT_EQ(at(layout.MemPts[3]), CividisMemoryColor(MemoryBand(LTPValue(model, 3))));

  std::set<std::tuple<int, int, int>> scale;
  for (int b = 0; b <= 7; ++b) scale.insert({CividisPotentialColor(b).r, CividisPotentialColor(b).g, CividisPotentialColor(b).b});
  for (int b = 0; b <= 6; ++b) scale.insert({CividisMemoryColor(b).r, CividisMemoryColor(b).g, CividisMemoryColor(b).b});
  int changed = 0;
  for (int y = 0; y < shown.Height(); ++y)
    for (int x = 0; x < shown.Width(); ++x) {
      const TColor a = view.Image().GetPixel(x, y), b = shown.GetPixel(x, y);
      if (a == b) continue;
      ++changed;
      ASSERT_NE(a, kWhite) << x << "," << y;  // outlines stay
      ASSERT_TRUE(scale.count({b.r, b.g, b.b})) << x << "," << y;
    }
  EXPECT_GT(changed, 0);
}

}  // namespace
}  // namespace vandrel
