// The desktop program's run loop on Qt's offscreen platform: a whole run
// clicked through the main window, with its event pump, display pacing and
// the repaints of the open views.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdint>

#include "gui/application.h"
#include "gui/main_window.h"

namespace {

void Run(vandrel::TForm1& form, std::int64_t steps) {
  form.New1Click();
  form.findChild<QLineEdit*>(QStringLiteral("LabeledEdit1"))->setText(QString::number(steps));
  form.StartStopClick();
  // The final state reaches the screen.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The long-term potentiation demonstration with all four views open.
void BM_GuiRunAllViews(benchmark::State& state) {
  vandrel::TForm1 form;
  form.show();
  for (const vandrel::ViewKindInfo& info : vandrel::kViewKinds) form.ShowView(info.Kind);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  for (auto _ : state) Run(form, 2000);
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_GuiRunAllViews)->Unit(benchmark::kMillisecond)->UseRealTime();

// A long run with no view open: the cost of the loop and its event pump.
void BM_GuiRunNoViews(benchmark::State& state) {
  vandrel::TForm1 form;
  form.show();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  for (auto _ : state) Run(form, 200000);
  state.SetItemsProcessed(state.iterations() * 200000);
}
BENCHMARK(BM_GuiRunNoViews)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  vandrel::Application app(argc, argv);
  // The windows remember their places: in a directory of the benchmark's
  // own, never in the user's settings.
  const QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  // A benchmark has nobody to close a message box: errors end it.
  vandrel::Application::SetErrorDisplay([](const QString& message) {
    qFatal("error during the run: %s", qPrintable(message));
  });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
