/*
 * Holds a paced run in a local event loop until its next step is due; Until asks again after every
 * sleep, and Wake cuts the sleeps short.
 */
#include "gui/paced_sleep.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>

namespace vandrel {

void PacedSleep::Until(const RunPacer& pacer, const std::function<bool()>& goOn) {
  while (goOn()) {
    // The cast drops fractions: of 5.7 ms, 5 are slept, and the rest is below kShortest.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(pacer.Remaining());
    if (left < kShortest) return;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(left);
    sleeping_.push_back(&loop);
    loop.exec();
    sleeping_.erase(std::find(sleeping_.begin(), sleeping_.end(), &loop));
  }
}

void PacedSleep::Wake() {
  for (QEventLoop* loop : sleeping_) loop->quit();
}

}  // namespace vandrel
