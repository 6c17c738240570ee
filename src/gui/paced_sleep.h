// The sleep of a paced run between two steps: the program waits in Qt's event
// loop (so every window stays responsive and the process uses no processor
// time) until the run's next step is due.
#pragma once

#include <functional>
#include <vector>

#include "app/run_pacing.h"

class QEventLoop;

namespace vandrel {

class PacedSleep {
 public:
  // Sleeps, handling events, until pacer's next step is due or going on no
  // longer matters (goOn false: a stop, the program's end). A wait of less
  // than a millisecond is not slept, since a timer counts whole ones; the
  // pacer gives it to the next step's wait. Sleeps may nest: a Step clicked
  // during a sleep runs its own step, and its own sleep, inside it.
  void Until(const RunPacer& pacer, const std::function<bool()>& goOn);
  // Ends every sleep in progress early; each sleeper asks again what is left
  // (after a stop, a new speed).
  void Wake();

 private:
  std::vector<QEventLoop*> sleeping_;
};

}  // namespace vandrel
