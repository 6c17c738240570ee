// Editing the stimulus schedule through the texts of the dialogs' lists.
//
// The Frequencies list shows one row per input; the per-input editor holds
// one list row per entry as the two texts the user typed (or that were made
// from the schedule) and turns them into integers only to sort them and to
// store the result. Everything here is free of the window system so the
// dialogs only forward their controls' texts.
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

// One row of the Frequencies list: "Input", "Mode", "Values ".
struct FrequencyListRow {
  std::string Input;
  std::string Mode;
  std::string Values;
  friend bool operator==(const FrequencyListRow&, const FrequencyListRow&) = default;
};

// FillList: one row per schedule row; the first three entries as
// "(Step,Freq)  ", then "..." when the row holds more.
std::vector<FrequencyListRow> FillList(const TFreqTab& tab);

// One row of the per-input list: the "Step" (or "Low") and the "Frequency"
// (or "High") column.
struct FreqListRow {
  std::string First;
  std::string Second;
  friend bool operator==(const FreqListRow&, const FreqListRow&) = default;
};

// ListView1Compare: -1, 0 or 1 by the integer values of the first columns.
// A text that is not a whole number counts as 0.
int ListView1Compare(const FreqListRow& a, const FreqListRow& b);

// OKBtnClick of the insert dialog: the message to show, or none when the two
// texts may become a list row.
std::optional<std::string> CheckInsertedValues(const std::string& first,
                                               const std::string& second);

// The column captions that go with a mode text: "Step"/"Frequency" for
// "ext", "Low"/"High" for "ext random", none for any other text.
struct ColumnCaptions {
  std::string First;
  std::string Second;
  friend bool operator==(const ColumnCaptions&, const ColumnCaptions&) = default;
};
std::optional<ColumnCaptions> CaptionsForMode(const std::string& modeText);
// The insert dialog's field labels under the per-input editor's mode text.
ColumnCaptions InsertLabelsForMode(const std::string& modeText);

// The per-input editor ("Change values dialog") of schedule row InputIndex.
// The list always stands sorted by ListView1Compare; rows with equal first
// values keep the order in which they came (a new row goes after them).
class FreqEditor {
 public:
  // FormShow: mode "ext random" with "Low"/"High" for a mode 1 row,
  // otherwise "ext" with "Step"/"Frequency"; one list row per entry.
  FreqEditor(const TFreqTab& tab, std::size_t inputIndex);

  std::size_t InputIndex() const { return inputIndex_; }
  std::string InputCaption() const;  // "Input: " + InputIndex + 1
  static std::vector<std::string> ModeItems();  // "ext", "ext random", "net"

  const std::string& ModeText() const { return modeText_; }
  // ModeChange: the new mode text; the captions follow "ext" and
  // "ext random" only, the list rows stay.
  void ModeChange(const std::string& modeText);
  const ColumnCaptions& Captions() const { return captions_; }

  const std::vector<FreqListRow>& Rows() const { return rows_; }
  // AddClick's append (the texts unchanged); returns where the row landed.
  std::size_t AddRow(const FreqListRow& row);
  // RemoveClick: deletes every row whose index is listed.
  void RemoveRows(const std::vector<std::size_t>& selected);

  // OKBtnClick: the message to show, or none when the editor may close with
  // OK. An empty list is reported alone: the zero check finds no row then. Beyond the empty-list and zero checks, the row that a
  // random mode ("ext random", "net", any other text) would store must hold
  // two positive frequencies, the low one not above the high one, so no
  // generator divides by zero or draws from a negative range.
  std::optional<std::string> CheckOK() const;

  // EditInput's storing: "ext" stores every list row as mode 0, any other
  // mode text the first list row as mode 1. Call only after CheckOK passed.
  void StoreInto(TFreqTab& tab) const;

 private:
  std::size_t inputIndex_;
  std::string modeText_;
  ColumnCaptions captions_;
  std::vector<FreqListRow> rows_;
};

}  // namespace vandrel
