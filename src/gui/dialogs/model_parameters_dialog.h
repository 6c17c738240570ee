// "Model parameters": the cell's editable parameters as fields, each with
// its unit and a one-line explanation, and the fixed ones shown read-only.
// OK checks every field before anything changes: the first value that is not
// a number or outside its range is named in an error box and the dialog
// stays open with the user's text. "Defaults" puts the default values into
// the fields; Cancel changes nothing.
#pragma once

#include <array>
#include <optional>

#include <QDialog>

#include "model/cell_parameters.h"
#include "model/neuron.h"

class QLineEdit;
class QPushButton;

namespace vandrel {

class ModelParametersDialog : public QDialog {
  Q_OBJECT

 public:
  // Runs the dialog modally on the model's parameters, its numbers in the
  // user's form (decimalSeparator). The checked values on OK, for the
  // caller to apply; nothing on Cancel.
  static std::optional<ParameterValues> Ask(const TNeuron& model, char decimalSeparator,
                                            QWidget* parent);

 private:
  ModelParametersDialog(const TNeuron& model, char decimalSeparator, QWidget* parent);
  void Show(const ParameterValues& values);
  void AcceptValues();

  char separator_;
  ParameterValues values_{};
  std::array<QLineEdit*, kEditableParameterCount> fields_{};
  QPushButton* okBtn_;
  QPushButton* cancelBtn_;
  QPushButton* defaultsBtn_;
};

}  // namespace vandrel
