// A one-line progress bar for long runs, redrawn at most a few times a second.
#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>

namespace vandrel::batch {

class ProgressBar {
 public:
  ProgressBar(std::ostream& out, std::int64_t total, bool enabled)
      : out_(out), total_(total), enabled_(enabled && total > 0) {}
  void Update(std::int64_t done);
  void Finish();
  // Whether the bar is drawn at all (standard error a terminal, steps to run).
  bool Enabled() const { return enabled_; }

 private:
  void Draw(std::int64_t done);

  std::ostream& out_;
  std::int64_t total_;
  bool enabled_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point last_{};
};

}  // namespace vandrel::batch
