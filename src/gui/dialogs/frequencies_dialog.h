// "Frequencies": one list row per input with its mode and first entries. A
// double click on a row, or Enter on the selected row, edits that input.
#pragma once

#include <QDialog>

#include "model/stimulus.h"

class QPushButton;
class QTableWidget;

namespace vandrel {

class FrequenciesDialog : public QDialog {
  Q_OBJECT

 public:
  // Runs the dialog modally on the live schedule. An input's editor closed
  // with OK stores its row at once, whatever the dialog's own answer. True
  // when the dialog closed with OK, after which the caller reprograms the
  // generators.
  static bool Edit(TFreqTab& freqTab, QWidget* parent);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  FrequenciesDialog(TFreqTab& freqTabRef, QWidget* parent);
  void FillList();
  // Opens the per-input dialog on schedule row index (-1: nothing) and, on
  // its OK, stores the edited list into that row of the live schedule.
  void EditInput(int index);
  // Edits the list's selected row.
  void EditSelectedInput();

  TFreqTab& freqTabRef_;
  QTableWidget* listView1_;
  QPushButton* button1_;
  QPushButton* button2_;
};

}  // namespace vandrel
