/*
 * Builds a message box with a single OK button and runs it modally, so each function returns only
 * after the user has closed the box.
 */
#include "gui/dialogs/error_box.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace vandrel {

void ShowErrorBox(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("vandrel::ErrorBox", "Error"), text, QMessageBox::Ok, parent);
  box.exec();
}

void ShowMessageBox(QWidget* parent, const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace vandrel
