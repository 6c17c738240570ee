// A run with the linear chart open asks for the memory left at each step
// that opens a page, and stops before the first such step at which less
// than the reserve is left, as Stop would: paused, every step kept, and the
// reason told.
#include "app/memory_guard.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "app/run_control.h"
#include "views/linear_chart.h"

namespace vandrel {
namespace {

constexpr std::uint64_t kReserve = kRunMemoryReserveBytes;
constexpr std::int32_t kNever = -1;

// A simulation with fixed random numbers, its run control and a gauge whose
// figure the test sets; every question is recorded with the step it came
// before.
class MemoryGuardTest : public ::testing::Test {
 protected:
  MemoryGuardTest() : sim(7), run(sim, [this] { return Asked(); }) {}
  std::optional<std::uint64_t> Asked() {
    askedAt.push_back(run.CurrentStep());
    return figure ? figure(run.CurrentStep()) : std::nullopt;
  }
  Simulation sim;
  RunControl run;
  std::function<std::optional<std::uint64_t>(std::int32_t step)> figure;
  std::vector<std::int32_t> askedAt;
};

// The page steps of a 2000-step run are 450, 901, 1352 and 1803. A figure
// with a margin of k times 8 of the largest pages over the reserve lets k
// pages go by unasked (64 at most).
TEST_F(MemoryGuardTest, StopsAtTheFirstPageStepAskedWhereTheRoomIsShort) {
  struct Case {
    const char* what;
    std::function<std::optional<std::uint64_t>(std::int32_t)> figure;
    std::int32_t steps;
    std::int32_t stopAt;  // kNever: all steps
    std::vector<std::int32_t> askedAt;
  };
  constexpr std::uint64_t kOnePage = 8 * kLargestPackedPageBytes;
  // `before` until step `first`, `left` from it on.
  const auto shortFrom = [](std::int32_t first, std::uint64_t left, std::uint64_t before = kReserve) {
    return [=](std::int32_t step) -> std::optional<std::uint64_t> { return step >= first ? left : before; };
  };
  const Case cases[] = {
      {"exactly the reserve", shortFrom(0, kReserve), 2000, kNever, {450, 901, 1352, 1803}},
      {"short at the first page", shortFrom(0, kReserve - 1), 2000, 450, {450}},
      // Short from a step that opens no page: the next page step stops.
      {"short from 500 on", shortFrom(500, 0), 2000, 901, {450, 901}},
      {"short from the last page step", shortFrom(1803, 1000, kReserve + kOnePage - 1), 2000, 1803,
       {450, 901, 1352, 1803}},
      {"a margin of one page", shortFrom(500, 0, kReserve + kOnePage), 2000, 1352, {450, 1352}},
      {"unknown", [](std::int32_t) { return std::nullopt; }, 2000, kNever, {450}},
      // 64 pages unasked: the next question comes at page 66, step 29765.
      {"plenty", shortFrom(0, std::numeric_limits<std::uint64_t>::max()), 30000, kNever, {450, 29765}},
      {"short after plenty", shortFrom(1000, 0, 65 * kOnePage + kReserve), 30000, 29765, {450, 29765}},
  };
  for (const Case& c : cases) {
    run.New();
    sim.OpenView(ViewKind::Linear);
    askedAt.clear();
    figure = c.figure;
    run.Start(c.steps);
    EXPECT_EQ(askedAt, c.askedAt) << c.what;
    EXPECT_FALSE(run.Running()) << c.what;
    if (c.stopAt == kNever) {
      EXPECT_EQ(run.CurrentStep(), c.steps) << c.what;
      EXPECT_FALSE(run.ShortOfMemory()) << c.what;
      EXPECT_FALSE(run.RunActive()) << c.what;
      continue;
    }
    EXPECT_EQ(run.CurrentStep(), c.stopAt) << c.what;
    EXPECT_TRUE(run.RunActive()) << c.what << ": paused, as by Stop";
    EXPECT_TRUE(run.StopRequested()) << c.what;
    ASSERT_TRUE(run.ShortOfMemory()) << c.what;
    EXPECT_EQ(run.ShortOfMemory()->StepsDone, c.stopAt) << c.what;
    EXPECT_EQ(run.ShortOfMemory()->EndStep, c.steps) << c.what;
    EXPECT_EQ(run.ShortOfMemory()->LeftBytes, *c.figure(c.stopAt)) << c.what;
    EXPECT_EQ(run.ShortOfMemory()->ReserveBytes, kReserve) << c.what;
    // The page the refused step would have opened does not exist.
    EXPECT_EQ(sim.Views().Linear()->PageCount(), LinearChart::PagesAfter(c.stopAt)) << c.what;
  }
}

TEST_F(MemoryGuardTest, WithoutTheLinearChartNothingIsAsked) {
  for (const ViewKind kind : {ViewKind::Numerical, ViewKind::Phase, ViewKind::Model}) sim.OpenView(kind);
  figure = [](std::int32_t) { return 0; };
  run.Start(2000);
  EXPECT_EQ(run.CurrentStep(), 2000);
  EXPECT_TRUE(askedAt.empty());
  EXPECT_FALSE(run.ShortOfMemory());
  // Nor with an empty gauge and the chart open.
  RunControl unasked(sim, MemoryGauge());
  sim.OpenView(ViewKind::Linear);
  unasked.Start(2000);
  EXPECT_EQ(unasked.CurrentStep(), 2000);
  EXPECT_TRUE(askedAt.empty());
}

// A run stopped short and taken up again once memory is free ends where an
// undisturbed run ends: the same cell, the same chart, pixel for pixel.
TEST_F(MemoryGuardTest, AStoppedRunGoesOnAsIfNeverStopped) {
  sim.OpenView(ViewKind::Linear);
  bool freed = false;
  figure = [&](std::int32_t) -> std::optional<std::uint64_t> { return freed ? kReserve : 0; };
  // The reason is there by the time the stop is reported.
  std::vector<std::pair<bool, bool>> runningAndShort;
  run.StateChanged = [&] { runningAndShort.emplace_back(run.Running(), run.ShortOfMemory().has_value()); };
  run.Start(3000);
  EXPECT_EQ(run.CurrentStep(), 450);
  EXPECT_EQ(runningAndShort, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));
  run.StateChanged = nullptr;
  run.Start(1);  // still short: stops again before taking a step
  EXPECT_EQ(run.CurrentStep(), 450);
  ASSERT_TRUE(run.ShortOfMemory());
  EXPECT_EQ(MemoryShortageMessage(*run.ShortOfMemory()),
            "stopped after step 450 of 3000: 0 MB of memory left, less than the 64 MB a run keeps in reserve");
  run.Step();  // the step asked for is taken
  EXPECT_EQ(run.CurrentStep(), 451);
  EXPECT_TRUE(run.RunActive());
  freed = true;
  run.Start(1);
  EXPECT_EQ(run.CurrentStep(), 3000);
  EXPECT_FALSE(run.ShortOfMemory());

  Simulation plain(7);
  plain.OpenView(ViewKind::Linear);
  RunControl unguarded(plain, MemoryGauge());
  unguarded.Start(3000);
  EXPECT_EQ(sim.TheNeuron.SpikeTimes, plain.TheNeuron.SpikeTimes);
  EXPECT_EQ(sim.TheNeuron.MemVol, plain.TheNeuron.MemVol);
  const LinearChart& a = *sim.Views().Linear();
  const LinearChart& b = *plain.Views().Linear();
  ASSERT_EQ(a.PageCount(), b.PageCount());
  for (std::size_t i = 0; i < a.PageCount(); ++i) EXPECT_TRUE(a.Page(i) == b.Page(i)) << "page " << i;

  run.Stop();
  figure = [](std::int32_t) { return 0; };
  run.Start(451);
  ASSERT_TRUE(run.ShortOfMemory());
  run.New();
  EXPECT_FALSE(run.ShortOfMemory()) << "New forgets the stop";
}

TEST(MemoryShortageMessage, FiguresInWholeMegabytesRoundedDown) {
  struct Case {
    MemoryShortage shortage;
    const char* message;
  };
  const Case cases[] = {
      {{123450, 30000000, 60999999, 64000000},
       "stopped after step 123450 of 30000000: 60 MB of memory left, less than the 64 MB a run keeps in "
       "reserve"},
      {{2147483646, 2147483647, 63999999, 64000000},
       "stopped after step 2147483646 of 2147483647: 63 MB of memory left, less than the 64 MB a run keeps "
       "in reserve"},
  };
  for (const Case& c : cases) EXPECT_EQ(MemoryShortageMessage(c.shortage), c.message);
  EXPECT_EQ(kRunMemoryReserveBytes, 64000000u);
}

}  // namespace
}  // namespace vandrel
