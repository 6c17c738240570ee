// "Insert values dialog": two fields for one new entry of the per-input list.
// OK refuses empty fields and texts that are not whole numbers and stays open.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vandrel {

class TinsFreqDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TinsFreqDlg(QWidget* parent = nullptr);
  ~TinsFreqDlg() override;
  static TinsFreqDlg* Instance() { return instance_; }

  // The field labels: "Step:"/"Frequency:" or "Low"/"High".
  void SetLabels(const QString& first, const QString& second);

  QLabel* stepLabel;
  QLineEdit* step;
  QLabel* initLabel;
  QLineEdit* init;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 private:
  void OKBtnClick();
  static TinsFreqDlg* instance_;
};

}  // namespace vandrel
