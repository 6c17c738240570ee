// The desktop program's run loop: the steps of a run begun by RunControl
// are taken in slices from Qt's event loop, one slice per turn, so that a
// click, a key, a menu or a repaint is handled between two slices, where the
// run stands between two whole steps. Nothing waits inside a slice and no
// event loop runs inside another for the run's sake.
//
// As fast as possible, a slice takes as many steps as fit in a few
// milliseconds (the number is adapted to the steps' cost: a run with no
// view takes millions of steps a second, one with every view far fewer) and
// the next slice follows at once. Paced, a slice takes the steps that are due
// (RunPacer) and the next one comes when the next step is due; a wait
// shorter than kShortestWait is not waited but left to the next step's, so
// the steps of a run at real time come in bursts of ten, 200 a second (finer
// than the 30 frames a second it is shown at), and the processor is left
// idle in between: each wake-up costs more than the steps it takes. While a modal
// dialog is open the run is held, as every window behind the dialog is.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>

#include "app/run_control.h"
#include "app/run_pacing.h"

namespace vandrel {

class RunDriver : public QObject {
  Q_OBJECT

 public:
  // A wait shorter than this is left to the next step's (see above).
  static constexpr std::chrono::milliseconds kShortestWait{5};
  // How long a slice of a run as fast as possible should take: short enough
  // for a click to be handled at once, long enough for the event loop's turn
  // to cost next to nothing.
  static constexpr std::chrono::milliseconds kSliceTime{4};
  // How often a run held by a modal dialog looks whether it may go on.
  static constexpr std::chrono::milliseconds kHeldPoll{50};

  // Drives run at pacer's speed; the pacer is told of every step by the
  // owner's AfterStep (RunPacer::StepDone).
  RunDriver(RunControl& run, const RunPacer& pacer, QObject* parent);

  // The run has begun (RunControl::Begin): its slices follow from the event
  // loop. Finished comes at once when it has no step to take.
  void Go();
  // The speed changed: a wait under the old pace asks again.
  void SpeedChanged();
  // No slice follows (the program ends).
  void Halt();

 signals:
  // After each slice that took steps while the run goes on.
  void SliceDone();
  // The run's loop ended: at its end step, stopped, paused or by an error
  // (already reported).
  void Finished();

 private:
  void TakeSlice();
  void TakeFastSlice();
  void TakePacedSlice();
  void ScheduleNext();

  RunControl& run_;
  const RunPacer& pacer_;
  QTimer timer_;
  // Steps in the next slice as fast as possible, adapted to kSliceTime.
  std::int32_t sliceSteps_ = 256;
};

}  // namespace vandrel
