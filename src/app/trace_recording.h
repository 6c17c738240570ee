// "Record trace...": the CSV trace of every step simulated while recording is
// on, as vandrel-batch --trace writes it. A write failure ends the recording
// (the file keeps what was written before it) and is reported once, with the
// file's name; the run itself is not disturbed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "archive/trace_writer.h"
#include "model/neuron.h"

namespace vandrel {

// The recording of one program: off until Start, on until Stop or a failure.
class TraceRecording {
 public:
  // Not recording.
  TraceRecording();
  ~TraceRecording();

  // Recording into path (replacing the file) from the next step on, with the
  // header for n's sizes. A recording in progress ends first, as Stop ends
  // it; the failure message if that failed. Throws Error "Cannot create the
  // trace file " + path and leaves any recording in progress as it was.
  std::optional<std::string> Start(const std::string& path, const TNeuron& n);
  // Ends the recording with everything on disk; the failure message if that
  // failed. Nothing when not recording.
  std::optional<std::string> Stop();

  // Whether a recording is on.
  bool Active() const { return file_ != nullptr; }
  // The file being recorded into; empty when not recording.
  std::string Path() const;

  // After each step (step = the number of the step just simulated): its
  // line. On a failure the recording ends and the message is returned.
  std::optional<std::string> Step(std::int32_t step, const TNeuron& n);
  // When a run pauses or ends: everything written so far on disk. On a
  // failure the recording ends and the message is returned.
  std::optional<std::string> Flush();

 private:
  std::optional<std::string> Fail(const std::string& message);
  // Runs write on the file while recording; a failure ends the recording
  // and is returned.
  template <class F>
  std::optional<std::string> Attempt(F&& write);

  std::unique_ptr<TraceFile> file_;
};

}  // namespace vandrel
