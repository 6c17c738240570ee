// The sleep of a paced run between two steps: the program waits in Qt's event
// loop (so every window stays responsive and the process uses no processor
// time) until the run's next step is due.
#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "app/run_pacing.h"

class QEventLoop;

namespace vandrel {

class PacedSleep {
 public:
  // A shorter wait is not slept but left to the next step's: a timer counts
  // whole milliseconds, and every wake-up costs processor time. At real time
  // the steps then come in bursts of a few within each sleep, far finer than
  // any screen shows.
  static constexpr std::chrono::milliseconds kShortest{2};

  // Sleeps, handling events, until pacer's next step is due or going on no
  // longer matters (goOn false: a stop, the program's end). A wait shorter
  // than kShortest is not slept; the pacer gives it to the next step's wait.
  // Sleeps may nest: a Step clicked
  // during a sleep runs its own step, and its own sleep, inside it.
  void Until(const RunPacer& pacer, const std::function<bool()>& goOn);
  // Ends every sleep in progress early; each sleeper asks again what is left
  // (after a stop, a new speed).
  void Wake();

 private:
  std::vector<QEventLoop*> sleeping_;
};

}  // namespace vandrel
