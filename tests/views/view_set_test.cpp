// The table of view kinds and the set that owns a simulation's view objects.
#include "views/view_set.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/neuron.h"
#include "model/stimulus.h"
#include "test_support.h"
#include "views/linear_chart.h"
#include "views/model_picture.h"
#include "views/numerical_table.h"
#include "views/phase_map.h"

namespace vandrel {
namespace {

TEST(ViewKinds, NamesAreUniqueAndFindTheirKind) {
  std::set<std::string_view> names, titles;
  std::set<ViewKind> stepped(kViewStepOrder.begin(), kViewStepOrder.end());
  for (const ViewKindInfo& info : kViewKinds) {
    names.insert(info.Name);
    titles.insert(info.Title);
    EXPECT_EQ(ViewKindNamed(info.Name), info.Kind) << info.Name;
    EXPECT_EQ(&ViewKindInfoOf(info.Kind), &info);
    EXPECT_FALSE(info.Files.empty());
    EXPECT_TRUE(stepped.contains(info.Kind)) << info.Name << " is never stepped";
  }
  EXPECT_EQ(names.size(), kViewKinds.size());
  EXPECT_EQ(titles.size(), kViewKinds.size());
  EXPECT_EQ(stepped.size(), kViewKinds.size());
  for (const char* other : {"", "Numerical", "all", "none", "numerical,linear", " model"})
    EXPECT_EQ(ViewKindNamed(other), std::nullopt) << other;
}

// A cell stepping through the default schedule, with the views of a set.
class ViewSetTest : public ::testing::Test {
 protected:
  ViewSetTest() {
    InitNeuron(cell, true);
    BuildDefaultSchedule(stim, cell);
    ApplyInitialSchedule(stim);
  }
  void Step() {
    InputSpikes(stim, cell, n);
    StepNeuron(cell);
    views.ShowStep(n);
    ++n;
  }
  void OpenAll() {
    for (const ViewKindInfo& info : kViewKinds) views.Open(info.Kind);
  }

  static constexpr std::int16_t kTopMargin = 10;
  TNeuron cell;
  Stimulus stim;
  ViewSet views{cell, kTopMargin};
  std::int32_t n = 0;
};

TEST_F(ViewSetTest, OpenCreatesOnceAndCloseDestroys) {
  for (const ViewKindInfo& info : kViewKinds) EXPECT_FALSE(views.IsOpen(info.Kind));
  EXPECT_EQ(views.Linear(), nullptr);
  views.Open(ViewKind::Linear);
  LinearChart* chart = views.Linear();
  ASSERT_NE(chart, nullptr);
  views.Open(ViewKind::Linear);
  EXPECT_EQ(views.Linear(), chart) << "a second Open keeps the object";
  EXPECT_TRUE(views.IsOpen(ViewKind::Linear));
  EXPECT_FALSE(views.IsOpen(ViewKind::Phase));
  views.Close(ViewKind::Linear);
  views.Close(ViewKind::Linear);
  EXPECT_FALSE(views.IsOpen(ViewKind::Linear));
  EXPECT_EQ(views.Linear(), nullptr);
}

// The set feeds its views exactly as each view fed by hand: every step, and
// the phase chart from the third firing on with the two newest intervals.
// The hand-fed views follow a twin cell stepped alike.
TEST_F(ViewSetTest, StepsReachEveryOpenViewAsFedByHand) {
  OpenAll();
  TNeuron twin;
  InitNeuron(twin, true);
  Stimulus twinStim;
  BuildDefaultSchedule(twinStim, twin);
  ApplyInitialSchedule(twinStim);
  NumericalTable table(twin);
  LinearChart chart(twin, kTopMargin);
  PhaseMap map;
  ModelPicture picture(twin, kTopMargin);
  for (int k = 0; k < 2000; ++k) {
    Step();
    InputSpikes(twinStim, twin, k);
    StepNeuron(twin);
    table.ShowStep(k);
    chart.ShowStep(k);
    picture.ShowStep(k);
    if (twin.Fired == 1 && twin.SpikeTimes.size() > 2) map.ShowStep(twin.LastISI, twin.PrevISI);
  }
  ASSERT_GT(twin.SpikeTimes.size(), 3u);
  EXPECT_EQ(views.Phase()->Image(), map.Image());
  EXPECT_EQ(views.Model()->Image(), picture.Image());
  ASSERT_EQ(views.Linear()->PageCount(), chart.PageCount());
  for (std::size_t p = 0; p < chart.PageCount(); ++p)
    EXPECT_EQ(views.Linear()->Page(p), chart.Page(p)) << p;
  const NumericalTable& held = *views.Numerical();
  ASSERT_EQ(held.RowCount(), table.RowCount());
  for (int r = 0; r < table.RowCount(); ++r)
    for (int c = 0; c < table.ColumnCount(); ++c) EXPECT_EQ(held.Cell(c, r), table.Cell(c, r));
}

// After New every view shows the reset cell: nothing of the run before stays,
// so that a save after New writes one simulation, not two. (The cell keeps
// the run's soma potential and firing flag until its next step: the picture
// shows none of them.)
TEST_F(ViewSetTest, RestartShowsTheResetCellInEveryView) {
  OpenAll();
  PhaseMap& phase = *views.Phase();
  phase.SetMarkColor(kRed);
  phase.SetMarkStyle(MarkShape::Square);
  phase.SetMarkFilled(true);
  for (int k = 0; k < 3000; ++k) Step();
  ASSERT_GT(views.Linear()->PageCount(), 1u);
  const PhaseMap emptyAxes;
  ASSERT_NE(phase.Image(), emptyAxes.Image()) << "the run left marks";
  const std::uint64_t revisions[] = {views.Numerical()->Revision(), phase.Revision(),
                                     views.Model()->Revision()};

  InitNeuron(cell, false);
  views.Restart();

  // The numerical values of the reset cell, as a view opened now shows them
  // after its first refill; the picture of a cell that never stepped.
  NumericalTable numerical(cell);
  numerical.ShowStep(0);
  TNeuron freshCell;
  InitNeuron(freshCell, true);
  const ModelPicture model(freshCell, kTopMargin);

  EXPECT_EQ(views.Linear()->PageCount(), 1u);
  EXPECT_EQ(phase.Image(), emptyAxes.Image());
  EXPECT_EQ(phase.MarkColor(), kRed);
  EXPECT_EQ(phase.MarkStyle(), MarkShape::Square);
  EXPECT_TRUE(phase.MarkFilled());
  const NumericalTable& table = *views.Numerical();
  ASSERT_EQ(table.RowCount(), numerical.RowCount());
  for (int row = 0; row < table.RowCount(); ++row)
    for (int col = 0; col < table.ColumnCount(); ++col)
      EXPECT_EQ(table.Cell(col, row), numerical.Cell(col, row)) << col << "," << row;
  EXPECT_EQ(views.Model()->Image(), model.Image());
  // Each window repaints.
  EXPECT_NE(table.Revision(), revisions[0]);
  EXPECT_NE(phase.Revision(), revisions[1]);
  EXPECT_NE(views.Model()->Revision(), revisions[2]);
}

TEST_F(ViewSetTest, SaveWritesTheOpenViewsLinearPagesOnlyWhenAsked) {
  const test::TempDir dir;
  views.SaveToDatabase(dir.path(), true);
  EXPECT_TRUE(test::FileNames(dir.path()).empty()) << "no view open, no file";
  OpenAll();
  for (int k = 0; k < 500; ++k) Step();
  views.SaveToDatabase(dir.path(), false);
  EXPECT_EQ(test::FileNames(dir.path()),
            (std::set<std::string>{"numerical.txt", "phase.bmp", "neuron.bmp", "soma.svg"}));
  views.SaveToDatabase(dir.path(), true);
  EXPECT_EQ(test::FileNames(dir.path()), (std::set<std::string>{"numerical.txt", "phase.bmp",
                                                                "neuron.bmp", "soma.svg", "linear_0.bmp",
                                                                "linear_1.bmp"}));
}

// The first file that fails ends the save, in the order of the View menu.
TEST_F(ViewSetTest, SaveStopsAtTheFirstFileInMenuOrder) {
  const test::TempDir dir;
  const std::string missing = dir / "missing/";
  views.Open(ViewKind::Model);
  views.Open(ViewKind::Phase);
  EXPECT_NE(test::ErrorMessage([&] { views.SaveToDatabase(missing, true); }).find("phase.bmp"),
            std::string::npos);
  views.Open(ViewKind::Numerical);
  EXPECT_NE(test::ErrorMessage([&] { views.SaveToDatabase(missing, true); }).find("numerical.txt"),
            std::string::npos);
}

}  // namespace
}  // namespace vandrel
