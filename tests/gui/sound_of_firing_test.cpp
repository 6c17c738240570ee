// Options > "Sound of firing": one click per firing of the cell while a run
// goes at real time or slower, heard by a record put in the loudspeaker's
// place; silence as fast as possible and with the item off; the choice
// remembered; and the loudspeaker's own output harmless on a machine
// without sound.
#include <QAudioFormat>
#include <QCoreApplication>
#include <QFile>
#include <QtTest>
#include <memory>
#include <vector>

#include "app/experiment_library.h"
#include "gui/audio_click_output.h"
#include "gui/click_output.h"
#include "gui/program_settings.h"
#include "gui_fixture.h"

using vandrel::RunSpeed;
using vandrel::test::GuiFixture;

Q_DECLARE_METATYPE(vandrel::RunSpeed)

namespace {

// What the loudspeaker would have heard.
struct Heard {
  std::vector<std::int32_t> clicks;  // the steps they were for, in order
  int prepared = 0;                  // runs begun that might click
};

class ClickRecord : public vandrel::ClickOutput {
 public:
  explicit ClickRecord(Heard& heard) : heard_(heard) {}
  void Click(std::int32_t step) override { heard_.clicks.push_back(step); }
  void Prepare() override { ++heard_.prepared; }

 private:
  Heard& heard_;
};

// The experiment whose inputs fire together at 25 Hz from step 0: the cell
// fires every 80 steps or so from the start.
constexpr const char* kExperiment = "refractoriness";

// The steps at which the cell fires in the first `steps` steps of the
// experiment, simulated apart from any window.
std::vector<std::int32_t> Firings(std::int32_t steps) {
  const std::string self = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
  const vandrel::Experiment experiment =
      vandrel::FindExperiment(vandrel::FindExperimentsDirectory(self), kExperiment);
  vandrel::Simulation sim;
  vandrel::RunControl run(sim);
  vandrel::StartFromExperiment(sim, run, experiment);
  std::vector<std::int32_t> firings;
  run.AfterStep = [&](std::int32_t shown) {
    if (sim.TheNeuron.Fired == 1) firings.push_back(shown - 1);
  };
  run.Start(steps);
  return firings;
}

}  // namespace

class SoundOfFiringTest : public GuiFixture {
  Q_OBJECT

  QAction* Sound() const { return Action("Soundoffiring1"); }
  // The experiment opened, the clicks going to `heard`.
  void Listen(Heard& heard) {
    Action((std::string("Experiment_") + kExperiment).c_str())->trigger();
    QVERIFY(messages.isEmpty());
    form->SetClickOutput(std::make_unique<ClickRecord>(heard));
  }

 private slots:
  void offByDefault() {
    QVERIFY(Sound());
    QVERIFY(Sound()->isCheckable());
    QVERIFY(!Sound()->isChecked());
  }

  // A click for each firing, for the firing's step, at the paced speeds.
  void clicksAreTheFiringsWhilePaced_data() {
    QTest::addColumn<RunSpeed>("speed");
    QTest::addColumn<int>("steps");
    QTest::newRow("real time") << RunSpeed::RealTime << 600;
    QTest::newRow("1/10 of real time") << RunSpeed::Tenth << 170;
  }
  void clicksAreTheFiringsWhilePaced() {
    QFETCH(RunSpeed, speed);
    QFETCH(int, steps);
    Heard heard;
    Listen(heard);
    Sound()->trigger();
    form->SetRunSpeed(speed);
    Start(QString::number(steps));
    QCOMPARE(Run().CurrentStep(), steps);
    const std::vector<std::int32_t> firings = Firings(steps);
    QVERIFY(firings.size() >= 2);
    QCOMPARE(heard.clicks, firings);
    QCOMPARE(heard.prepared, 1);
    // A single step outside a run is no run to listen to.
    heard.clicks.clear();
    for (int k = 0; k < 100; ++k) StepButton()->click();
    QVERIFY(heard.clicks.empty());
  }

  // Nothing sounds as fast as possible, nor with the item off.
  void silentAsFastAsPossibleOrWhenOff_data() {
    QTest::addColumn<RunSpeed>("speed");
    QTest::addColumn<bool>("on");
    QTest::newRow("as fast as possible") << RunSpeed::Fastest << true;
    QTest::newRow("off at real time") << RunSpeed::RealTime << false;
  }
  void silentAsFastAsPossibleOrWhenOff() {
    QFETCH(RunSpeed, speed);
    QFETCH(bool, on);
    Heard heard;
    Listen(heard);
    Sound()->setChecked(on);
    form->SetRunSpeed(speed);
    Start("400");
    QCOMPARE(Run().CurrentStep(), 400);
    QVERIFY(!Firings(400).empty());
    QVERIFY(heard.clicks.empty());
    QCOMPARE(heard.prepared, 0);
  }

  // Changed during a run, the speed and the item take effect from the next
  // step: only the firings heard while paced and on click.
  void speedAndItemChangedDuringARun() {
    Heard record;
    Listen(record);
    Sound()->setChecked(true);
    form->SetRunSpeed(RunSpeed::RealTime);
    At(300, [this] { form->SetRunSpeed(RunSpeed::Fastest); });
    At(600, [this] { form->SetRunSpeed(RunSpeed::RealTime); });
    At(900, [this] { Sound()->setChecked(false); });
    Start("1200");
    std::vector<std::int32_t> paced;
    for (const std::int32_t f : Firings(1200))
      if ((f < 299) || (f >= 600 && f < 899)) paced.push_back(f);
    QVERIFY(paced.size() >= 4);
    QCOMPARE(record.clicks, paced);
  }

  void theChoiceIsRemembered() {
    Sound()->trigger();
    QVERIFY(Sound()->isChecked());
    form.reset();
    form = std::make_unique<vandrel::MainWindow>();
    QVERIFY(Sound()->isChecked());
    Sound()->trigger();
    QCOMPARE(vandrel::ProgramSettings().value("run/soundOfFiring").toBool(), false);
    form = std::make_unique<vandrel::MainWindow>();
    QVERIFY(!Sound()->isChecked());
  }

  // The loudspeaker's output where there may be no sound at all (the tests
  // run without a sound card): a paced run with the item on ends as it
  // would silently, and clicks return at once whether or not they play.
  void theLoudspeakerNeverHoldsARunUp() {
    Action((std::string("Experiment_") + kExperiment).c_str())->trigger();
    Sound()->setChecked(true);
    form->SetRunSpeed(RunSpeed::RealTime);
    Start("400");
    QCOMPARE(Run().CurrentStep(), 400);
    QVERIFY(messages.isEmpty());
    vandrel::AudioClickOutput speaker;
    for (int k = 0; k < 1000; ++k) speaker.Click(k);
  }

  // The click made for the common sample formats: a few milliseconds, every
  // channel alike, loud but never at full scale; none for a format it
  // cannot write.
  void theClickFitsTheFormat_data() {
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QAudioFormat::SampleFormat>("kind");
    QTest::newRow("48 kHz mono 16 bit") << 48000 << 1 << QAudioFormat::Int16;
    QTest::newRow("44.1 kHz stereo float") << 44100 << 2 << QAudioFormat::Float;
    QTest::newRow("96 kHz stereo 32 bit") << 96000 << 2 << QAudioFormat::Int32;
    QTest::newRow("8 bit unsigned") << 8000 << 1 << QAudioFormat::UInt8;
    QTest::newRow("no rate") << 0 << 1 << QAudioFormat::Int16;
  }
  void theClickFitsTheFormat() {
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(QAudioFormat::SampleFormat, kind);
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(channels);
    format.setSampleFormat(kind);
    const QByteArray click = vandrel::AudioClickOutput::ClickSamples(format);
    if (kind == QAudioFormat::UInt8 || rate == 0) {
      QVERIFY(click.isEmpty());
      return;
    }
    QCOMPARE(click.size(), qsizetype(rate * 3 / 1000) * format.bytesPerFrame());
    double peak = 0;
    for (int frame = 0; frame < click.size() / format.bytesPerFrame(); ++frame) {
      const char* at = click.constData() + frame * format.bytesPerFrame();
      const float first = format.normalizedSampleValue(at);
      for (int c = 1; c < channels; ++c)
        QCOMPARE(format.normalizedSampleValue(at + c * format.bytesPerSample()), first);
      peak = std::max(peak, double(std::abs(first)));
    }
    QVERIFY2(peak > 0.1 && peak < 0.9, qPrintable(QString::number(peak)));
    // It dies away: the last millisecond is far quieter than the peak.
    const char* tail = click.constData() + click.size() - format.bytesPerFrame();
    QVERIFY(std::abs(format.normalizedSampleValue(tail)) < peak / 20);
  }
};

QTEST_MAIN(SoundOfFiringTest)
#include "sound_of_firing_test.moc"
