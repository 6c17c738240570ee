// "Set initial values dialog": the cell's parameters as a read-only table.
// OK puts the cell's dynamic state to rest; Cancel changes nothing.
#pragma once

#include <QDialog>

#include "model/neuron.h"

class QFrame;
class QPushButton;
class QTableWidget;

namespace vandrel {

class InitialValuesDialog : public QDialog {
  Q_OBJECT

 public:
  // Runs the dialog modally on the model's parameters, reals shown with
  // decimalSeparator (the user's). True on OK, after which the caller puts
  // the cell to rest.
  static bool Ask(const TNeuron& model, char decimalSeparator, QWidget* parent);

 protected:
  void showEvent(QShowEvent* event) override;  // FormShow

 private:
  InitialValuesDialog(const TNeuron& model, char decimalSeparator, QWidget* parent);
  void FillTable();
  void FitTable();

  const TNeuron& model_;
  char decimalSeparator_;
  QFrame* bevel1_;
  QTableWidget* le_;
  QPushButton* okBtn_;
  QPushButton* cancelBtn_;
};

}  // namespace vandrel
