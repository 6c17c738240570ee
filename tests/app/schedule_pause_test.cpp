#include "app/schedule_pause.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/neuron.h"

namespace vandrel {
namespace {

class SchedulePauseTest : public ::testing::Test {
 protected:
  SchedulePauseTest() {
    InitNeuron(neuron, true);
    BuildDefaultSchedule(stim, neuron);
  }
  TNeuron neuron;
  Stimulus stim;
};

TEST_F(SchedulePauseTest, TheDefaultScheduleSaysWhichInputsChange) {
  ApplyInitialSchedule(stim);
  EXPECT_EQ(SchedulePauseMessage(stim, 800),
            "Paused before step 800: inputs 7\xE2\x80\x93" "9 change to 100 Hz");
  // Nothing changes at 801: the pause is only named.
  EXPECT_EQ(SchedulePauseMessage(stim, 801), "Paused before step 801");
}

TEST_F(SchedulePauseTest, InputsAreGroupedByTheirNewFrequency) {
  // Each row's first entry at step 500 is what changes; 22 Hz is what the
  // periodic rows run at from ApplyInitialSchedule, so it is no change.
  struct Case {
    std::vector<std::size_t> inputs;  // rows (from 0) switched at step 500
    std::vector<std::int32_t> freqs;  // their new frequencies, in row order
    std::string expected;
  };
  const Case cases[] = {
      {{2}, {50}, "Paused before step 500: input 3 changes to 50 Hz"},
      {{0, 1}, {10, 10}, "Paused before step 500: inputs 1, 2 change to 10 Hz"},
      {{0, 1, 2, 4}, {10, 10, 10, 10},
       "Paused before step 500: inputs 1\xE2\x80\x93" "3, 5 change to 10 Hz"},
      {{0, 1, 2, 3}, {10, 40, 10, 40},
       "Paused before step 500: inputs 1, 3 change to 10 Hz; inputs 2, 4 change to 40 Hz"},
  };
  for (const Case& c : cases) {
    Stimulus s = stim;
    for (std::size_t k = 0; k < s.FreqTab().size(); ++k) s.SetRow(k, {{0, 0, 22}});
    for (std::size_t i = 0; i < c.inputs.size(); ++i)
      s.SetRow(c.inputs[i], {{0, 0, 22}, {0, 500, c.freqs[i]}, {0, 500, 99}});
    ApplyInitialSchedule(s);
    EXPECT_EQ(SchedulePauseMessage(s, 500), c.expected);
  }
}

}  // namespace
}  // namespace vandrel
