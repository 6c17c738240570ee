#include "app/trace_recording.h"

#include "app/run_arguments.h"
#include "platform/error.h"

namespace vandrel {

TraceRecording::TraceRecording() = default;
TraceRecording::~TraceRecording() = default;

std::optional<std::string> TraceRecording::Start(const std::string& path, const TNeuron& n) {
  // The system would take the path up to a NUL and create that file.
  CheckNoNulByte(path);
  auto file = std::make_unique<TraceFile>(path, n);
  std::optional<std::string> previous = Stop();
  file_ = std::move(file);
  return previous;
}

std::string TraceRecording::Path() const { return file_ ? file_->Path() : std::string(); }

std::optional<std::string> TraceRecording::Fail(const std::string& message) {
  // The file is closed as it stands; what reached it stays.
  file_.reset();
  return message;
}

template <class F>
std::optional<std::string> TraceRecording::Attempt(F&& write) {
  if (!file_) return std::nullopt;
  try {
    write(*file_);
  } catch (const Error& e) {
    return Fail(e.what());
  }
  return std::nullopt;
}

std::optional<std::string> TraceRecording::Stop() {
  const auto failure = Attempt([](TraceFile& f) { f.Close(); });
  file_.reset();
  return failure;
}

std::optional<std::string> TraceRecording::Step(std::int32_t step, const TNeuron& n) {
  return Attempt([&](TraceFile& f) { f.Step(step, n); });
}

std::optional<std::string> TraceRecording::Flush() {
  return Attempt([](TraceFile& f) { f.Flush(); });
}

}  // namespace vandrel
