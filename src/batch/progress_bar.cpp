/*
 * Redraws one terminal line in place: Update limits how often Draw runs, and Finish completes a
 * bar once begun.
 */
#include "batch/progress_bar.h"

#include <string>

namespace vandrel::batch {

void ProgressBar::Update(std::int64_t done) {
  if (!enabled_ || (done & 1023) != 0) return;  // the clock is read every 1024 steps only
  const auto now = std::chrono::steady_clock::now();
  if (drawn_ && now - last_ < std::chrono::milliseconds(200)) return;
  last_ = now;
  Draw(done);
}

void ProgressBar::Finish() {
  // If nothing was drawn, no bar and no stray newline appear.
  if (!drawn_) return;
  Draw(total_);
  out_ << '\n';
  out_.flush();
}

void ProgressBar::Draw(std::int64_t done) {
  constexpr int kWidth = 40;
  // total_ is above zero whenever the bar is enabled. Step 1024 of 2000 gives 20 marks and 51%.
  const int filled = static_cast<int>(done * kWidth / total_);
  const int percent = static_cast<int>(done * 100 / total_);
  out_ << "\r[" << std::string(filled, '#') << std::string(kWidth - filled, '.') << "] "
       << percent << "% (" << done << " of " << total_ << " steps)";
  out_.flush();
  drawn_ = true;
}

}  // namespace vandrel::batch
