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

class TFreqDlg : public QDialog {
  Q_OBJECT

 public:
  TFreqDlg(const TFreqTab& freqTabRef, std::size_t inputIndex, QWidget* parent = nullptr);
  ~TFreqDlg() override;
  static TFreqDlg* Instance() { return instance_; }

  // The list as edited; valid once the dialog has been shown.
  const ScheduleRowEditor& Editor() const { return *editor_; }

  QLabel* Input;
  QLabel* Label1;
  QComboBox* Mode;
  QLabel* Label2;
  QTableWidget* ListView1;
  QPushButton* Add;
  QPushButton* Remove;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 protected:
  void showEvent(QShowEvent* event) override;  // FormShow

 private:
  void ModeChange(const QString& text);
  void AddClick();
  void RemoveClick();
  void OKBtnClick();
  void ShowRows();
  void ShowCaptions();

  const TFreqTab& freqTabRef_;
  std::size_t inputIndex_;
  std::optional<ScheduleRowEditor> editor_;
  static TFreqDlg* instance_;
};

}  // namespace vandrel
