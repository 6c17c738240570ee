// "Frequencies": the whole stimulus schedule in one table. Each input's row
// holds its mode, a Mute check and the captions of its entries, whose rows
// stand beneath it; every cell is edited where it stands, and entry rows are
// added and removed in place. What may be typed, how the entries sort and
// what is stored are the schedule editor's rules (app/schedule_editing.h):
// the dialog hands it the cells' texts and shows its messages.
#pragma once

#include <optional>
#include <vector>

#include <QDialog>

#include "app/schedule_editing.h"
#include "model/stimulus.h"

class QLabel;
class QModelIndex;
class QPushButton;
class QTreeWidgetItem;

namespace vandrel {

class ScheduleTree;

class FrequenciesDialog : public QDialog {
  Q_OBJECT

 public:
  // Runs the dialog modally on a copy of freqTab. On OK, the schedule as
  // edited: every input changed in the dialog as its row editor stores it
  // (after its checks passed), every other input as it was. None on Cancel.
  static std::optional<TFreqTab> Edit(const TFreqTab& freqTab, QWidget* parent);

 protected:
  // Neither button answers Enter or Escape: Enter belongs to the table.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // An input as edited here: its row editor, the entries added in place
  // and not complete yet, and what Mute took away, given back by unticking.
  struct InputRow {
    ScheduleRowEditor editor;
    std::vector<EntryTexts> fresh;
    bool changed = false;
    struct Unmuted {
      ScheduleRowEditor editor;
      std::vector<EntryTexts> fresh;
      bool changed;
    };
    std::optional<Unmuted> unmuted;

    // An edit other than Mute: the input is to be stored, and unticking
    // Mute no longer gives back what it took (the entries were edited since).
    void EditedByHand() {
      changed = true;
      unmuted.reset();
    }
  };

  FrequenciesDialog(const TFreqTab& freqTab, QWidget* parent);

  // Brings input i's rows up to date with its editor.
  void ShowInput(std::size_t i);
  // The input a row belongs to (its own row or one of its entries').
  std::size_t InputOf(const QTreeWidgetItem* item) const;
  void Edited(const QModelIndex& cell, const QString& text, int how);
  // Puts the typed text into an entry's cell (an entry or a new one);
  // returns the row where the entry stands afterwards, none when refused.
  std::optional<int> EditEntry(const QModelIndex& cell, const QString& text);
  void MuteToggled(QTreeWidgetItem* item, int column);
  void AddEntry();
  void RemoveEntries();
  void AcceptSchedule();
  // A refused edit's message, shown once no editor is open.
  void Refuse(const std::string& message, const QModelIndex& cell);
  void ShowRefusal();

  TFreqTab original_;
  std::vector<InputRow> inputs_;
  std::optional<std::string> refusal_;
  std::optional<TFreqTab> result_;

  ScheduleTree* table_;
  QLabel* hint_;
  QPushButton* add_;
  QPushButton* remove_;
  QPushButton* button1_;
  QPushButton* button2_;
};

}  // namespace vandrel
