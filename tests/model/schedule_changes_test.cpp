#include "model/schedule_changes.h"

#include <gtest/gtest.h>

#include <vector>

namespace vandrel {
namespace {

class ScheduleChangesTest : public ::testing::Test {
 protected:
  ScheduleChangesTest() {
    InitNeuron(neuron, true);
    BuildDefaultSchedule(stim, neuron);
  }
  // The steps before which the query answers yes, asked just before each
  // step of a run from step 0, as a run that pauses there asks.
  std::vector<std::int32_t> ChangesUpTo(std::int32_t end) {
    ApplyInitialSchedule(stim);
    std::vector<std::int32_t> found;
    for (std::int32_t n = 0; n < end; ++n) {
      if (FrequencyChangesAt(stim, n)) found.push_back(n);
      InputSpikes(stim, neuron, n);
    }
    return found;
  }
  TNeuron neuron;
  Stimulus stim;
};

TEST_F(ScheduleChangesTest, TheDefaultScheduleChangesAt800And1600) {
  EXPECT_EQ(ChangesUpTo(4000), (std::vector<std::int32_t>{800, 1600}));
}

TEST_F(ScheduleChangesTest, OnlyAnotherFrequencyIsAChange) {
  // A re-anchoring at the same frequency, a step given twice (the first entry
  // counts), an entry in the past of the run, a row with one entry whose step
  // is never applied, and a random row whose Step field is a frequency.
  stim.SetRow(0, {{0, 0, 22}, {0, 300, 22}, {0, 500, 22}, {0, 500, 40}, {0, 700, 10}});
  stim.SetRow(1, {{0, -5, 22}, {0, 900, 30}});
  stim.SetRow(2, {{0, 400, 15}});
  stim.SetRow(3, {{1, 600, 900}});
  for (std::size_t k = 6; k <= 8; ++k) stim.SetRow(k, {stim.FreqTab()[k][0]});
  EXPECT_EQ(ChangesUpTo(2000), (std::vector<std::int32_t>{700, 900}));
}

TEST_F(ScheduleChangesTest, ComparesWithTheFrequencyInForce) {
  ApplyInitialSchedule(stim);
  // Before the run reached step 800, step 1600 would bring back 25 Hz, which
  // is in force: no change; once 100 Hz is in force, it is one.
  EXPECT_TRUE(FrequencyChangesAt(stim, 800));
  EXPECT_FALSE(FrequencyChangesAt(stim, 1600));
  stim.SetExtGen(6, 100, 800);
  EXPECT_TRUE(FrequencyChangesAt(stim, 1600));
}

}  // namespace
}  // namespace vandrel
