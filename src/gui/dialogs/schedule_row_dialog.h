// "Change values dialog": the mode and the entries of one schedule row, with
// Add and Remove. Works on the row's texts; the caller stores the result.
#pragma once

#include <optional>

#include <QDialog>

#include "app/schedule_editing.h"
#include "model/stimulus.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace vandrel {

class ScheduleRowDialog : public QDialog {
  Q_OBJECT

 public:
  // Runs the dialog modally on schedule row inputIndex of freqTab, which it
  // does not change. The list as edited on OK (it passed Validate), none on
  // Cancel.
  static std::optional<ScheduleRowEditor> Edit(const TFreqTab& freqTab, std::size_t inputIndex,
                                        QWidget* parent);

 protected:
  void showEvent(QShowEvent* event) override;  // FormShow

 private:
  ScheduleRowDialog(const TFreqTab& freqTabRef, std::size_t inputIndex, QWidget* parent);
  void ModeChange(const QString& text);
  void AddEntry();
  void RemoveEntry();
  void AcceptEntries();
  void ShowRows();
  void ShowCaptions();

  const TFreqTab& freqTabRef_;
  std::size_t inputIndex_;
  std::optional<ScheduleRowEditor> editor_;

  QLabel* input_;
  QLabel* label1_;
  QComboBox* mode_;
  QLabel* label2_;
  QTableWidget* listView1_;
  QPushButton* add_;
  QPushButton* remove_;
  QPushButton* okBtn_;
  QPushButton* cancelBtn_;
};

}  // namespace vandrel
