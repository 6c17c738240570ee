// "Saving simulation to database": the base directory, a description and
// whether to include the linear chart pages. Its Save button creates the
// simulation directory and writes "desc.txt"; the rest of the save follows
// only when that succeeded.
#pragma once

#include <string>

#include <QDialog>

#include "app/simulation.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vandrel {

class TForm2 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* parent = nullptr);
  ~TForm2() override;  // FormDestroy
  static TForm2* Instance() { return instance_; }

  QLabel* pathLabel;
  QLineEdit* path;
  QLabel* Label1;
  QPlainTextEdit* Memo1;
  QCheckBox* CheckBox1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;

  std::string SimName;    // set by the caller before showing
  std::string TargetDir;  // the simulation directory once Save succeeded

 private:
  void BitBtn2Click();
  static TForm2* instance_;
};

struct SaveDialogResult {
  bool confirmed = false;
  std::string targetDir;
  bool saveLinearCharts = false;
};

// Runs the dialog for sim's SimulationName. Not confirmed when an instance
// exists already, on Cancel, and when the Save button failed.
SaveDialogResult ShowSaveDialog(const Simulation& sim, QWidget* parent = nullptr);

// "&Save as a new database" and "&Save" with their messages. A file that
// cannot be written throws its Error; the files before it stay.
void Savetodatabase1Click(Simulation& sim, QWidget* parent = nullptr);
void Save1Click(Simulation& sim, QWidget* parent = nullptr);

}  // namespace vandrel
