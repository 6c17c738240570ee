/*
 * Records a run step by step into a trace file and compares it with a text built alongside. After
 * each step the fixture's hook appends the line to expected and passes the same step to the
 * recording, collecting any message it returns. The file should therefore equal expected for the
 * steps taken between Start and Stop.
 */
#include "app/trace_recording.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/run_control.h"
#include "app/simulation.h"
#include "platform/message_text.h"
#include "test_support.h"

namespace vandrel {
namespace {

using test::ErrorMessage;
using test::ReadFile;
using test::TempDir;

class TraceRecordingTest : public ::testing::Test {
 protected:
  // AfterStep gets the number of steps shown, one more than the step just computed, hence shown -
  // 1. Lines are added to expected even while nothing is recorded.
  TraceRecordingTest() : run(sim) {
    run.AfterStep = [this](std::int32_t shown) {
      AppendTraceLine(expected, shown - 1, sim.TheNeuron);
      if (const auto message = recording.Step(shown - 1, sim.TheNeuron)) messages.push_back(*message);
    };
  }
  TempDir dir;
  Simulation sim;
  RunControl run;
  TraceRecording recording;
  std::string expected;
  std::vector<std::string> messages;
};

TEST_F(TraceRecordingTest, RecordsTheStepsWhileOn) {
  run.Start(100);  // not recorded
  recording.Start(dir / "a.csv", sim.TheNeuron);
  EXPECT_TRUE(recording.Active());
  EXPECT_EQ(recording.Path(), dir / "a.csv");
  // Assigning drops the 100 lines gathered before the recording began.
  expected = TraceHeader(sim.TheNeuron) + "\n";
  run.Start(250);
  run.Step();
  EXPECT_EQ(recording.Flush(), std::nullopt);
  EXPECT_EQ(ReadFile(dir / "a.csv"), expected) << "complete on disk while recording";
  EXPECT_EQ(recording.Stop(), std::nullopt);
  EXPECT_FALSE(recording.Active());
  EXPECT_EQ(recording.Path(), "");
  // Copied because expected keeps growing during the next run.
  const std::string recorded = expected;
  run.Start(10);  // not recorded
  EXPECT_EQ(ReadFile(dir / "a.csv"), recorded);
  EXPECT_TRUE(messages.empty());
}

TEST_F(TraceRecordingTest, AWriteFailureEndsTheRecordingOnceAndTheRunGoesOn) {
  // This Linux device opens normally but fails every write with a full disk, so the error appears
  // during the run and not at Start.
  recording.Start("/dev/full", sim.TheNeuron);
  run.Start(200);
  ASSERT_EQ(messages, std::vector<std::string>{"Cannot write the trace file /dev/full"});
  EXPECT_FALSE(recording.Active());
  EXPECT_EQ(run.CurrentStep(), 200);
  EXPECT_EQ(recording.Flush(), std::nullopt);
  EXPECT_EQ(recording.Stop(), std::nullopt);
}

TEST_F(TraceRecordingTest, AFileThatCannotBeCreatedKeepsTheRecordingInProgress) {
  recording.Start(dir / "a.csv", sim.TheNeuron);
  EXPECT_EQ(ErrorMessage([&] { recording.Start(dir / "no/b.csv", sim.TheNeuron); }),
            "Cannot create the trace file " + dir / "no/b.csv");
  EXPECT_EQ(recording.Path(), dir / "a.csv");
  // The length 6 keeps the NUL and the text after it.
  const std::string nul = dir / std::string("c\0.csv", 6);
  EXPECT_EQ(ErrorMessage([&] { recording.Start(nul, sim.TheNeuron); }),
            QuotedForMessage(nul) + " holds a NUL byte, which no path can");
  EXPECT_FALSE(std::filesystem::exists(dir / "c"));
  EXPECT_EQ(recording.Path(), dir / "a.csv");
  // Another file replaces the first, which is closed complete.
  recording.Start(dir / "b.csv", sim.TheNeuron);
  EXPECT_EQ(ReadFile(dir / "a.csv"), TraceHeader(sim.TheNeuron) + "\n");
  EXPECT_EQ(recording.Path(), dir / "b.csv");
}

TEST_F(TraceRecordingTest, ReplacingARecordingWhoseEndFailsSaysSo) {
  // What ending a recording into a full device says, as Stop says it...
  TraceRecording other;
  other.Start("/dev/full", sim.TheNeuron);
  // Only the header was written, and its failure is reported when the recording ends.
  const std::optional<std::string> failure = other.Stop();
  ASSERT_NE(failure, std::nullopt);
  // ...is what starting another file over such a recording returns.
  EXPECT_EQ(recording.Start("/dev/full", sim.TheNeuron), std::nullopt);
  // Returns the old recording's failure, yet the new one is started.
  EXPECT_EQ(recording.Start(dir / "b.csv", sim.TheNeuron), failure);
  EXPECT_EQ(recording.Path(), dir / "b.csv");
  EXPECT_EQ(recording.Stop(), std::nullopt);
}

}  // namespace
}  // namespace vandrel
