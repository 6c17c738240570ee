// Where the sound of firing goes: one short click per firing of the cell,
// as the audio monitor of an electrophysiology rig gives one per spike. The
// main window decides when a firing sounds (Options > "Sound of firing",
// during a paced run); an output only makes the click. The program's own
// output plays it on the machine's loudspeaker (AudioClickOutput); a test
// puts one of its own in its place to hear what would have sounded.
#pragma once

#include <cstdint>

namespace vandrel {

class ClickOutput {
 public:
  virtual ~ClickOutput() = default;
  // Sounds one click now, for the firing of the cell in step `step` (the
  // step's number, as the linear chart and the trace count it). Returns at
  // once: it neither waits for the sound nor fails; a click that cannot be
  // played is not played.
  virtual void Click(std::int32_t step) = 0;
  // A run that may click begins: whatever takes time before a first click
  // (opening a device) is done now, so that the first firing is heard on
  // time. Returns at once when there is nothing to do.
  virtual void Prepare() {}
};

}  // namespace vandrel
