// Editing the stimulus schedule as texts.
//
// The overview lists one row per input; the row editor holds one entry per
// schedule entry as the two texts the user typed (or that were made from the
// schedule) and turns them into integers only to sort them, to check them
// and to store the result. Everything here is free of the window system so
// the dialogs only forward their controls' texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/stimulus.h"

namespace vandrel {

// Messages of the editors, shown in a box titled "Error".
inline constexpr const char* kMsgEmptyList = "It should be at least one frequency for given input";
inline constexpr const char* kMsgZeroValue = "Wrong data. There should not be any zero values!";
inline constexpr const char* kMsgFillAll = "Please fill all fields.";
inline constexpr const char* kMsgNotWhole = "Wrong data. Both values must be whole numbers.";
inline constexpr const char* kMsgNegative =
    "Wrong data. The frequencies of a random input must not be negative!";
inline constexpr const char* kMsgLowAboveHigh =
    "Wrong data. The low frequency must not be above the high one!";

// A row of the schedule's overview list: "Input", "Mode", "Values ".
struct InputListRow {
  std::string Input;
  std::string Mode;
  std::string Values;
  friend bool operator==(const InputListRow&, const InputListRow&) = default;
};

// The overview list: one row per schedule row; the first three entries as
// "(Step,Freq)  ", then "..." when the row holds more.
std::vector<InputListRow> InputListRows(const TFreqTab& tab);

// One entry of a schedule row as the user typed it: the "Step" (or "Low")
// and the "Frequency" (or "High") text.
struct EntryTexts {
  std::string First;
  std::string Second;
  friend bool operator==(const EntryTexts&, const EntryTexts&) = default;
};

// The entries' sort order: -1, 0 or 1 by the integer values of the first
// texts. A text that is not a whole number counts as 0.
int CompareEntries(const EntryTexts& a, const EntryTexts& b);

// A new entry's two texts: the message to show, or none when they may
// become an entry (both filled, both whole numbers).
std::optional<std::string> ValidateEntry(const std::string& first, const std::string& second);

// The column captions that go with a mode text: "Step"/"Frequency" for
// "ext", "Low"/"High" for "ext random", none for any other text.
struct ColumnCaptions {
  std::string First;
  std::string Second;
  friend bool operator==(const ColumnCaptions&, const ColumnCaptions&) = default;
};
std::optional<ColumnCaptions> ColumnCaptionsForMode(const std::string& modeText);
// The labels of a new entry's two fields under the row's mode text.
ColumnCaptions EntryLabelsForMode(const std::string& modeText);

// Editing schedule row InputIndex as texts. The entries always stand sorted
// by CompareEntries; entries with equal first values keep the order in which
// they came (a new one goes after them).
class ScheduleRowEditor {
 public:
  // Loads the row: mode "ext random" with "Low"/"High" for a mode 1 row,
  // otherwise "ext" with "Step"/"Frequency"; one entry per schedule entry.
  // Throws std::out_of_range when the schedule has no such row.
  ScheduleRowEditor(const TFreqTab& tab, std::size_t inputIndex);

  // The row edited, from 0.
  std::size_t InputIndex() const { return inputIndex_; }
  std::string InputCaption() const;  // "Input: " + InputIndex + 1
  static std::vector<std::string> ModeItems();  // "ext", "ext random", "net"

  // The mode as the user chose or typed it.
  const std::string& ModeText() const { return modeText_; }
  // A new mode text; the captions follow "ext" and "ext random" only, the
  // entries stay.
  void SetMode(const std::string& modeText);
  // The entry columns' captions under the current mode.
  const ColumnCaptions& Captions() const { return captions_; }

  // The entries as texts, sorted.
  const std::vector<EntryTexts>& Entries() const { return rows_; }
  // Inserts the entry (texts unchanged) at its sorted place; returns that index.
  std::size_t InsertSorted(const EntryTexts& entry);
  // Deletes every entry whose index is listed; other indices are ignored.
  void Remove(const std::vector<std::size_t>& indices);
  // Puts new texts into entry index (an entry edited in place); returns
  // where it then stands. An entry whose first value compares equal to the
  // old one keeps its place; otherwise it goes to its sorted place as a new
  // entry would, after the entries equal to it. Throws std::out_of_range
  // when there is no such entry.
  std::size_t Replace(std::size_t index, const EntryTexts& entry);
  // How many entries, from the first, StoreInto keeps: every entry under
  // "ext", only the first under any other mode.
  std::size_t StoredCount() const;

  // Whether the row as edited keeps its input silent: mode "ext" and every
  // entry's frequency the whole number 0 (a periodic frequency 0 never
  // fires). A row without entries is not.
  bool Muted() const;
  // Silences the input as a schedule file can hold it: mode "ext" with the
  // single entry step 0, frequency 0.
  void Mute();

  // The message to show, or none when the row may be stored. An empty list
  // is reported alone: the zero check finds no entry then. Beyond the
  // empty-list and zero checks, the entry that a random mode ("ext random",
  // "net", any other text) would store must hold two positive frequencies,
  // the low one not above the high one, so no generator divides by zero or
  // draws from a negative range.
  std::optional<std::string> Validate() const;

  // Stores the row into the schedule: "ext" stores every entry as mode 0,
  // any other mode text the first entry as mode 1. Call only after Validate
  // passed (otherwise throws Error with its message).
  void StoreInto(TFreqTab& tab) const;

 private:
  std::size_t inputIndex_;
  std::string modeText_;
  ColumnCaptions captions_;
  std::vector<EntryTexts> rows_;
};

}  // namespace vandrel
