// The page's view of the program, through embind: a Session (WebSession)
// and a ScheduleEditor (the schedule dialogs' row editor), with what the page
// shows handed over as JavaScript values. Every check and every message is
// the layers' own; a refused value comes back as its message, so that the
// page can show it as the desktop program's error box does.
#include <emscripten/bind.h>
#include <emscripten/heap.h>
#include <emscripten/val.h>
#include <malloc.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/firing_click.h"
#include "app/run_arguments.h"
#include "app/schedule_editing.h"
#include "app/steps_field.h"
#include "archive/experiment.h"
#include "archive/initial_values.h"
#include "archive/schedule_file.h"
#include "archive/simulation_files.h"
#include "model/cell_parameters.h"
#include "platform/error.h"
#include "platform/number_format.h"
#include "views/chart_labels.h"
#include "views/linear_chart.h"
#include "views/model_legend.h"
#include "views/model_picture.h"
#include "views/numerical_table.h"
#include "views/phase_axes.h"
#include "views/simulated_time.h"
#include "web/web_session.h"

namespace vandrel::web {

namespace {

using emscripten::val;

// What the page's memory can still grow by: the heap's limit less what the
// allocator holds.
std::optional<std::uint64_t> PageMemoryLeft() {
  const std::uint64_t max = emscripten_get_heap_max();
  const struct mallinfo info = mallinfo();
  const auto used = static_cast<std::uint64_t>(info.uordblks);
  return max > used ? max - used : 0;
}

ViewKind KindNamed(const std::string& name) {
  const std::optional<ViewKind> kind = ViewKindNamed(name);
  if (!kind) throw Error("unknown view " + name);
  return *kind;
}

val Strings(const std::vector<std::string>& texts) {
  val a = val::array();
  for (const std::string& t : texts) a.call<void>("push", t);
  return a;
}

std::string Hex(TColor c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
  return buf;
}

// The call's Error as its message; an empty text when it succeeded.
template <class F>
std::string MessageOf(F&& call) {
  try {
    call();
    return {};
  } catch (const std::exception& e) {
    return e.what();
  }
}

constexpr char kSeparator = '.';
// Where the build embeds the library of experiments (src/web/CMakeLists.txt).
constexpr const char* kExperimentsRoot = "/experiments/";

// {value} of the call (or under the name `key`), or {error} with its message.
template <class F>
val Checked(F&& call, const char* key = "value") {
  val r = val::object();
  try {
    r.set(key, call());
  } catch (const std::exception& e) {
    r.set("error", std::string(e.what()));
  }
  return r;
}

}  // namespace

// The schedule dialogs' row editor, as the page edits one input's row.
class ScheduleEditor {
 public:
  ScheduleEditor(WebSession& session, std::size_t index)
      : session_(session), editor_(session.EditRow(index)) {}

  std::string Caption() const { return editor_.InputCaption(); }
  val ModeItems() const { return Strings(ScheduleRowEditor::ModeItems()); }
  std::string Mode() const { return editor_.ModeText(); }
  void SetMode(const std::string& text) { editor_.SetMode(text); }
  val Captions() const {
    val c = val::object();
    c.set("first", editor_.Captions().First);
    c.set("second", editor_.Captions().Second);
    const ColumnCaptions labels = EntryLabelsForMode(editor_.ModeText());
    c.set("firstLabel", labels.First);
    c.set("secondLabel", labels.Second);
    return c;
  }
  val Entries() const {
    val a = val::array();
    for (const EntryTexts& e : editor_.Entries()) a.call<void>("push", Strings({e.First, e.Second}));
    return a;
  }
  // The new entry's message, or an empty text when it was inserted.
  std::string Insert(const std::string& first, const std::string& second) {
    if (const auto message = ValidateEntry(first, second)) return *message;
    editor_.InsertSorted({first, second});
    return {};
  }
  void Remove(const val& indices) {
    std::vector<std::size_t> list;
    const auto n = indices["length"].as<std::size_t>();
    for (std::size_t i = 0; i < n; ++i) list.push_back(indices[i].as<std::size_t>());
    editor_.Remove(list);
  }
  // OK: the message when the row may not be stored; else it is stored.
  std::string Store() {
    if (const auto message = editor_.Validate()) return *message;
    return MessageOf([&] { session_.StoreRow(editor_); });
  }

 private:
  WebSession& session_;
  ScheduleRowEditor editor_;
};

class Session {
 public:
  // seed: decimal digits, or an empty text for a seed from the clock.
  explicit Session(const std::string& seed) : session_(ParseSeed(seed), PageMemoryLeft) {}

  // The seed as the run's own check takes it (decimal digits, 0 to 2^64 - 1),
  // or none: an empty text, or one the check refuses.
  static std::optional<std::uint64_t> ParseSeed(const std::string& text) {
    const std::optional<WholeNumber> number = WholeNumberWritten(text, false);
    if (!number) return std::nullopt;
    try {
      return CheckedSeed(*number);
    } catch (const ArgumentError&) {
      return std::nullopt;
    }
  }

  // ---- Run ----
  void Start(std::int32_t steps) { session_.Start(steps); }
  void Stop() { session_.Stop(); }
  int Advance(double budgetMs) { return static_cast<int>(session_.Advance(budgetMs)); }
  double WaitMs() const { return session_.WaitMs(); }
  std::string Step() { return MessageOf([&] { session_.Step(); }); }
  void New() { session_.New(); }
  bool Going() const { return session_.Going(); }
  // {message, shortOfMemory} of the last run's pause; null when it did not.
  val Paused() const {
    const auto reason = session_.Paused();
    if (!reason) return val::null();
    val v = val::object();
    v.set("message", reason->Message);
    v.set("shortOfMemory", reason->ShortOfMemory);
    return v;
  }
  void SetSpeed(int speed) { session_.SetSpeed(static_cast<RunSpeed>(speed)); }
  int Speed() const { return static_cast<int>(session_.Speed()); }
  void SetPauseAtScheduleChanges(bool on) { session_.SetPauseAtScheduleChanges(on); }
  void SetSoundOfFiring(bool on) { session_.SetSoundOfFiring(on); }
  // The steps of the firings to click for since the last call: [step, ...].
  val TakeFiringsHeard() {
    val a = val::array();
    for (const std::int32_t step : session_.TakeFiringsHeard()) a.call<void>("push", step);
    return a;
  }
  int StepsPerSecond() const { return session_.StepsPerSecond(); }
  // The click as samples from -1 to 1 at the audio output's rate: a
  // Float32Array of its own.
  static val FiringClick(int sampleRate) {
    std::vector<float> samples(static_cast<std::size_t>(FiringClickFrames(sampleRate)));
    for (std::size_t i = 0; i < samples.size(); ++i)
      samples[i] = static_cast<float>(FiringClickValue(static_cast<std::int32_t>(i), sampleRate));
    return val::global("Float32Array").new_(val(emscripten::typed_memory_view(samples.size(), samples.data())));
  }
  // The Steps field's text: {value} or {error}, the desktop program's message.
  static val StepsOf(const std::string& text) {
    return Checked([&] { return val(ParseStepsField(text)); });
  }
  // The URL's seed: {value} (decimal digits) or {error}.
  static val CheckSeed(const std::string& text) {
    return Checked([&] {
      const std::optional<std::uint64_t> v = ParseSeed(text);
      if (!v) throw Error("'" + text + "' is not a whole number from 0 to 18446744073709551615");
      return val(std::to_string(*v));
    });
  }
  // The URL's views, as vandrel-batch's --views names them: {value} (the
  // names, in the views' order) or {error}.
  static val CheckViews(const std::string& list) {
    return Checked([&] {
      std::vector<std::string> names;
      for (const ViewKind kind : CheckedViews(ViewNamesIn(list)))
        names.emplace_back(ViewKindInfoOf(kind).Name);
      return Strings(names);
    });
  }

  // ---- State ----
  int CurrentStep() const { return session_.CurrentStep(); }
  int Firings() const { return session_.Firings(); }
  int FiringRateHz() const { return session_.FiringRateHz(); }
  std::string ModelTime() const { return FormatStepsAsMs(session_.CurrentStep(), kSeparator); }
  int InputCount() const { return session_.Sim().TheNeuron.NE + session_.Sim().TheNeuron.NI; }
  int ExcitatoryCount() const { return session_.Sim().TheNeuron.NE; }

  // ---- Views ----
  void OpenView(const std::string& name) { session_.OpenView(KindNamed(name)); }
  void CloseView(const std::string& name) { session_.CloseView(KindNamed(name)); }
  bool IsViewOpen(const std::string& name) const { return session_.Sim().IsViewOpen(KindNamed(name)); }
  static val ViewNames() {
    val a = val::array();
    for (const ViewKindInfo& info : kViewKinds) {
      val v = val::object();
      v.set("name", std::string(info.Name));
      v.set("title", std::string(info.Title));
      a.call<void>("push", v);
    }
    return a;
  }
  double ViewRevision(const std::string& name) const {
    return static_cast<double>(session_.ViewRevision(KindNamed(name)));
  }
  int PictureWidth(const std::string& name) const {
    const Picture* p = session_.PictureOf(KindNamed(name));
    return p ? p->Width() : 0;
  }
  int PictureHeight(const std::string& name) const {
    const Picture* p = session_.PictureOf(KindNamed(name));
    return p ? p->Height() : 0;
  }
  // A view of the wasm memory: copy it before the next call.
  val PictureRgba(const std::string& name) {
    const std::vector<std::uint8_t>& bytes = session_.PictureRgba(KindNamed(name));
    return val(emscripten::typed_memory_view(bytes.size(), bytes.data()));
  }

  std::string SomaSvg() const { return session_.SomaSvg(); }

  // The numerical values as the lines of "numerical.txt": the titles, then
  // one row of fields per position.
  val NumericalRows() const {
    const TNeuron& n = session_.Sim().TheNeuron;
    val rows = val::array();
    std::vector<std::string> titles(kNumericalFileTitles.begin(), kNumericalFileTitles.end());
    rows.call<void>("push", Strings(titles));
    for (std::int32_t r = 1; r <= n.NE + 1; ++r) {
      const auto fields = NumericalFields(n, r);
      rows.call<void>("push", Strings({fields.begin(), fields.end()}));
    }
    return rows;
  }

  // The linear chart's paging and labels.
  void LinearPage(const std::string& where) {
    LinearChart* c = session_.Sim().Views().Linear();
    if (!c) return;
    if (where == "previous") c->ShowPrevious();
    if (where == "next") c->ShowNext();
    if (where == "first") c->ShowPage(0);
    if (where == "last") c->ShowPage(c->PageCount() - 1);
  }
  void SetLinearFollows(bool follows) {
    if (LinearChart* c = session_.Sim().Views().Linear()) c->SetFollowsRun(follows);
  }
  val LinearInfo() const {
    val info = val::object();
    const LinearChart* c = session_.Sim().Views().Linear();
    if (!c) return info;
    info.set("page", PageNumberText(c->PageIndex(), c->PageCount()));
    info.set("steps", PageStepsText(c->PageSteps(c->PageIndex()), kSeparator));
    info.set("canPrevious", c->CanGoPrevious());
    info.set("canNext", c->CanGoNext());
    info.set("follows", c->FollowsRun());
    val rows = val::array();
    for (const ChartRowLabel& l : ChartRowLabels(session_.Sim().TheNeuron, session_.Sim().TopMargin)) {
      val row = val::object();
      row.set("kind", static_cast<int>(l.Kind));
      row.set("y", l.Y);
      row.set("text", l.Text);
      rows.call<void>("push", row);
    }
    info.set("rows", rows);
    return info;
  }

  static val PhaseTicks() {
    auto list = [](const std::vector<PhaseTick>& ticks) {
      val a = val::array();
      for (const PhaseTick& t : ticks) {
        val v = val::object();
        v.set("pixel", t.Pixel);
        v.set("steps", t.Steps);
        a.call<void>("push", v);
      }
      return a;
    };
    val v = val::object();
    v.set("last", list(PhaseLastIntervalTicks()));
    v.set("previous", list(PhasePreviousIntervalTicks()));
    return v;
  }

  val ModelLegend() const {
    auto list = [](const std::vector<LegendEntry>& entries) {
      val a = val::array();
      for (const LegendEntry& e : entries) {
        val v = val::object();
        v.set("color", Hex(e.Color));
        v.set("text", e.Text);
        a.call<void>("push", v);
      }
      return a;
    };
    // The open picture's colours; a closed one would be drawn in the defaults.
    const ModelPicture* picture = session_.Sim().Views().Model();
    const ModelLayout defaults;
    const ModelLayout& layout = picture ? picture->Layout() : defaults;
    val v = val::object();
    v.set("potential", list(PotentialLegend(layout)));
    v.set("memory", list(MemoryLegend(layout)));
    return v;
  }

  // ---- Parameters ----
  val Parameters() const {
    const ParameterValues values = ParameterValuesOf(session_.Sim().TheNeuron);
    const ParameterValues defaults = DefaultParameterValues();
    val a = val::array();
    const auto params = EditableParameters();
    for (std::size_t i = 0; i < params.size(); ++i) {
      const ParameterInfo& p = params[i];
      val v = val::object();
      v.set("name", std::string(p.Name));
      v.set("explanation", std::string(p.Explanation));
      v.set("unit", std::string(p.Unit));
      v.set("range", RangeMessage(p, kSeparator));
      v.set("value", FormatParameterValue(p, values[i], kSeparator));
      v.set("default", FormatParameterValue(p, defaults[i], kSeparator));
      a.call<void>("push", v);
    }
    return a;
  }
  val FixedParameters() const {
    val a = val::array();
    for (const ParameterInfo& p : vandrel::FixedParameters()) {
      val v = val::object();
      v.set("name", std::string(p.Name));
      v.set("explanation", std::string(p.Explanation));
      v.set("unit", std::string(p.Unit));
      v.set("value", FixedParameterValue(session_.Sim().TheNeuron, p));
      a.call<void>("push", v);
    }
    return a;
  }
  // The form's texts, one per editable parameter in order: the first
  // message (as the desktop dialog shows it) and nothing changed, or an
  // empty text and the values in force.
  std::string SetParameters(const val& texts) {
    const auto params = EditableParameters();
    if (texts["length"].as<std::size_t>() != params.size()) return "wrong number of values";
    ParameterValues values{};
    for (std::size_t i = 0; i < params.size(); ++i) {
      try {
        values[i] = ParseParameterValue(params[i], texts[i].as<std::string>(), kSeparator);
      } catch (const Error& e) {
        return e.what();
      }
    }
    if (const auto fault = FindParameterFault(values, kSeparator)) return fault->Message;
    return MessageOf([&] { ApplyParameterValues(session_.Sim().TheNeuron, values); });
  }

  // ---- Schedule ----
  val ScheduleRows() const {
    val a = val::array();
    for (const InputListRow& r : InputListRows(session_.Sim().Stim.FreqTab()))
      a.call<void>("push", Strings({r.Input, r.Mode, r.Values}));
    return a;
  }
  ScheduleEditor* EditRow(int index) {
    if (index < 0 || index >= InputCount()) return nullptr;
    return new ScheduleEditor(session_, static_cast<std::size_t>(index));
  }
  // The schedule as "frequencies.txt" holds it, written into dir.
  std::string WriteSchedule(const std::string& dir) const {
    return MessageOf([&] {
      WriteFrequenciesFile(session_.Sim().TheNeuron, session_.Sim().Stim.FreqTab(), dir);
    });
  }
  // A "frequencies.txt" read back as the schedule; its message when it is
  // not one (nothing changed then).
  std::string ReadSchedule(const std::string& path) {
    return MessageOf([&] { session_.SetSchedule(ReadFrequenciesFile(path, InputCount())); });
  }

  // ---- Files ----
  // {dir} of the saved simulation, or {error}.
  val Save(const std::string& base, const std::string& description) {
    return Checked([&] { return session_.Save(base, description); }, "dir");
  }
  // {description} of the opened simulation, or {error} and nothing changed.
  val Open(const std::string& dir) {
    return Checked([&] { return session_.Open(dir); }, "description");
  }
  // The experiments the page carries: [{name, title, steps}], in teaching order.
  static val Experiments() {
    return Checked([&] {
      val a = val::array();
      for (const Experiment& e : ListExperiments(kExperimentsRoot)) {
        val v = val::object();
        v.set("name", e.Name);
        v.set("title", e.Title);
        v.set("steps", e.Steps);
        a.call<void>("push", v);
      }
      return a;
    });
  }
  // {title, steps, lesson, description} of the experiment begun, or {error}.
  val OpenExperiment(const std::string& name) {
    return Checked([&] {
      const Experiment e = session_.OpenExperiment(kExperimentsRoot, name);
      val v = val::object();
      v.set("title", e.Title);
      v.set("steps", e.Steps);
      v.set("lesson", e.Lesson);
      return v;
    });
  }

  std::string StartTrace(const std::string& path) {
    return MessageOf([&] { session_.StartTrace(path); });
  }
  std::string StopTrace() { return session_.StopTrace().value_or(std::string()); }
  bool Tracing() const { return session_.Tracing(); }

 private:
  WebSession session_;
};

EMSCRIPTEN_BINDINGS(vandrel) {
  using emscripten::allow_raw_pointers;
  emscripten::class_<ScheduleEditor>("ScheduleEditor")
      .function("caption", &ScheduleEditor::Caption)
      .function("modeItems", &ScheduleEditor::ModeItems)
      .function("mode", &ScheduleEditor::Mode)
      .function("setMode", &ScheduleEditor::SetMode)
      .function("captions", &ScheduleEditor::Captions)
      .function("entries", &ScheduleEditor::Entries)
      .function("insert", &ScheduleEditor::Insert)
      .function("remove", &ScheduleEditor::Remove)
      .function("store", &ScheduleEditor::Store);
  emscripten::class_<Session>("Session")
      .constructor<std::string>()
      .class_function("stepsOf", &Session::StepsOf)
      .class_function("checkSeed", &Session::CheckSeed)
      .class_function("checkViews", &Session::CheckViews)
      .class_function("viewNames", &Session::ViewNames)
      .class_function("phaseTicks", &Session::PhaseTicks)
      .function("start", &Session::Start)
      .function("stop", &Session::Stop)
      .function("advance", &Session::Advance)
      .function("waitMs", &Session::WaitMs)
      .function("step", &Session::Step)
      .function("newSimulation", &Session::New)
      .function("going", &Session::Going)
      .function("paused", &Session::Paused)
      .function("setSpeed", &Session::SetSpeed)
      .function("speed", &Session::Speed)
      .function("setPauseAtScheduleChanges", &Session::SetPauseAtScheduleChanges)
      .function("setSoundOfFiring", &Session::SetSoundOfFiring)
      .function("takeFiringsHeard", &Session::TakeFiringsHeard)
      .function("stepsPerSecond", &Session::StepsPerSecond)
      .class_function("firingClick", &Session::FiringClick)
      .function("currentStep", &Session::CurrentStep)
      .function("firings", &Session::Firings)
      .function("firingRateHz", &Session::FiringRateHz)
      .function("modelTime", &Session::ModelTime)
      .function("inputCount", &Session::InputCount)
      .function("excitatoryCount", &Session::ExcitatoryCount)
      .function("openView", &Session::OpenView)
      .function("closeView", &Session::CloseView)
      .function("isViewOpen", &Session::IsViewOpen)
      .function("viewRevision", &Session::ViewRevision)
      .function("pictureWidth", &Session::PictureWidth)
      .function("pictureHeight", &Session::PictureHeight)
      .function("pictureRgba", &Session::PictureRgba)
      .function("numericalRows", &Session::NumericalRows)
      .function("somaSvg", &Session::SomaSvg)
      .function("linearPage", &Session::LinearPage)
      .function("setLinearFollows", &Session::SetLinearFollows)
      .function("linearInfo", &Session::LinearInfo)
      .function("modelLegend", &Session::ModelLegend)
      .function("parameters", &Session::Parameters)
      .function("fixedParameters", &Session::FixedParameters)
      .function("setParameters", &Session::SetParameters)
      .function("scheduleRows", &Session::ScheduleRows)
      .function("editRow", &Session::EditRow, allow_raw_pointers())
      .function("writeSchedule", &Session::WriteSchedule)
      .function("readSchedule", &Session::ReadSchedule)
      .function("save", &Session::Save)
      .function("open", &Session::Open)
      .class_function("experiments", &Session::Experiments)
      .function("openExperiment", &Session::OpenExperiment)
      .function("startTrace", &Session::StartTrace)
      .function("stopTrace", &Session::StopTrace)
      .function("tracing", &Session::Tracing);
}

}  // namespace vandrel::web
