// The desktop program's run loop on Qt's offscreen platform: a whole run
// clicked through the main window, with its event pump, display pacing and
// the repaints of the open views; and a run paced to real time, whose wall
// time should be one second per 2000 steps and whose processor time a small
// part of it (the cpu_share counter: the process's processor time over the
// wall time).
#include <benchmark/benchmark.h>

#include <time.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <chrono>
#include <cstdint>

#include "gui/application.h"
#include "gui/main_window.h"
#include "gui/program_settings.h"
#include "gui/view_windows/view_window.h"

namespace {

void Run(vandrel::MainWindow& form, std::int64_t steps) {
  // The last run is nobody's work to keep: New asks nothing.
  form.simulation().MarkKept();
  form.NewSimulation();
  form.findChild<QLineEdit*>(QStringLiteral("LabeledEdit1"))->setText(QString::number(steps));
  // The run goes in slices from the event loop until its end.
  QEventLoop loop;
  QObject::connect(&form, &vandrel::MainWindow::RunFinished, &loop, &QEventLoop::quit);
  form.StartOrStop();
  if (form.runControl().Looping()) loop.exec();
  // The final state reaches the screen.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Shows the main window at `speed`, with all four views open or none.
void Prepare(vandrel::MainWindow& form, vandrel::RunSpeed speed, bool allViews) {
  form.show();
  // The main window takes the speed remembered by the benchmark before.
  form.SetRunSpeed(speed);
  // Each view in a window of its own, at its pictures' actual size.
  form.UseSeparateWindows();
  for (const vandrel::ViewKindInfo& info : vandrel::kViewKinds) {
    if (allViews)
      form.ShowView(info.Kind);
    else if (vandrel::ViewWindow* window = form.viewWindow(info.Kind))
      window->close();
  }
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Ends the program as Exit does; the runs were nobody's work to keep, so
// nothing is asked and no unsaved copy is left for the next benchmark's
// window to offer.
void Finish(vandrel::MainWindow& form) {
  form.simulation().MarkKept();
  form.close();
}

// The long-term potentiation demonstration with all four views open.
void BM_GuiRunAllViews(benchmark::State& state) {
  vandrel::MainWindow form;
  Prepare(form, vandrel::RunSpeed::Fastest, true);
  for (auto _ : state) Run(form, 2000);
  state.SetItemsProcessed(state.iterations() * 2000);
  Finish(form);
}
BENCHMARK(BM_GuiRunAllViews)->Unit(benchmark::kMillisecond)->UseRealTime();

// The processor time of the whole process (every thread), in seconds.
double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The demonstration at "Real time" with all four views open: 2000 steps,
// one second of model time, should take 1.00 s of wall time.
void BM_GuiRealTimeRunAllViews(benchmark::State& state) {
  vandrel::MainWindow form;
  Prepare(form, vandrel::RunSpeed::RealTime, true);
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    const double cpu0 = ProcessCpuSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    Run(form, 2000);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    cpu += ProcessCpuSeconds() - cpu0;
  }
  state.counters["wall_s"] = benchmark::Counter(wall / static_cast<double>(state.iterations()));
  state.counters["cpu_share"] = benchmark::Counter(cpu / wall);
  state.SetItemsProcessed(state.iterations() * 2000);
  Finish(form);
}
BENCHMARK(BM_GuiRealTimeRunAllViews)->Unit(benchmark::kMillisecond)->UseRealTime();

// A long run with no view open: the cost of the loop and its slices.
void BM_GuiRunNoViews(benchmark::State& state) {
  vandrel::MainWindow form;
  Prepare(form, vandrel::RunSpeed::Fastest, false);
  for (auto _ : state) Run(form, 200000);
  state.SetItemsProcessed(state.iterations() * 200000);
  Finish(form);
}
BENCHMARK(BM_GuiRunNoViews)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Without a platform given: the offscreen one with a usual desktop's
  // screen (1920 x 1080), on which every view window opens at its pictures'
  // actual size; its default screen of 800 x 600 would make the larger ones
  // scale their pictures at every repaint.
  const QTemporaryDir screen;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    const QString config = screen.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly))
      file.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1080,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
  }
  vandrel::Application app(argc, argv);
  // The windows remember their places and the run speed: in a directory of the benchmark's
  // own, never in the user's settings.
  const QTemporaryDir settings;
  vandrel::KeepSettingsIn(settings.path());
  // A benchmark has nobody to close a message box: errors end it.
  vandrel::Application::SetErrorDisplay([](const QString& message) {
    qFatal("error during the run: %s", qPrintable(message));
  });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
