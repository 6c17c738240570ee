/*
 * Shows the schedule as texts and carries one row of it through an edit. ScheduleRowEditor copies
 * the row into sorted text entries, and every change touches that copy alone until StoreInto
 * writes it to a table. Validate is to be called before StoreInto. The mode text decides how much
 * of the copy counts: "ext" keeps every entry, any other text only the first in sorted order.
 */
#include "app/schedule_editing.h"

#include <algorithm>

#include "platform/error.h"
#include "platform/number_format.h"

namespace vandrel {

namespace {

// Zero also stands for a text that does not parse, so a caller that must tell the two apart has to
// parse the text first, as Validate does.
std::int32_t ValueOr0(const std::string& text) { return ParseWholeNumber(text).value_or(0); }

}  // namespace

std::vector<InputListRow> InputListRows(const TFreqTab& tab) {
  std::vector<InputListRow> list;
  list.reserve(tab.size());
  for (std::size_t i = 0; i < tab.size(); ++i) {
    const TFreqRow& row = tab[i];
    InputListRow out;
    out.Input = std::to_string(i + 1);
    // A row without entries has no mode to read and is listed as "ext" with empty values.
    out.Mode = !row.empty() && row[0].Mode != 0 ? "ext random" : "ext";
    for (std::size_t k = 0; k < row.size() && k < 3; ++k) {
      out.Values += '(';
      out.Values += std::to_string(row[k].Step);
      out.Values += ',';
      out.Values += std::to_string(row[k].Freq);
      out.Values += ")  ";
    }
    if (row.size() > 3) out.Values += "...";
    list.push_back(std::move(out));
  }
  return list;
}

int CompareEntries(const EntryTexts& a, const EntryTexts& b) {
  // The values are compared rather than subtracted, as the difference of two 32-bit numbers can
  // overflow.
  const std::int32_t x = ValueOr0(a.First), y = ValueOr0(b.First);
  return x < y ? -1 : (x > y ? 1 : 0);
}

std::optional<std::string> ValidateEntry(const std::string& first,
                                               const std::string& second) {
  if (first.empty() || second.empty()) return std::string(kMsgFillAll);
  if (!ParseWholeNumber(first) || !ParseWholeNumber(second)) return std::string(kMsgNotWhole);
  return std::nullopt;
}

std::optional<ColumnCaptions> ColumnCaptionsForMode(const std::string& modeText) {
  if (modeText == "ext") return ColumnCaptions{"Step", "Frequency"};
  if (modeText == "ext random") return ColumnCaptions{"Low", "High"};
  // No captions for other texts such as "net" lets SetMode leave the previous ones standing.
  return std::nullopt;
}

ColumnCaptions EntryLabelsForMode(const std::string& modeText) {
  if (modeText == "ext random") return {"Low", "High"};
  return {"Step:", "Frequency:"};
}

ScheduleRowEditor::ScheduleRowEditor(const TFreqTab& tab, std::size_t inputIndex)
    : inputIndex_(inputIndex), captions_{"Step", "Frequency"} {
  const TFreqRow& row = tab.at(inputIndex);
  if (!row.empty() && row[0].Mode == 1) {
    modeText_ = "ext random";
    captions_ = {"Low", "High"};
  } else {
    modeText_ = "ext";
  }
  // Inserting one by one sorts a row that the schedule holds out of order: steps 20, 5, 20 become
  // 5, 20, 20, the two 20s in their original order.
  for (const TFreqItem& e : row) InsertSorted({std::to_string(e.Step), std::to_string(e.Freq)});
}

std::string ScheduleRowEditor::InputCaption() const {
  return "Input: " + std::to_string(inputIndex_ + 1);
}

std::vector<std::string> ScheduleRowEditor::ModeItems() { return {"ext", "ext random", "net"}; }

void ScheduleRowEditor::SetMode(const std::string& modeText) {
  modeText_ = modeText;
  if (auto c = ColumnCaptionsForMode(modeText)) captions_ = *c;
}

std::size_t ScheduleRowEditor::InsertSorted(const EntryTexts& entry) {
  // After every row that does not sort behind the new one: equal first
  // values keep their order of arrival.
  auto at = std::upper_bound(rows_.begin(), rows_.end(), entry,
                             [](const EntryTexts& a, const EntryTexts& b) {
                               return CompareEntries(a, b) < 0;
                             });
  // The index is taken before the insertion, which may reallocate the vector and invalidate the
  // iterator. With first values 5, 10, 10, 20, a new 10 gets index 3.
  const auto index = static_cast<std::size_t>(at - rows_.begin());
  rows_.insert(at, entry);
  return index;
}

void ScheduleRowEditor::Remove(const std::vector<std::size_t>& indices) {
  // Going from the back keeps the indices still to be visited valid: with 1 and 3 listed, erasing
  // 3 first leaves entry 1 where it was. A duplicate index has no further effect.
  for (std::size_t i = rows_.size(); i-- > 0;)
    if (std::find(indices.begin(), indices.end(), i) != indices.end())
      rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(i));
}

std::size_t ScheduleRowEditor::Replace(std::size_t index, const EntryTexts& entry) {
  EntryTexts& old = rows_.at(index);
  // Overwriting in place matters when several entries share a first value, since reinserting would
  // move this one behind its equals.
  if (CompareEntries(old, entry) == 0) {
    old = entry;
    return index;
  }
  // The reference taken above is invalid from here on. The returned index counts the list without
  // the old entry: in 5, 10, 20, replacing index 0 by 15 gives 10, 15, 20 and returns 1.
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
  return InsertSorted(entry);
}

std::size_t ScheduleRowEditor::StoredCount() const {
  return modeText_ == "ext" ? rows_.size() : std::min<std::size_t>(rows_.size(), 1);
}

bool ScheduleRowEditor::Muted() const {
  // The empty list needs its own test because all_of is true for an empty range.
  if (modeText_ != "ext" || rows_.empty()) return false;
  // Comparing the optional itself keeps a text that does not parse from counting as 0.
  return std::all_of(rows_.begin(), rows_.end(), [](const EntryTexts& r) {
    return ParseWholeNumber(r.Second) == std::int32_t{0};
  });
}

void ScheduleRowEditor::Mute() {
  SetMode("ext");
  rows_.assign(1, EntryTexts{"0", "0"});
}

std::optional<std::string> ScheduleRowEditor::Validate() const {
  if (rows_.empty()) return std::string(kMsgEmptyList);
  for (const EntryTexts& r : rows_)
    if (!ParseWholeNumber(r.First) || !ParseWholeNumber(r.Second))
      return std::string(kMsgNotWhole);
  // Zeros are accepted here, which lets the entry made by Mute pass.
  if (modeText_ == "ext") return std::nullopt;
  // This mode checks every entry for zeros, even though only the first is stored.
  if (modeText_ == "ext random") {
    for (const EntryTexts& r : rows_)
      if (ValueOr0(r.First) == 0 || ValueOr0(r.Second) == 0) return std::string(kMsgZeroValue);
  }
  // Every other mode stores the first row as a random input.
  const std::int32_t low = ValueOr0(rows_[0].First), high = ValueOr0(rows_[0].Second);
  if (low == 0 || high == 0) return std::string(kMsgZeroValue);
  if (low < 0 || high < 0) return std::string(kMsgNegative);
  if (low > high) return std::string(kMsgLowAboveHigh);
  return std::nullopt;
}

// The new row is built completely before it replaces the old one, so an entry that does not parse
// throws with the table unchanged.
void ScheduleRowEditor::StoreInto(TFreqTab& tab) const {
  const bool periodic = modeText_ == "ext";
  const std::size_t count = StoredCount();
  if (count == 0) throw Error(kMsgEmptyList);
  TFreqRow stored(count);
  for (std::size_t r = 0; r < count; ++r) {
    const auto step = ParseWholeNumber(rows_[r].First);
    const auto freq = ParseWholeNumber(rows_[r].Second);
    if (!step || !freq) throw Error(kMsgNotWhole);
    stored[r] = {static_cast<std::uint8_t>(periodic ? 0 : 1), *step, *freq};
  }
  tab.at(inputIndex_) = std::move(stored);
}

}  // namespace vandrel
