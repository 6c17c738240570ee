#include "gui/audio_click_output.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <cmath>
#include <cstring>

#include "app/firing_click.h"

namespace vandrel {

namespace {

// The output's buffer: what is written waits at most this long to be heard,
// a delay no listener relates to the wrong firing.
constexpr qint64 kBufferMs = 40;

template <class Sample>
char* Put(char* out, Sample s) {
  std::memcpy(out, &s, sizeof s);
  return out + sizeof s;
}

}  // namespace

AudioClickOutput::AudioClickOutput() = default;

AudioClickOutput::~AudioClickOutput() {
  if (sink_) sink_->stop();
}

QByteArray AudioClickOutput::ClickSamples(const QAudioFormat& format) {
  const int rate = format.sampleRate();
  const int channels = format.channelCount();
  const QAudioFormat::SampleFormat kind = format.sampleFormat();
  const int frames = FiringClickFrames(rate);
  if (frames == 0 || channels <= 0) return {};
  if (kind != QAudioFormat::Int16 && kind != QAudioFormat::Int32 && kind != QAudioFormat::Float) return {};
  QByteArray bytes(qsizetype{frames} * format.bytesPerFrame(), '\0');
  char* out = bytes.data();
  for (int i = 0; i < frames; ++i) {
    const double v = FiringClickValue(i, rate);
    for (int c = 0; c < channels; ++c) {
      switch (kind) {
        case QAudioFormat::Int16:
          out = Put(out, static_cast<qint16>(std::lround(v * 32767.0)));
          break;
        case QAudioFormat::Int32:
          out = Put(out, static_cast<qint32>(std::lround(v * 2147483647.0)));
          break;
        default:
          out = Put(out, static_cast<float>(v));
          break;
      }
    }
  }
  return bytes;
}

bool AudioClickOutput::Open() {
  tried_ = true;
  const QAudioDevice output = QMediaDevices::defaultAudioOutput();
  if (output.isNull()) return false;
  QAudioFormat format;
  format.setSampleRate(48000);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  if (!output.isFormatSupported(format)) format = output.preferredFormat();
  click_ = ClickSamples(format);
  if (click_.isEmpty()) return false;
  sink_ = std::make_unique<QAudioSink>(output, format);
  sink_->setBufferSize(format.bytesForDuration(kBufferMs * 1000));
  device_ = sink_->start();
  if (!device_ || sink_->error() != QAudio::NoError) {
    device_ = nullptr;
    sink_.reset();
    return false;
  }
  return true;
}

void AudioClickOutput::Prepare() {
  if (!tried_) Open();
}

void AudioClickOutput::Click(std::int32_t) {
  if (!device_ && (tried_ || !Open())) return;
  // Between clicks the output runs dry, which is no fault; losing the
  // device is, and ends the clicking.
  const QAudio::Error error = sink_->error();
  if (error != QAudio::NoError && error != QAudio::UnderrunError) {
    device_ = nullptr;
    sink_.reset();
    return;
  }
  // What does not fit in the buffer is dropped, not waited for.
  device_->write(click_);
}

}  // namespace vandrel
