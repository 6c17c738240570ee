/*
 * Feeds a soma potential plot with hand-made steps and checks its paging, the texts and lines of
 * its picture, its scale and its saved file. Steps are recorded through Step and kept for the
 * current page only. Picture builds the drawing from those steps and from the model's parameters
 * as they are at that moment, so the model must outlive the plot.
 */
#include "views/soma_potential_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "model/neuron.h"
#include "platform/svg_file.h"
#include "test_support.h"

namespace vandrel {
namespace {

class SomaPotentialPlotTest : public ::testing::Test {
 protected:
  SomaPotentialPlotTest() { InitNeuron(model, true); }
  // Records step n with the given potential and firing.
  void Record(std::int32_t n, float mv, bool fired = false) {
    // Setting the two fields directly, without StepNeuron, gives each test full control over what
    // the plot records.
    model.SomaPot = mv;
    model.Fired = fired ? 1 : 0;
    plot.Step(model, n);
  }
  // The text of the picture that begins with `start`, and its y.
  const VectorText* TextStarting(const VectorPicture& p, const std::string& start) {
    // The result points into the picture passed in, so that picture has to stay alive while it is
    // used; null means that no text begins this way.
    const auto it = std::find_if(p.Texts.begin(), p.Texts.end(),
                                 [&](const VectorText& t) { return t.Text.rfind(start, 0) == 0; });
    return it == p.Texts.end() ? nullptr : &*it;
  }
  TNeuron model;
  // Members are built in the order of declaration, so model has to stand before plot, which is
  // constructed from it.
  SomaPotentialPlot plot{model};
};

TEST_F(SomaPotentialPlotTest, PagesItsStepsAndStartsAgainAtNew) {
  EXPECT_FALSE(plot.Steps());
  Record(150, -70);  // opened in the middle of the first page
  Record(151, -60, true);
  EXPECT_EQ(plot.PageStart(), 0);
  EXPECT_EQ(plot.Steps()->First, 150);
  EXPECT_EQ(plot.Steps()->Last, 151);
  // Step 149 is on the page but was never recorded, so it has no value.
  EXPECT_FALSE(plot.PotentialAt(149));
  EXPECT_EQ(*plot.PotentialAt(151), -60.0f);
  EXPECT_EQ(plot.Firings(), std::vector<std::int32_t>{151});
  // A page holds 400 steps and starts at a multiple of 400. Step 399 is the last of the first
  // page; step 400 drops the earlier steps and the firing at 151.
  for (std::int32_t n = 152; n <= 400; ++n) Record(n, -80);
  EXPECT_EQ(plot.PageStart(), 400) << "step 400 opens the second page";
  EXPECT_EQ(plot.Steps()->First, 400);
  EXPECT_TRUE(plot.Firings().empty());
  plot.Restart();
  EXPECT_FALSE(plot.Steps());
  Record(0, -80);
  EXPECT_EQ(plot.PageStart(), 0);
}

TEST_F(SomaPotentialPlotTest, TheLevelsStandAtTheParametersOfNowWithTheirValues) {
  Record(0, -80);
  VectorPicture p = plot.Picture();
  ASSERT_TRUE(TextStarting(p, "threshold -50 mV"));
  ASSERT_TRUE(TextStarting(p, "rest -80 mV"));
  ASSERT_TRUE(TextStarting(p, "floor -90 mV"));
  model.Treshold = -60;  // changed after the step: the plot follows at once
  p = plot.Picture();
  ASSERT_TRUE(TextStarting(p, "threshold -60 mV"));
  EXPECT_FALSE(TextStarting(p, "threshold -50"));
  // 4 pixels per mV: the threshold line 20 mV, 80 pixels above the rest line.
  const auto dashedAt = [&](TColor c) {
    for (const VectorLine& l : p.Lines)
      if (l.Color == c && l.Style == LineStyle::Dashed && l.Y1 == l.Y2) return l.Y1;
    return -1.0;
  };
  // Y grows downwards, so the blue rest line has the larger value: (-60 + 80) * 4 = 80. If both
  // lines were absent, the difference would be 0 and the check would fail.
  EXPECT_EQ(dashedAt(kBlue) - dashedAt(kRed), 80.0);
}

TEST_F(SomaPotentialPlotTest, AxesCarryNumbersInMvAndMs) {
  // These steps fill exactly one page. At half a millisecond a step, 400 to 800 becomes 200 to 400
  // ms on the axis.
  for (std::int32_t n = 400; n < 800; ++n) Record(n, -80);
  const VectorPicture p = plot.Picture();
  // -100..-40 mV in steps of 10, and 200..400 ms in steps of 20.
  for (const char* mv : {"-100", "-90", "-80", "-50", "-40"}) EXPECT_TRUE(TextStarting(p, mv)) << mv;
  for (const char* ms : {"200", "220", "400"}) EXPECT_TRUE(TextStarting(p, ms)) << ms;
  EXPECT_TRUE(TextStarting(p, "time (ms)"));
  EXPECT_TRUE(TextStarting(p, "mV"));
  EXPECT_TRUE(TextStarting(p, "soma potential"));
  EXPECT_TRUE(TextStarting(p, "steps 400-799"));
  ASSERT_EQ(p.Polylines.size(), 1u);
  EXPECT_EQ(p.Polylines[0].X.size(), 400u);
}

TEST(SomaPotentialScale, RoomAroundFloorAndThresholdForAnyParameters) {
  struct Case {
    std::int32_t kep, rep, treshold;
    SomaPotentialPlot::PotentialScale scale;
  };
  // In these cases each end of the scale lies one tick beyond the floor or the threshold: with a
  // tick of 20, -120 gives -140 and -20 gives 0. The pixels per mV shrink as the range grows,
  // which keeps the heights at 240, 200, 300 and 280 pixels.
  const Case cases[] = {
      {-90, -80, -50, {-100, -40, 4, 10}},
      {-90, -80, -60, {-100, -50, 4, 10}},
      {-150, -140, 50, {-200, 100, 1, 50}},
      {-120, -80, -20, {-140, 0, 2, 20}},
  };
  for (const Case& c : cases) {
    TNeuron n;
    n.KEP = c.kep;
    n.ReP = c.rep;
    n.Treshold = c.treshold;
    const auto s = SomaPotentialPlot::ScaleFor(n);
    EXPECT_EQ(s.LowMv, c.scale.LowMv) << c.treshold;
    EXPECT_EQ(s.HighMv, c.scale.HighMv) << c.treshold;
    EXPECT_EQ(s.PixelsPerMv, c.scale.PixelsPerMv) << c.treshold;
    EXPECT_EQ(s.TickMv, c.scale.TickMv) << c.treshold;
  }
}

TEST_F(SomaPotentialPlotTest, ASaveWritesThePictureAsSvg) {
  Record(0, -80);
  test::TempDir dir;
  plot.Save(dir.path());
  // Comparing with a picture built after the save also shows that saving does not change the
  // plot's content.
  EXPECT_EQ(test::ReadFile(dir / "soma.svg"), SvgDocument(plot.Picture()));
}

}  // namespace
}  // namespace vandrel
