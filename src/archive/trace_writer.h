// The CSV trace of a run: a header line, then one line per simulated step
// with the state after it. Floats carry 9 significant digits and doubles 17,
// so every value read back is the value the model held. vandrel-batch --trace
// and the desktop program's "Record trace..." write the same bytes.
#pragma once

#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>

#include "model/neuron.h"

namespace vandrel {

// "step,fired,soma_pot,spine_1,…,memvol_1,…,ltp_1,…" for the model's sizes.
std::string TraceHeader(const TNeuron& n);

// The line of step `step` (the number of the step just simulated, from 0),
// ended by '\n', appended to `line`.
void AppendTraceLine(std::string& line, std::int32_t step, const TNeuron& n);

// Writes the trace onto a stream that someone else owns (standard output).
class TraceWriter {
 public:
  // out outlives the writer. A write that fails shows in out's state, for
  // its owner to check; nothing here throws.
  explicit TraceWriter(std::ostream& out) : out_(out) {}
  // The header line for n's sizes.
  void Header(const TNeuron& n);
  // The line of step `step` (the number of the step just simulated).
  void Step(std::int32_t step, const TNeuron& n);

 private:
  std::ostream& out_;
  std::string line_;
};

// A trace file of its own. Every failure throws Error naming the file; what
// was written before it stays in the file.
class TraceFile {
 public:
  // Creates the file (an existing one is replaced) and writes the header.
  // Throws Error "Cannot create the trace file " + path.
  TraceFile(const std::string& path, const TNeuron& n);
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;

  // The file's name as given.
  const std::string& Path() const { return path_; }

  // Appends the line of a step. Throws Error "Cannot write the trace file "
  // + path as soon as the system refuses bytes (at the latest at Flush).
  void Step(std::int32_t step, const TNeuron& n);
  // Hands everything written so far to the system, so the file is complete on
  // disk; throws as Step.
  void Flush();
  // Flushes and closes; throws as Step. Further calls do nothing.
  void Close();

 private:
  void Check();

  std::string path_;
  std::ofstream out_;
  TraceWriter writer_{out_};  // the lines, onto out_
};

}  // namespace vandrel
