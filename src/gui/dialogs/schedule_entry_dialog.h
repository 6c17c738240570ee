// "Insert values dialog": two fields for one new entry of the per-input list.
// OK refuses empty fields and texts that are not whole numbers and stays open.
#pragma once

#include <optional>

#include <QDialog>

#include "app/schedule_editing.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vandrel {

class ScheduleEntryDialog : public QDialog {
  Q_OBJECT

 public:
  // Runs the dialog modally with the given field labels ("Step:"/"Frequency:"
  // or "Low"/"High"); the two texts as typed on OK, none on Cancel.
  static std::optional<EntryTexts> Ask(const ColumnCaptions& labels, QWidget* parent);

 private:
  explicit ScheduleEntryDialog(const ColumnCaptions& labels, QWidget* parent);
  void AcceptEntries();

  QLabel* stepLabel_;
  QLineEdit* step_;
  QLabel* initLabel_;
  QLineEdit* init_;
  QPushButton* okBtn_;
  QPushButton* cancelBtn_;
};

}  // namespace vandrel
