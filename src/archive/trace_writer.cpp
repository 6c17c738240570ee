/*
 * Formats the model's state as CSV and puts it on a stream. TraceHeader and AppendTraceLine must
 * keep the same column order and loop bounds, or values land under the wrong names. TraceWriter
 * sends their text to a stream it does not own; TraceFile owns a file, writes through a
 * TraceWriter bound to it, and checks the stream after each operation to turn a failure into an
 * Error.
 */
#include "archive/trace_writer.h"

#include <charconv>

#include "platform/error.h"
#include "platform/float_chars.h"

namespace vandrel {

namespace {

template <typename T>
void Append(std::string& s, T value, int digits) {
  char buf[40];
  s.append(buf, GeneralChars(buf, buf + sizeof buf, static_cast<double>(value), digits));
}

void AppendInt(std::string& s, std::int64_t value) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  s.append(buf, r.ptr);
}

}  // namespace

std::string TraceHeader(const TNeuron& n) {
  std::string h = "step,fired,soma_pot";
  for (std::int32_t p = 1; p <= n.NPos; ++p) h += ",spine_" + std::to_string(p);
  for (std::int32_t i = 1; i <= n.NE; ++i) h += ",memvol_" + std::to_string(i);
  for (std::int32_t i = 1; i <= n.NE; ++i) h += ",ltp_" + std::to_string(i);
  return h;
}

void AppendTraceLine(std::string& line, std::int32_t step, const TNeuron& n) {
  AppendInt(line, step);
  line += ',';
  AppendInt(line, n.Fired);
  line += ',';
  Append(line, n.SomaPot, 9);
  for (std::int32_t p = 1; p <= n.NPos; ++p) {
    line += ',';
    Append(line, n.SpinePot[p], 9);
  }
  for (std::int32_t i = 1; i <= n.NE; ++i) {
    line += ',';
    Append(line, n.MemVol[i], 17);
  }
  for (std::int32_t i = 1; i <= n.NE; ++i) {
    line += ',';
    Append(line, LTPValue(n, i), 9);
  }
  line += '\n';
}

void TraceWriter::Header(const TNeuron& n) { out_ << TraceHeader(n) << '\n'; }

void TraceWriter::Step(std::int32_t step, const TNeuron& n) {
  // The buffer is reused for each step and must be emptied first, as AppendTraceLine only appends.
  line_.clear();
  AppendTraceLine(line_, step, n);
  out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
}

TraceFile::TraceFile(const std::string& path, const TNeuron& n)
    : path_(path), out_(path, std::ios::binary | std::ios::trunc) {
  if (!out_) throw Error("Cannot create the trace file " + path_);
  writer_.Header(n);
  Check();
}

void TraceFile::Check() {
  if (!out_) throw Error("Cannot write the trace file " + path_);
}

void TraceFile::Step(std::int32_t step, const TNeuron& n) {
  // After Close a step is dropped silently rather than reported as a failed write.
  if (!out_.is_open()) return;
  writer_.Step(step, n);
  Check();
}

void TraceFile::Flush() {
  if (!out_.is_open()) return;
  out_.flush();
  Check();
}

void TraceFile::Close() {
  if (!out_.is_open()) return;
  out_.close();
  // Closing writes out what is still buffered and sets the stream's fail state if that fails, so a
  // late write error surfaces here.
  Check();
}

}  // namespace vandrel
