// The box in which a dialog rejects its input: titled "Error", one OK
// button, modal over the dialog, which then stays open.
#pragma once

#include <QString>

class QWidget;

namespace vandrel {

void ShowErrorBox(QWidget* parent, const QString& text);
// A message box with the given caption and one OK button.
void ShowMessageBox(QWidget* parent, const QString& caption, const QString& text);

}  // namespace vandrel
