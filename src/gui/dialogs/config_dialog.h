// "Frequencies": one list row per input with its mode and first entries. A
// double click on a row, or Enter on the selected row, edits that input.
#pragma once

#include <QDialog>

#include "model/stimulus.h"

class QPushButton;
class QTableWidget;

namespace vandrel {

class TConfigDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TConfigDlg(TFreqTab& freqTabRef, QWidget* parent = nullptr);
  ~TConfigDlg() override;
  static TConfigDlg* Instance() { return instance_; }

  void FillList();
  // Opens the per-input dialog on schedule row index (-1: nothing) and, on
  // its OK, stores the edited list into that row of the live schedule.
  void EditInput(int index);
  // Edits the list's selected row.
  void ListView1DblClick();

  QTableWidget* ListView1;
  QPushButton* Button1;
  QPushButton* Button2;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TFreqTab& freqTabRef_;
  static TConfigDlg* instance_;
};

// Runs the Frequencies dialog on the stimulus's schedule; OK reprograms every
// generator from entry 0 of its row. Does nothing while an instance exists.
void ShowFrequenciesDialog(Stimulus& stim, QWidget* parent = nullptr);

}  // namespace vandrel
