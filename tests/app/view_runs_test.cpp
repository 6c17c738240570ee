// Views fed by a whole simulation run, step by step, as the program feeds
// them: what they hold and what they save.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/run_control.h"
#include "app/simulation.h"
#include "model/stimulus.h"
#include "platform/bmp.h"
#include "platform/canvas.h"
#include "test_support.h"
#include "views/chart_drawing.h"
#include "views/linear_chart.h"
#include "views/model_drawing.h"
#include "views/model_picture.h"
#include "views/numerical_table.h"
#include "views/phase_map.h"

namespace vandrel {
namespace {

// The chart of a real run, against pages drawn here without any packing.
TEST(ViewsOfARunTest, LinearChartPagesAreExactInMemoryAndOnDisk) {
  const test::TempDir dir;
  Simulation sim;
  ApplyInitialSchedule(sim.Stim);
  LinearChart& chart = *sim.OpenView(ViewKind::Linear).Linear();
  std::vector<Picture> reference(1, Picture(450, 350));
  DrawChartFrame(sim.TheNeuron, sim.TopMargin, reference[0]);
  for (int n = 0; n < 2000; ++n) {
    sim.SimulateStep(n);
    if (n % 451 == 450) {
      reference.emplace_back(450, 350);
      DrawChartFrame(sim.TheNeuron, sim.TopMargin, reference.back());
    }
    Canvas c(reference.back());
    DrawChartStep(sim.TheNeuron, sim.TopMargin, n, c, 450);
  }
  ASSERT_EQ(chart.PageCount(), reference.size());
  ASSERT_EQ(chart.PageCount(), 5u);
  for (std::size_t i = 0; i < reference.size(); ++i) EXPECT_EQ(chart.Page(i), reference[i]) << i;
  while (chart.CanGoPrevious()) {
    chart.ShowPrevious();
    EXPECT_EQ(chart.ShownPage(), reference[chart.PageIndex()]);
  }
  chart.ShowNext();
  EXPECT_EQ(chart.ShownPage(), reference[1]);
  chart.SaveToDatabase(dir.path());
  for (std::size_t i = 0; i < reference.size(); ++i)
    EXPECT_EQ(LoadBmp(dir / ("linear_" + std::to_string(i) + ".bmp")), reference[i]) << i;
  EXPECT_FALSE(std::filesystem::exists(dir / "linear_5.bmp"));
  EXPECT_LT(chart.PageBytes(), 4 * 450 * 350 * 3u);
}

// A chart whose packed pages all go to the temporary file (a budget of none)
// against the view's own, over a run of 40 pages: the same pages, shown and
// saved byte for byte, in little memory.
TEST(ViewsOfARunTest, PagesInTheTemporaryFileSaveTheSameBitmaps) {
  const test::TempDir dir;
  const test::ScopedEnvironment tmp("TMPDIR", dir.path().c_str());
  Simulation sim;
  ApplyInitialSchedule(sim.Stim);
  LinearChart& kept = *sim.OpenView(ViewKind::Linear).Linear();
  LinearChart spilled(sim.TheNeuron, sim.TopMargin, 0);
  for (std::int32_t n = 0; n < 40 * 451 + 100; ++n) {
    sim.SimulateStep(n);
    spilled.ShowStep(n);
  }
  ASSERT_EQ(spilled.PageCount(), 41u);
  EXPECT_GT(spilled.SpilledPageBytes(), 40 * 4000u);
  EXPECT_EQ(kept.SpilledPageBytes(), 0u);
  EXPECT_LT(spilled.PageBytes(), 3 * 472500u);
  for (std::size_t p : {0u, 17u, 39u, 3u, 40u}) {
    spilled.ShowPage(p);
    kept.ShowPage(p);
    EXPECT_EQ(spilled.ShownPage(), kept.ShownPage()) << p;
    EXPECT_EQ(spilled.PageSteps(p), kept.PageSteps(p)) << p;
  }
  std::filesystem::create_directory(dir / "kept");
  std::filesystem::create_directory(dir / "spilled");
  kept.SaveToDatabase(dir / "kept/");
  spilled.SaveToDatabase(dir / "spilled/");
  const std::set<std::string> names = test::FileNames(dir / "kept");
  EXPECT_EQ(names.size(), 41u);
  EXPECT_EQ(test::FileNames(dir / "spilled"), names);
  for (const std::string& name : names)
    EXPECT_EQ(test::ReadFile(dir / "spilled/" + name), test::ReadFile(dir / "kept/" + name)) << name;
}

// The neuron model picture of a real run, and its file.
TEST(ViewsOfARunTest, ModelPictureRunAndSave) {
  auto At = [](const ModelPicture& v, TPoint pt) { return v.Image().GetPixel(pt.x, pt.y); };
  Simulation sim;
  ApplyInitialSchedule(sim.Stim);
  ModelPicture& view = *sim.OpenView(ViewKind::Model).Model();
  std::uint64_t revision = view.Revision();
  Picture before = view.Image();
  int changes = 0;
  for (int n = 0; n < 1200; ++n) {
    sim.SimulateStep(n);
    // The revision moves whenever the pixels do (a window repaints then).
    if (!(view.Image() == before)) {
      ASSERT_NE(view.Revision(), revision) << n;
      ++changes;
    }
    revision = view.Revision();
    before = view.Image();
  }
  EXPECT_GT(changes, 100);
  // Trained inputs 7..9 show a larger LTP value than the untrained input 1.
  EXPECT_NE(At(view, view.Layout().MemPts[8]), At(view, view.Layout().MemPts[1]));
  const test::TempDir dir;
  view.SaveToDatabase(dir.path());
  EXPECT_EQ(LoadBmp(dir / "neuron.bmp"), view.Image());
}

// Every view of a simulation that ran and was reset by New, against the views
// of one that never ran: at once and after the same run again. New leaves
// the soma potential and the firing flag of the run before in the cell until
// the next step, so a picture filled from the cell at New would show that
// run's soma colour and start a flash of its last firing.
TEST(ViewsOfARunTest, AfterNewEveryViewIsTheViewOfAFreshSimulation) {
  auto openAll = [](Simulation& sim) {
    for (const ViewKindInfo& info : kViewKinds) sim.OpenView(info.Kind);
  };
  Simulation used;
  RunControl usedRun(used);
  openAll(used);
  usedRun.Start(1300);
  // Stopped at a firing: the flag stays up through New.
  while (used.TheNeuron.Fired != 1) usedRun.Step();
  ASSERT_GT(used.TheNeuron.SpikeTimes.size(), 3u);
  const ModelLayout& layout = used.Views().Model()->Layout();
  ASSERT_NE(PotentialColor(layout, used.TheNeuron.SomaPot),
            PotentialColor(layout, static_cast<float>(used.TheNeuron.ReP)));
  usedRun.New();

  Simulation fresh;
  RunControl freshRun(fresh);
  openAll(fresh);
  auto expectSameViews = [&](const char* when) {
    EXPECT_EQ(used.Views().Model()->Image(), fresh.Views().Model()->Image()) << when;
    EXPECT_EQ(used.Views().Phase()->Image(), fresh.Views().Phase()->Image()) << when;
    const LinearChart& chart = *used.Views().Linear();
    ASSERT_EQ(chart.PageCount(), fresh.Views().Linear()->PageCount()) << when;
    for (std::size_t p = 0; p < chart.PageCount(); ++p)
      EXPECT_EQ(chart.Page(p), fresh.Views().Linear()->Page(p)) << when << " page " << p;
  };
  expectSameViews("at New");

  usedRun.Start(2500);
  freshRun.Start(2500);
  expectSameViews("after the run after New");
  const NumericalTable& table = *used.Views().Numerical();
  const NumericalTable& freshTable = *fresh.Views().Numerical();
  ASSERT_EQ(table.RowCount(), freshTable.RowCount());
  for (int r = 0; r < table.RowCount(); ++r)
    for (int c = 0; c < table.ColumnCount(); ++c) EXPECT_EQ(table.Cell(c, r), freshTable.Cell(c, r));
}

}  // namespace
}  // namespace vandrel
