/*
 * Writes a run's trace as CSV text, a header row and then one row for each call of Step. Both loop
 * over NPos and NE in the same order, so a column added to one must be added to the other. Step
 * builds the row in line_, which keeps its storage between steps, and passes it to the stream in
 * one write.
 */
#include "batch/trace_writer.h"

#include <charconv>

namespace vandrel::batch {

namespace {

template <typename T>
void Append(std::string& s, T value, int digits) {
  char buf[40];
  // to_chars ignores the locale, so a decimal comma can never split a column.
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
  s.append(buf, r.ptr);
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

void TraceWriter::Header(const TNeuron& n) { out_ << TraceHeader(n) << '\n'; }

void TraceWriter::Step(std::int32_t step, const TNeuron& n) {
  line_.clear();
  AppendInt(line_, step);
  line_ += ',';
  AppendInt(line_, n.Fired);
  line_ += ',';
  Append(line_, n.SomaPot, 9);
  for (std::int32_t p = 1; p <= n.NPos; ++p) {
    line_ += ',';
    Append(line_, n.SpinePot[p], 9);
  }
  for (std::int32_t i = 1; i <= n.NE; ++i) {
    line_ += ',';
    Append(line_, n.MemVol[i], 17);
  }
  for (std::int32_t i = 1; i <= n.NE; ++i) {
    line_ += ',';
    Append(line_, LTPValue(n, i), 9);
  }
  line_ += '\n';
  out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
}

}  // namespace vandrel::batch
