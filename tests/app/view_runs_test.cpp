// Views fed by a whole simulation run, step by step, as the program feeds
// them: what they hold and what they save.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/simulation.h"
#include "model/stimulus.h"
#include "platform/bmp.h"
#include "platform/canvas.h"
#include "test_support.h"
#include "views/chart_drawing.h"
#include "views/linear_chart.h"
#include "views/model_picture.h"

namespace vandrel {
namespace {

// The chart of a real run, against pages drawn here without any packing.
TEST(ViewsOfARunTest, LinearChartPagesAreExactInMemoryAndOnDisk) {
  const test::TempDir dir;
  Simulation sim;
  ApplyInitialSchedule(sim.Stim);
  LinearChart& chart = sim.OpenView<ViewKind::Linear>();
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

// The neuron model picture of a real run, and its file.
TEST(ViewsOfARunTest, ModelPictureRunAndSave) {
  auto At = [](const ModelPicture& v, TPoint pt) { return v.Image().GetPixel(pt.x, pt.y); };
  Simulation sim;
  ApplyInitialSchedule(sim.Stim);
  ModelPicture& view = sim.OpenView<ViewKind::Model>();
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
  EXPECT_NE(At(view, sim.TheNeuron.MemPts[8]), At(view, sim.TheNeuron.MemPts[1]));
  const test::TempDir dir;
  view.SaveToDatabase(dir.path());
  EXPECT_EQ(LoadBmp(dir / "neuron.bmp"), view.Image());
}

}  // namespace
}  // namespace vandrel
