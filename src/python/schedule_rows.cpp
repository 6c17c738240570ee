/*
 * Translates a stimulus schedule between a script's rows and the model's TFreqTab. On the way in,
 * each row is entered as text into a ScheduleRowEditor, so the editor's validation decides what is
 * accepted; the first refused row throws and no partial schedule is returned. The way back reads
 * the stored items directly, without an editor.
 */
#include "python/schedule_rows.h"

#include "app/schedule_editing.h"
#include "platform/error.h"
#include "platform/number_format.h"

namespace vandrel::python {

namespace {

constexpr const char* kRandomMode = "random";

// `row` counts from 0 and the message from 1, so row 6 is reported as input 7.
[[noreturn]] void Fail(std::size_t row, const std::string& problem) {
  throw Error("schedule, input " + FormatInteger(static_cast<std::int64_t>(row) + 1) + ": " +
              problem);
}

}  // namespace

TFreqTab ScheduleFromRows(const std::vector<ScheduleRow>& rows, std::int32_t inputs) {
  if (rows.size() != static_cast<std::size_t>(inputs))
    throw Error("schedule: " + FormatInteger(static_cast<std::int64_t>(rows.size())) +
                " rows where the model has " + FormatInteger(inputs) + " inputs");
  TFreqTab schedule(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const ScheduleRow& row = rows[r];
    const bool random = row.mode == kRandomMode;
    if (!random && row.mode != "ext")
      Fail(r, "mode '" + row.mode + "' is neither \"ext\" nor \"random\"");
    // A random row with no entry passes this test and is left to Validate below.
    if (random && row.entries.size() > 1) Fail(r, "a \"random\" row holds exactly one entry");
    // The schedule editor's own list, checked and stored as its OK does.
    ScheduleRowEditor editor(schedule, r);
    editor.SetMode(random ? "ext random" : "ext");
    for (const auto& [first, second] : row.entries)
      editor.InsertSorted({FormatInteger(first), FormatInteger(second)});
    if (const auto message = editor.Validate()) Fail(r, *message);
    editor.StoreInto(schedule);
  }
  return schedule;
}

std::vector<ScheduleRow> RowsFromSchedule(const TFreqTab& schedule) {
  std::vector<ScheduleRow> rows;
  rows.reserve(schedule.size());
  for (const TFreqRow& stored : schedule) {
    ScheduleRow row;
    // The mode is read from the first item, so a row without items comes back as "ext" with no
    // entries.
    row.mode = !stored.empty() && stored[0].Mode == 1 ? kRandomMode : "ext";
    for (const TFreqItem& e : stored) row.entries.emplace_back(e.Step, e.Freq);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace vandrel::python
