#include "web/web_session.h"

#include <chrono>
#include <utility>

#include "app/experiment_library.h"
#include "app/open_simulation.h"
#include "app/save_commands.h"
#include "app/schedule_pause.h"
#include "views/linear_chart.h"
#include "views/model_picture.h"
#include "views/numerical_table.h"
#include "views/phase_map.h"
#include "views/soma_potential_plot.h"
#include "platform/svg_file.h"

namespace vandrel::web {

namespace {

double NowMs() {
  return std::chrono::duration<double, std::milli>(RunPacer::SteadyNow()).count();
}

}  // namespace

WebSession::WebSession(std::optional<std::uint64_t> seed, MemoryGauge memoryLeft)
    : sim_(seed), run_(sim_, std::move(memoryLeft)) {}

void WebSession::AfterStep(std::int32_t shown) {
  // The state just reached, before the page can change it. A failure ends
  // the recording; the page learns it when it stops the recording.
  (void)trace_.Step(shown - 1, sim_.TheNeuron);
  (void)pacer_.StepDone();
  if (soundOfFiring_ && pacer_.Paced() && run_.Running() && sim_.Rate().LastStepFired())
    firingsHeard_.push_back(sim_.Rate().LastStep());
}

void WebSession::HookSteps() {
  // Only a run with something to do after each step has a hook to call: one
  // without runs its steps with nothing between them.
  if (trace_.Active() || pacer_.Paced()) {
    if (!run_.AfterStep) run_.AfterStep = [this](std::int32_t shown) { AfterStep(shown); };
  } else {
    run_.AfterStep = nullptr;
  }
}

void WebSession::SetSoundOfFiring(bool on) {
  soundOfFiring_ = on;
  if (!on) firingsHeard_.clear();
}

std::vector<std::int32_t> WebSession::TakeFiringsHeard() {
  std::vector<std::int32_t> steps;
  steps.swap(firingsHeard_);
  return steps;
}

void WebSession::Start(std::int32_t steps) {
  if (run_.Looping()) return;
  run_.Begin(steps);
  pacer_.Begin();
}

void WebSession::Stop() { run_.Stop(); }

RunState WebSession::Advance(double budgetMs) {
  if (!run_.Looping()) return RunState::Idle;
  HookSteps();
  const double end = NowMs() + budgetMs;
  bool more = true;
  if (pacer_.Paced()) {
    // The steps that are due, one slice each: the pace is the pacer's.
    while (more && pacer_.Remaining() == RunPacer::Duration::zero() && NowMs() < end)
      more = run_.RunSlice(1);
  } else {
    // Slices long enough that the clock, a call out to the browser, is read
    // rarely, short enough to end near the budget: their length follows the
    // speed the run goes at.
    double now = NowMs();
    while (more && now < end) {
      more = run_.RunSlice(chunk_);
      const double then = now;
      now = NowMs();
      if (now - then < kChunkMs / 2 && chunk_ < kMaxChunk) chunk_ *= 2;
      else if (now - then > kChunkMs * 2 && chunk_ > 1) chunk_ /= 2;
    }
  }
  if (run_.Looping()) return RunState::Going;
  return Paused() ? RunState::Paused : RunState::Idle;
}

double WebSession::WaitMs() const {
  return std::chrono::duration<double, std::milli>(pacer_.Remaining()).count();
}

void WebSession::Step() {
  HookSteps();
  run_.Step();
}

void WebSession::New() {
  run_.Stop();
  (void)trace_.Stop();
  run_.New();
}

std::optional<PauseReason> WebSession::Paused() const {
  if (run_.ShortOfMemory()) return PauseReason{MemoryShortageMessage(*run_.ShortOfMemory()), true};
  if (run_.PausedBeforeChange())
    return PauseReason{SchedulePauseMessage(sim_.Stim, *run_.PausedBeforeChange()), false};
  return std::nullopt;
}

std::int32_t WebSession::Firings() const {
  return static_cast<std::int32_t>(sim_.TheNeuron.SpikeTimes.size());
}

const Picture* WebSession::PictureOf(ViewKind kind) const {
  switch (kind) {
    case ViewKind::Numerical:
      return nullptr;
    case ViewKind::Linear:
      if (const LinearChart* c = sim_.Views().Linear()) return &c->ShownPage();
      return nullptr;
    case ViewKind::Phase:
      if (const PhaseMap* m = sim_.Views().Phase()) return &m->Image();
      return nullptr;
    case ViewKind::Model:
      if (const ModelPicture* m = sim_.Views().Model()) return &m->Image();
      return nullptr;
    case ViewKind::Soma:  // lines and texts, no raster (SomaSvg)
      return nullptr;
  }
  return nullptr;
}

const std::vector<std::uint8_t>& WebSession::PictureRgba(ViewKind kind) {
  rgba_.clear();
  const Picture* p = PictureOf(kind);
  if (p == nullptr) return rgba_;
  const std::size_t pixels = static_cast<std::size_t>(p->Width()) * p->Height();
  rgba_.resize(pixels * 4);
  const std::uint8_t* src = p->Data();
  std::uint8_t* dst = rgba_.data();
  for (std::size_t i = 0; i < pixels; ++i, src += 3, dst += 4) {
    dst[0] = src[0];
    dst[1] = src[1];
    dst[2] = src[2];
    dst[3] = 255;
  }
  return rgba_;
}

std::uint64_t WebSession::ViewRevision(ViewKind kind) const {
  switch (kind) {
    case ViewKind::Numerical:
      if (const auto* t = sim_.Views().Numerical()) return t->Revision();
      return 0;
    case ViewKind::Linear:
      if (const auto* c = sim_.Views().Linear()) return c->Revision();
      return 0;
    case ViewKind::Phase:
      if (const auto* m = sim_.Views().Phase()) return m->Revision();
      return 0;
    case ViewKind::Model:
      if (const auto* m = sim_.Views().Model()) return m->Revision();
      return 0;
    case ViewKind::Soma:  // changes with every step it records
      return sim_.Views().Soma() ? static_cast<std::uint64_t>(run_.CurrentStep()) + 1 : 0;
  }
  return 0;
}

std::string WebSession::SomaSvg() const {
  const SomaPotentialPlot* plot = sim_.Views().Soma();
  return plot ? SvgDocument(plot->Picture()) : std::string();
}

std::string WebSession::Save(const std::string& base, const std::string& description) {
  // The linear chart's pages go with it when it is open, as vandrel-batch
  // saves them.
  return SaveAsNewDatabase(sim_, base, description, sim_.IsViewOpen(ViewKind::Linear));
}

std::string WebSession::Open(const std::string& dir) {
  // Read and checked whole before anything changes.
  const SavedSimulation saved = ReadSavedSimulation(dir, sim_.TheNeuron);
  (void)trace_.Stop();
  StartFromSaved(sim_, run_, saved);
  return saved.Description;
}

Experiment WebSession::OpenExperiment(const std::string& root, const std::string& name) {
  Experiment experiment = FindExperiment(root, name);
  (void)trace_.Stop();
  StartFromExperiment(sim_, run_, experiment);
  return experiment;
}

void WebSession::StartTrace(const std::string& path) { (void)trace_.Start(path, sim_.TheNeuron); }

std::optional<std::string> WebSession::StopTrace() { return trace_.Stop(); }

ScheduleRowEditor WebSession::EditRow(std::size_t index) const {
  return ScheduleRowEditor(sim_.Stim.FreqTab(), index);
}

void WebSession::StoreRow(const ScheduleRowEditor& row) {
  TFreqTab tab = sim_.Stim.FreqTab();
  row.StoreInto(tab);
  SetSchedule(tab);
}

void WebSession::SetSchedule(const TFreqTab& tab) {
  if (tab != sim_.Stim.FreqTab()) sim_.Stim.SetFreqTab(tab);
  // A fresh simulation programs its generators at its first step; doing it
  // now as well would draw the random inputs' seeds once more, and a run
  // with a fixed seed would no longer be vandrel-batch's run of that seed.
  if (!run_.Fresh()) ApplyInitialSchedule(sim_.Stim);
}

}  // namespace vandrel::web
