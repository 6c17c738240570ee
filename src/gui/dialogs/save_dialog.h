// "Saving simulation to database": the base directory (typed, or chosen with
// the "..." button beside it), a description and whether to include the
// linear chart pages. Its Save button creates the
// simulation directory and writes "desc.txt"; the rest of the save follows
// only when that succeeded.
#pragma once

#include <string>

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vandrel {

struct SaveDialogResult {
  bool confirmed = false;
  std::string targetDir;  // the simulation directory, ending with '/'
  bool saveLinearCharts = false;
  std::string description;  // as "desc.txt" holds it, in the local 8-bit form
};

class SaveDialog : public QDialog {
  Q_OBJECT

 public:
  // Runs the dialog modally for the simulation named simName. Not confirmed
  // on Cancel and when the Save button failed (its error already shown).
  static SaveDialogResult Ask(const std::string& simName, QWidget* parent);

 private:
  SaveDialog(const std::string& simName, QWidget* parent);
  void SaveDescription();

  std::string simName_;
  std::string targetDir_;  // the simulation directory once Save succeeded

  QLabel* pathLabel_;
  QLineEdit* path_;
  QPushButton* browse_;  // "...": a folder chooser for the path
  QLabel* label1_;
  QPlainTextEdit* memo1_;
  QCheckBox* checkBox1_;
  QPushButton* bitBtn2_;
  QPushButton* bitBtn3_;
};

}  // namespace vandrel
