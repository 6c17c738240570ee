// The numbers the view windows write around their pictures.
#include <gtest/gtest.h>

#include "model/neuron.h"
#include "views/chart_labels.h"
#include "views/linear_chart.h"
#include "views/model_legend.h"
#include "views/phase_axes.h"
#include "views/phase_map.h"
#include "views/simulated_time.h"

namespace vandrel {
namespace {

// Checks the conversions behind the labels: step counts to milliseconds, chart rows and phase
// pixels to positions and values, palette indices to legend entries. Two steps make one
// millisecond throughout. Expected values are written out as literals, so a change to the chart
// geometry or the palette order has to be matched here. LinearChart and PhaseMap are also driven
// through ShowStep, which ties the texts and readouts to pages and marks that were really
// produced.
TEST(SimulatedTimeTest, HalfMillisecondSteps) {
  // The extremes guard the arithmetic: INT32_MAX is odd and must keep its .5, and INT64_MIN has no
  // positive counterpart in 64 bits, so negating it before halving would overflow.
  struct Case {
    std::int64_t steps;
    char separator;
    const char* text;
  } const cases[] = {
      {0, '.', "0.0 ms"},
      {1, '.', "0.5 ms"},
      {2000, '.', "1000.0 ms"},
      {67624, ',', "33812,0 ms"},
      {-3, '.', "-1.5 ms"},
      {INT32_MAX, '.', "1073741823.5 ms"},
      {INT64_MIN, '.', "-4611686018427387904.0 ms"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatStepsAsMs(c.steps, c.separator), c.text) << c.steps;
  EXPECT_EQ(StepsToMs(451), 225.5);
}

class ChartLabelsTest : public ::testing::Test {
 protected:
  ChartLabelsTest() { InitNeuron(model, true); }
  TNeuron model;
};

// With the defaults the labels sit on the rows the frame draws: inputs at
// 25, 40, ..., 205 and 220, 235, 250, the band at 280 and 310.
TEST_F(ChartLabelsTest, RowLabelsNameTheLinesOfTheFrame) {
  const std::vector<ChartRowLabel> labels = ChartRowLabels(model, 10);
  // An ASSERT, because the indexing below would run past the end of a shorter vector.
  ASSERT_EQ(labels.size(), 13u + 3u + 2u);
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(labels[i].Kind, ChartRowKind::Excitatory);
    EXPECT_EQ(labels[i].Y, 25 + 15 * i);
    EXPECT_EQ(labels[i].Text, std::to_string(i + 1));
  }
  // Numbering restarts at 1 for the inhibitory rows while the 15-pixel spacing carries on: 205 +
  // 15 = 220.
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(labels[13 + j].Kind, ChartRowKind::Inhibitory);
    EXPECT_EQ(labels[13 + j].Y, 220 + 15 * j);
    EXPECT_EQ(labels[13 + j].Text, std::to_string(j + 1));
  }
  // The band has one pixel per millivolt, higher potentials nearer the top: 30 mV lie between 280
  // and 310.
  EXPECT_EQ(labels[16].Y, 280);
  EXPECT_EQ(labels[16].Text, "-50 mV");
  EXPECT_EQ(labels[17].Y, 310);
  EXPECT_EQ(labels[17].Text, "-80 mV");
  EXPECT_EQ(labels[17].Kind, ChartRowKind::Potential);
}

TEST_F(ChartLabelsTest, PageTextsOfARunFromTheStart) {
  LinearChart chart(model, 10);
  EXPECT_EQ(PageStepsText(chart.PageSteps(0), '.'), "no steps yet");
  EXPECT_EQ(PageNumberText(0, 1), "page 1 of 1");
  // 1453 steps, numbered 0 to 1452, fill three pages of 451 and leave 100 on the fourth, which
  // starts at 3 * 451 = 1353.
  for (int n = 0; n < 451 * 3 + 100; ++n) chart.ShowStep(n);
  ASSERT_EQ(chart.PageCount(), 4u);
  EXPECT_EQ(PageStepsText(chart.PageSteps(0), '.'), "steps 0\u2013449, 0.0\u2013225.0 ms");
  EXPECT_EQ(PageStepsText(chart.PageSteps(2), '.'), "steps 902\u20131351, 451.0\u2013676.0 ms");
  EXPECT_EQ(PageStepsText(chart.PageSteps(3), ','), "steps 1353\u20131452, 676,5\u2013726,5 ms");
  EXPECT_EQ(PageNumberText(chart.PageIndex(), chart.PageCount()), "page 4 of 4");
}

TEST(PhaseAxesTest, TicksEveryHundredStepsOnTheDrawnTicks) {
  const std::vector<PhaseTick> x = PhaseLastIntervalTicks(), y = PhasePreviousIntervalTicks();
  ASSERT_EQ(x.size(), 7u);
  ASSERT_EQ(y.size(), 7u);
  // The vertical axis runs upwards: pixel 0 stands for 600 steps and pixel 600 for 0, while the
  // horizontal one starts at pixel 100.
  for (int k = 0; k <= 6; ++k) {
    EXPECT_EQ(x[k].Pixel, 100 + 100 * k);
    EXPECT_EQ(x[k].Steps, 100 * k);
    EXPECT_EQ(y[k].Pixel, 100 * k);
    EXPECT_EQ(y[k].Steps, 600 - 100 * k);
  }
  EXPECT_EQ(FormatStepsAsMs(x[6].Steps, '.'), "300.0 ms");
}

// The pixel where ShowStep centres a mark reads back as its intervals.
TEST(PhaseAxesTest, IntervalsUnderAPixelAreThoseOfAMarkThere) {
  // Last is x - 100 and Previous is 600 - y, both capped at 599, where the edge flag means "this
  // or more": y = 0 would give 600 but reads 599. Empty optionals mark pixels outside the axes.
  struct Case {
    std::int32_t x, y;
    std::optional<std::int32_t> last, previous;
    bool lastEdge, previousEdge;
  } const cases[] = {
      {115, 580, 15, 20, false, false}, {100, 600, 0, 0, false, false},
      {699, 1, 599, 599, true, true},   {699, 0, 599, 599, true, true},
      {698, 2, 598, 598, false, false}, {99, 300, {}, {}, false, false},
      {300, 601, {}, {}, false, false}, {700, 300, {}, {}, false, false},
      {300, -1, {}, {}, false, false},
  };
  for (const Case& c : cases) {
    const std::optional<PhaseIntervals> got = PhaseIntervalsAt(c.x, c.y);
    ASSERT_EQ(got.has_value(), c.last.has_value()) << c.x << "," << c.y;
    // Outside the axes there is nothing to compare, and dereferencing the empty optional would be
    // undefined.
    if (!got) continue;
    EXPECT_EQ(got->Last, *c.last);
    EXPECT_EQ(got->Previous, *c.previous);
    EXPECT_EQ(got->LastAtLeast, c.lastEdge);
    EXPECT_EQ(got->PreviousAtLeast, c.previousEdge);
  }
  PhaseMap map;
  map.ShowStep(15, 20);
  EXPECT_NE(map.Image().GetPixel(115 - 5, 580), kWhite);  // the mark's outline
}

TEST(ModelLegendTest, KeysUseThePicturesColoursInBandOrder) {
  ModelLayout layout;
  const std::vector<LegendEntry> potential = PotentialLegend(layout);
  ASSERT_EQ(potential.size(), 8u);
  // Colour 8 stands at both ends of the scale, so only the texts tell those two entries apart.
  const int potentialColours[] = {8, 6, 5, 4, 3, 2, 1, 8};
  for (int k = 0; k < 8; ++k)
    EXPECT_EQ(potential[k].Color, layout.Colors[potentialColours[k]]) << potential[k].Text;
  EXPECT_EQ(potential.front().Text, "-50 mV and above");
  EXPECT_EQ(potential.back().Text, "-90 mV and below");

  const std::vector<LegendEntry> memory = MemoryLegend(layout);
  ASSERT_EQ(memory.size(), 7u);
  const int memoryColours[] = {8, 13, 12, 11, 10, 9};
  // Stops before the seventh entry, whose black is not looked up in the palette.
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(memory[k].Color, layout.Colors[memoryColours[k]]) << memory[k].Text;
  EXPECT_EQ(memory.back().Color, kBlack);
  EXPECT_EQ(memory.back().Text, "below 1.0");
  // An edited colour shows in the key.
  layout.Colors[9] = TColor{1, 2, 3};
  // The legend is built again here, since `memory` was made before the edit; entry 5 takes its
  // colour from index 9.
  EXPECT_EQ(MemoryLegend(layout)[5].Color, (TColor{1, 2, 3}));
}

}  // namespace
}  // namespace vandrel
