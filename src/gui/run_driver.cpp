#include "gui/run_driver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>

#include "gui/application.h"

namespace vandrel {

namespace {

// The most steps one paced slice takes, however late the run is: a run
// held up (a slow repaint) catches up over several turns of the event loop.
constexpr int kMostPacedSteps = 64;

}  // namespace

RunDriver::RunDriver(RunControl& run, const RunPacer& pacer, QObject* parent)
    : QObject(parent), run_(run), pacer_(pacer) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &RunDriver::TakeSlice);
}

void RunDriver::Go() {
  if (!run_.Looping()) {
    emit Finished();
    return;
  }
  timer_.start(0);
}

void RunDriver::SpeedChanged() {
  if (run_.Looping() && timer_.isActive()) timer_.start(0);
}

void RunDriver::Halt() { timer_.stop(); }

void RunDriver::TakeSlice() {
  if (!run_.Looping()) {
    // Stopped between two slices.
    emit Finished();
    return;
  }
  if (QApplication::activeModalWidget()) {
    timer_.start(kHeldPoll);
    return;
  }
  Guarded([&] {
    if (pacer_.Paced())
      TakePacedSlice();
    else
      TakeFastSlice();
  });
  // An error ended the loop as well as the end step, a stop or a pause.
  if (!run_.Looping()) {
    emit Finished();
    return;
  }
  emit SliceDone();
  ScheduleNext();
}

void RunDriver::TakeFastSlice() {
  QElapsedTimer clock;
  clock.start();
  run_.RunSlice(sliceSteps_);
  // Twice as many steps next time while a slice is well under its time,
  // fewer at once when over it; never fewer than one.
  const qint64 ns = std::max<qint64>(clock.nsecsElapsed(), 1);
  const qint64 target = std::chrono::nanoseconds(kSliceTime).count();
  const qint64 fitting = static_cast<qint64>(sliceSteps_) * target / ns;
  const qint64 next = ns < target / 2 ? std::min<qint64>(fitting, 2 * qint64{sliceSteps_}) : fitting;
  sliceSteps_ = static_cast<std::int32_t>(std::clamp<qint64>(next, 1, 1 << 24));
}

void RunDriver::TakePacedSlice() {
  // A step not yet due by a whole wait is left to the next slice (a timer
  // may fire a little early).
  if (pacer_.Remaining() >= kShortestWait) return;
  for (int k = 0; k < kMostPacedSteps && run_.Looping(); ++k) {
    run_.RunSlice(1);
    if (!pacer_.Paced() || pacer_.Remaining() >= kShortestWait) break;
  }
}

void RunDriver::ScheduleNext() {
  if (!pacer_.Paced()) {
    timer_.start(0);
    return;
  }
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(pacer_.Remaining());
  timer_.start(wait >= kShortestWait ? wait : std::chrono::milliseconds(0));
}

}  // namespace vandrel
