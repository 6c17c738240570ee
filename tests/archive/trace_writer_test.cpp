/*
 * Checks that a trace written to a file matches, byte for byte, one written to a string stream,
 * and that an error in creating or writing the file names it. The fixture drives the neuron
 * itself, applying the spikes of step n before stepping it, and both writers are then handed the
 * same state.
 */
#include "archive/trace_writer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "test_support.h"
#include "model/stimulus.h"

namespace vandrel {
namespace {

using test::ErrorMessage;
using test::ReadFile;
using test::TempDir;

class TraceFileTest : public ::testing::Test {
 protected:
  TraceFileTest() {
    InitNeuron(neuron, true);
    BuildDefaultSchedule(stim, neuron);
    ApplyInitialSchedule(stim);
  }
  void Step(std::int32_t n) {
    InputSpikes(stim, neuron, n);
    StepNeuron(neuron);
  }
  TempDir dir;
  TNeuron neuron;
  Stimulus stim;
};

TEST_F(TraceFileTest, AFileHoldsTheBytesOfTheStreamTrace) {
  std::ostringstream stream;
  TraceWriter writer(stream);
  writer.Header(neuron);
  TraceFile file(dir / "t.csv", neuron);
  for (std::int32_t n = 0; n < 300; ++n) {
    Step(n);
    writer.Step(n, neuron);
    file.Step(n, neuron);
  }
  file.Flush();
  // Complete on disk before it is closed.
  EXPECT_EQ(ReadFile(dir / "t.csv"), stream.str());
  // The second Close must neither throw nor change the bytes.
  file.Close();
  file.Close();
  EXPECT_EQ(ReadFile(dir / "t.csv"), stream.str());
  // Searching back from position 0 can match only there, so this is a prefix test: the header,
  // then step 0, not fired, soma at -80.
  EXPECT_EQ(stream.str().rfind(TraceHeader(neuron) + "\n0,0,-80,", 0), 0u);
}

TEST_F(TraceFileTest, AnExistingFileIsReplaced) {
  // Far longer than the header, so old bytes would remain visible if the file were overwritten
  // without being truncated.
  test::WriteFile(dir / "t.csv", std::string(100000, 'x'));
  TraceFile file(dir / "t.csv", neuron);
  file.Close();
  EXPECT_EQ(ReadFile(dir / "t.csv"), TraceHeader(neuron) + "\n");
}

TEST_F(TraceFileTest, FailuresNameTheFile) {
  EXPECT_EQ(ErrorMessage([&] { TraceFile(dir / "none/t.csv", neuron); }),
            "Cannot create the trace file " + dir / "none/t.csv");
  // A device that takes no bytes: the failure shows within a buffer's worth
  // of lines, at the latest on Flush.
  TraceFile full("/dev/full", neuron);
  const std::string message = ErrorMessage([&] {
    for (std::int32_t n = 0; n < 100; ++n) {
      Step(n);
      full.Step(n, neuron);
    }
    full.Flush();
  });
  EXPECT_EQ(message, "Cannot write the trace file /dev/full");
}

}  // namespace
}  // namespace vandrel
