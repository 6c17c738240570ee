// "Set initial values dialog": the cell's parameters as a read-only table.
// OK puts the cell's dynamic state to rest; Cancel changes nothing.
#pragma once

#include <QDialog>

#include "model/neuron.h"

class QFrame;
class QPushButton;
class QTableWidget;

namespace vandrel {

class TConstDlg : public QDialog {
  Q_OBJECT

 public:
  // Reals are shown with decimalSeparator, the user's.
  TConstDlg(const TNeuron& model, char decimalSeparator, QWidget* parent = nullptr);
  ~TConstDlg() override;  // FormDestroy: forgets the single instance

  // The dialog that exists at the moment, if any.
  static TConstDlg* Instance() { return instance_; }

  QFrame* Bevel1;
  QTableWidget* LE;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 protected:
  void showEvent(QShowEvent* event) override;  // FormShow

 private:
  void FillTable();
  void FitTable();

  const TNeuron& model_;
  char decimalSeparator_;
  static TConstDlg* instance_;
};

// Runs the dialog modally on the model; OK calls ResetState. Does nothing
// while an instance exists.
void ShowInitialValuesDialog(TNeuron& model, char decimalSeparator, QWidget* parent = nullptr);

}  // namespace vandrel
