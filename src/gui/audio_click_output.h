// The sound of firing on the machine's loudspeaker: a click of a few
// milliseconds, made once as samples (FiringClickValue's tone burst, which
// the web edition sounds too), written to the default audio output for
// every firing. The output is opened as the first run that may click
// begins (or at the first click), not before, so a program that never
// clicks never touches the sound system. A machine
// without an audio output (a server, a build machine with no sound card)
// stays silent: its clicks are dropped and nothing waits or fails.
#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <memory>

#include "gui/click_output.h"

class QAudioSink;
class QIODevice;

namespace vandrel {

class AudioClickOutput : public ClickOutput {
 public:
  AudioClickOutput();
  ~AudioClickOutput() override;

  void Click(std::int32_t step) override;
  // Opens the output, unless that was tried before.
  void Prepare() override;

  // Whether clicks are being played: false before the first click, and for
  // good once the machine turned out to have no usable audio output.
  bool Playing() const { return device_ != nullptr; }

  // One click as samples of `format` (16-bit or 32-bit integers, or floats,
  // any rate and number of channels; empty for another sample format).
  static QByteArray ClickSamples(const QAudioFormat& format);

 private:
  // Opens the default output; false when there is none.
  bool Open();

  bool tried_ = false;
  std::unique_ptr<QAudioSink> sink_;
  QIODevice* device_ = nullptr;  // the sink's, while it plays
  QByteArray click_;
};

}  // namespace vandrel
