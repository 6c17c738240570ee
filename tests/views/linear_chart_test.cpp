/*
 * Checks how a neuron's state becomes pixels on 450 by 350 chart pages, and how those pages open,
 * turn, report their steps and reach the disk. The drawing tests put a single step on a framed
 * page, while the paging and file tests feed numbered steps to a LinearChart that reads the
 * fixture's model afresh at each one, so a test sets the model first and then shows the step.
 * Nearly every number here rests on one rule: step n goes to column n % 451, and column 450, just
 * outside the page, is the step that opens the next page.
 */
#include "views/linear_chart.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "model/stimulus.h"
#include "platform/bmp.h"
#include "platform/error.h"
#include "test_support.h"
#include "views/chart_drawing.h"

namespace vandrel {
namespace {

constexpr std::int32_t kT = 10;

class ChartTest : public ::testing::Test {
 protected:
  ChartTest() {
    InitNeuron(model, true);
    // Set after InitNeuron so that this value stands. It falls on row 310, the resting line, where
    // a step's point lands unless a test picks another potential.
    model.SomaPot = -80;
  }
  // The expected look of a page without steps, drawn without LinearChart. Tests compare it with
  // pages framed at other potentials, so the frame must not depend on SomaPot.
  Picture FramedPage() const {
    Picture p(450, 350);
    DrawChartFrame(model, kT, p);
    return p;
  }
  // Draws one step on a framed page and returns the page.
  Picture Step(std::int32_t n) {
    Picture p = FramedPage();
    Canvas c(p);
    DrawChartStep(model, kT, n, c, 450);
    return p;
  }
  // Tests change this between steps and expect the next ShowStep to see it. Charts are locals of
  // the test body, so they are gone before the model is.
  TNeuron model;
};

// Input lines run from row 25 (i = 1) to row 205 (i = 13), 15 apart. The black rows beside a line,
// such as 24 and 26, prove that it is one pixel thick.
TEST_F(ChartTest, FrameRowsAndColours) {
  const Picture p = FramedPage();
  struct Row {
    int y;
    TColor c;
  };
  std::vector<Row> rows;
  for (int i = 1; i <= 13; ++i) rows.push_back({10 + 15 * i, kRed});
  for (int y : {220, 235, 250}) rows.push_back({y, kLime});
  rows.push_back({265, kBlack});  // the row above the threshold has no line
  rows.push_back({280, kRed});
  rows.push_back({310, kBlue});
  for (int y : {0, 24, 26, 279, 281, 309, 311, 349}) rows.push_back({y, kBlack});
  for (const Row& r : rows)
    for (int x : {0, 1, 225, 449}) EXPECT_EQ(p.GetPixel(x, r.y), r.c) << "y " << r.y << " x " << x;
}

// Inputs, firing and a raised potential are all set, so anything drawn by mistake would show. Both
// 450 and 901 (451 + 450) give column 450; step 449 is the last with a visible column.
TEST_F(ChartTest, ColumnOfPageWidthFallsOutside) {
  model.InEx[1] = 1;
  model.InInh[1] = 1;
  model.Fired = 1;
  model.SomaPot = -50;
  EXPECT_EQ(Step(450), FramedPage());
  EXPECT_EQ(Step(901), FramedPage());
  EXPECT_NE(Step(449), FramedPage());
}

struct PotentialCase {
  float somaPot;
  int y;
};

class PotentialPointTest : public ChartTest, public ::testing::WithParamInterface<PotentialCase> {};

TEST_P(PotentialPointTest, PointRow) {
  model.SomaPot = GetParam().somaPot;
  const Picture p = Step(7);
  EXPECT_EQ(p.GetPixel(7, GetParam().y), kYellow);
  // Counting the whole column proves that the point is a single pixel, which the check of its own
  // row cannot.
  int yellow = 0;
  for (int y = 0; y < 350; ++y) yellow += p.GetPixel(7, y) == kYellow;
  EXPECT_EQ(yellow, 1);
}

// Y0 = 280, resting line 310; halves go to the even integer.
INSTANTIATE_TEST_SUITE_P(Potentials, PotentialPointTest,
                         ::testing::Values(PotentialCase{-80 + 12.5f, 280 + 18},
                                           PotentialCase{-80 + 13.5f, 280 + 16},
                                           PotentialCase{-80, 310}, PotentialCase{-50, 280},
                                           PotentialCase{-35, 280}, PotentialCase{-90, 320},
                                           PotentialCase{-64.6f, 295}));

TEST_F(ChartTest, SpikeMarksArePulsHPixelsUpFromTheirLine) {
  model.InEx[3] = 1;   // line at 55
  model.InInh[2] = 1;  // line at 235
  const Picture p = Step(40);
  for (auto [line, ok] : {std::pair{55, true}, {235, true}, {40, false}, {250, false}}) {
    for (int y = line - 7; y <= line; ++y) EXPECT_EQ(p.GetPixel(40, y) == kWhite, ok) << y;
    EXPECT_NE(p.GetPixel(40, line - 8), kWhite);
  }
  EXPECT_NE(p.GetPixel(41, 55), kWhite);
}

TEST_F(ChartTest, FiringMarkAndDottedLine) {
  model.Fired = 1;
  model.SomaPot = -50;
  const Picture p = Step(100);
  // The firing mark covers 265..280; the potential point is drawn over its
  // lowest pixel.
  for (int y = 265; y < 280; ++y) EXPECT_EQ(p.GetPixel(100, y), kWhite) << y;
  EXPECT_EQ(p.GetPixel(100, 280), kYellow);
  EXPECT_EQ(p.GetPixel(100, 264), kBlack);
  // Pairs of dots at 280/281, 284/285, ... 308/309 in the next column.
  int pairs = 0;
  // The scan starts above the threshold row and runs to the page's foot, so stray dots beyond 280
  // to 309 fail too.
  for (int y = 270; y < 350; ++y) {
    const bool dot = y >= 280 && y < 310 && (y - 280) % 4 < 2;
    EXPECT_EQ(p.GetPixel(101, y) == kYellow, dot) << y;
    pairs += dot && (y - 280) % 4 == 0;
  }
  EXPECT_EQ(pairs, 8);
}

TEST_F(ChartTest, PagingFollowsSteps) {
  LinearChart chart(model, kT);
  EXPECT_EQ(chart.ShownPage(), FramedPage());
  model.SomaPot = -70;  // a point at y = 300 in every column
  for (int n = 0; n < 450; ++n) chart.ShowStep(n);
  EXPECT_EQ(chart.PageCount(), 1u);
  EXPECT_EQ(chart.ShownPage().GetPixel(0, 300), kYellow);
  EXPECT_EQ(chart.ShownPage().GetPixel(449, 300), kYellow);

  // 450 % 451 is 450, so nothing is drawn and the new page still equals a bare frame. Step 451 is
  // the first to leave a mark on it, in column 0.
  chart.ShowStep(450);  // opens the second page and shows nowhere
  EXPECT_EQ(chart.PageCount(), 2u);
  EXPECT_EQ(chart.PageIndex(), 1u);
  EXPECT_EQ(chart.ShownPage(), FramedPage());

  chart.ShowStep(451);
  EXPECT_EQ(chart.ShownPage().GetPixel(0, 300), kYellow);
  EXPECT_EQ(chart.ShownPage().GetPixel(1, 300), kBlack);
  for (int n = 452; n <= 901; ++n) chart.ShowStep(n);
  EXPECT_EQ(chart.PageCount(), 3u);
  EXPECT_EQ(chart.ShownPage(), FramedPage());
}

TEST_F(ChartTest, PreviousAndNextStates) {
  LinearChart chart(model, kT);
  EXPECT_FALSE(chart.CanGoPrevious());
  EXPECT_FALSE(chart.CanGoNext());
  // Steps 450 and 901 each open a page, which leaves three, with the last one shown.
  for (int n = 0; n <= 901; ++n) chart.ShowStep(n);
  struct State {
    std::size_t index;
    bool previous, next;
  };
  EXPECT_TRUE(chart.CanGoPrevious());
  EXPECT_FALSE(chart.CanGoNext());
  chart.ShowNext();  // no page after the last
  EXPECT_EQ(chart.PageIndex(), 2u);
  // The repeated last state is deliberate: going back from page 0 changes nothing.
  for (const State s : {State{1, true, true}, State{0, false, true}, State{0, false, true}}) {
    chart.ShowPrevious();
    EXPECT_EQ(chart.PageIndex(), s.index);
    EXPECT_EQ(chart.CanGoPrevious(), s.previous);
    EXPECT_EQ(chart.CanGoNext(), s.next);
  }
  chart.ShowNext();
  chart.ShowNext();
  EXPECT_EQ(chart.PageIndex(), 2u);
  EXPECT_FALSE(chart.CanGoNext());
}

// Following the run moves the view only when a page opens. Step 460 opens none, so it is drawn on
// page 1 while page 0 stays shown.
TEST_F(ChartTest, OldPageStaysShownWhileStepsGoToTheLast) {
  LinearChart chart(model, kT);
  for (int n = 0; n < 460; ++n) chart.ShowStep(n);
  chart.ShowPrevious();
  const Picture first = chart.ShownPage();
  const std::uint64_t revision = chart.Revision();
  model.SomaPot = -60;
  chart.ShowStep(460);
  EXPECT_EQ(chart.ShownPage(), first);
  EXPECT_EQ(chart.PageIndex(), 0u);
  chart.ShowNext();
  EXPECT_NE(chart.Revision(), revision);
  // Column 9, and row 290 for -60 mV: the step was recorded although its page was hidden.
  EXPECT_EQ(chart.ShownPage().GetPixel(460 % 451, 290), kYellow);
  const std::uint64_t before = chart.Revision();
  // A step drawn on the shown page must change the revision, even though no page was turned.
  chart.ShowStep(461);
  EXPECT_NE(chart.Revision(), before);
}

TEST_F(ChartTest, JumpsToAnyPageAndPastTheLastToTheLast) {
  LinearChart chart(model, kT);
  model.SomaPot = -70;
  // The last step, 1803, is 3 * 451 + 450, so it opens page 4 and leaves no mark there.
  for (int n = 0; n < 451 * 4; ++n) chart.ShowStep(n);  // pages 0..4, the last empty
  ASSERT_EQ(chart.PageCount(), 5u);
  for (const std::size_t page : {2u, 0u, 3u, 4u}) {
    chart.ShowPage(page);
    EXPECT_EQ(chart.PageIndex(), page);
    EXPECT_EQ(chart.ShownPage(), chart.Page(page)) << page;
  }
  chart.ShowPage(1);
  const std::uint64_t revision = chart.Revision();
  chart.ShowPage(1);
  EXPECT_EQ(chart.Revision(), revision);  // already shown
  chart.ShowPage(99);
  EXPECT_EQ(chart.PageIndex(), 4u);
}

// Off, new pages are added behind the shown one; on again, the next new
// page is shown as it opens.
TEST_F(ChartTest, NotFollowingTheRunKeepsTheShownPage) {
  LinearChart chart(model, kT);
  EXPECT_TRUE(chart.FollowsRun());
  chart.SetFollowsRun(false);
  model.SomaPot = -70;
  for (int n = 0; n < 451; ++n) chart.ShowStep(n);  // 450 opens page 1
  EXPECT_EQ(chart.PageCount(), 2u);
  EXPECT_EQ(chart.PageIndex(), 0u);
  EXPECT_EQ(chart.ShownPage(), chart.Page(0));
  EXPECT_EQ(chart.ShownPage().GetPixel(449, 300), kYellow);
  for (int n = 451; n < 902; ++n) chart.ShowStep(n);  // 901 opens page 2
  EXPECT_EQ(chart.PageIndex(), 0u);
  EXPECT_EQ(chart.Page(1).GetPixel(0, 300), kYellow);  // step 451
  EXPECT_EQ(chart.ShownPage(), chart.Page(0));
  chart.ShowPage(1);
  // Page 1 stays the starting point although page 2 is the last, so only the opening of page 3 can
  // bring the view to the end.
  chart.SetFollowsRun(true);
  for (int n = 902; n < 1353; ++n) chart.ShowStep(n);  // 1352 opens page 3
  EXPECT_EQ(chart.PageCount(), 4u);
  EXPECT_EQ(chart.PageIndex(), 3u);
}

TEST_F(ChartTest, PagesKnowTheirSteps) {
  LinearChart chart(model, kT);
  EXPECT_FALSE(chart.PageSteps(0));
  // Opened at step 1000: page 0 holds 1000..1351, 1352 opens page 1.
  for (int n = 1000; n <= 1352; ++n) chart.ShowStep(n);
  ASSERT_EQ(chart.PageCount(), 2u);
  ASSERT_TRUE(chart.PageSteps(0));
  EXPECT_EQ(chart.PageSteps(0)->First, 1000);
  EXPECT_EQ(chart.PageSteps(0)->Last, 1351);
  // Step 1352 opened this page but has no column on it, so it counts for neither page, and the
  // range stays empty until 1353 is drawn.
  EXPECT_FALSE(chart.PageSteps(1));
  chart.ShowStep(1353);
  EXPECT_EQ(chart.PageSteps(1)->First, 1353);
  EXPECT_EQ(chart.PageSteps(1)->Last, 1353);
  chart.ResetChart();
  EXPECT_EQ(chart.PageCount(), 1u);
  EXPECT_FALSE(chart.PageSteps(0));
}

// 1000 % 451 is 98. The column comes from the step number, not from how many steps the chart has
// seen, and the columns before it keep the bare resting line.
TEST_F(ChartTest, OpenedLateRecordsIntoTheColumnOfTheStep) {
  LinearChart chart(model, kT);
  chart.ShowStep(1000);
  EXPECT_EQ(chart.PageCount(), 1u);
  EXPECT_EQ(chart.ShownPage().GetPixel(98, 310), kYellow);
  for (int x = 0; x < 98; ++x) ASSERT_EQ(chart.ShownPage().GetPixel(x, 310), kBlue);
}

TEST_F(ChartTest, ResetChartStartsOneEmptyFramedPage) {
  LinearChart chart(model, kT);
  for (int n = 0; n < 1000; ++n) chart.ShowStep(n);
  // Leaves page 1 of 3 shown, so the reset has to bring back the index as well as drop the pages.
  chart.ShowPrevious();
  const std::uint64_t revision = chart.Revision();
  chart.ResetChart();
  EXPECT_NE(chart.Revision(), revision);
  EXPECT_EQ(chart.PageCount(), 1u);
  EXPECT_EQ(chart.PageIndex(), 0u);
  EXPECT_EQ(chart.ShownPage(), FramedPage());
}

class ChartFilesTest : public ChartTest {
 protected:
  // A directory of its own: the test programs run side by side.
  std::string Dir() const { return temp.path(); }
  // Lives as long as the fixture, and its destructor removes the saved files with the directory.
  vandrel::test::TempDir temp;
};

TEST_F(ChartFilesTest, ThreePagesGiveThreeFilesAndExportUsesTheChosenName) {
  LinearChart chart(model, kT);
  // Step 902 is the first with a column on page 2, so the exported page compared below holds a
  // point and is not a bare frame.
  for (int n = 0; n <= 902; ++n) chart.ShowStep(n);
  chart.SaveToDatabase(Dir());
  for (int i = 0; i < 3; ++i) {
    const Picture p = LoadBmp(Dir() + "linear_" + std::to_string(i) + ".bmp");
    EXPECT_EQ(p.Width(), 450);
    EXPECT_EQ(p.Height(), 350);
  }
  EXPECT_FALSE(std::filesystem::exists(Dir() + "linear_3.bmp"));
  // Here the argument is a path prefix, to which "_2.bmp" and the like are added; SaveToDatabase
  // takes a directory ending in '/' and names the files itself.
  chart.ExportDiagrams(Dir() + "run");
  EXPECT_EQ(LoadBmp(Dir() + "run_2.bmp"), chart.Page(2));
}

// Saving does not create the directory; the failure reaches the caller as an Error.
TEST_F(ChartFilesTest, SaveIntoAMissingDirectoryIsAnError) {
  LinearChart chart(model, kT);
  EXPECT_THROW(chart.SaveToDatabase(Dir() + "missing/"), Error);
}

}  // namespace
}  // namespace vandrel
