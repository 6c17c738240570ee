#include "gui/dialogs/model_parameters_dialog.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QPalette>
#include <algorithm>
#include <span>
#include <string_view>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "archive/initial_values.h"
#include "gui/core_texts.h"
#include "gui/dialogs/dialog_fit.h"
#include "gui/dialogs/error_box.h"
#include "platform/error.h"
#include "platform/number_format.h"

namespace vandrel {

namespace {

// The parameter's name as a row shows it: a plain name, with the key that
// files, vandrel-batch's --set and Python use beside it.
QString RowName(const ParameterInfo& p) {
  return QStringLiteral("%1 (%2)").arg(ParameterPlainName(p), QString::fromLatin1(p.Name));
}

// RSP is read and written with the other parameters, but no computation
// reads it: the dialog shows its value, kept for the files, and offers no
// control that would suggest it changes the cell.
bool KeptForFilesOnly(const ParameterInfo& p) { return std::string_view(p.Name) == "RSP"; }

// One row of a parameter grid: name, value, unit, explanation.
QLineEdit* AddRow(QGridLayout* grid, int row, const ParameterInfo& p, const QString& value,
                  bool editable) {
  auto* name = new QLabel(RowName(p));
  auto* field = new QLineEdit(value);
  field->setObjectName(QString::fromLatin1(p.Name));
  field->setReadOnly(!editable);
  field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("-0.000000000000")));
  field->setAlignment(Qt::AlignRight);
  if (!editable) {
    // Shown as text on the dialog's own ground: nothing to type into.
    field->setFocusPolicy(Qt::NoFocus);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    field->setPalette(palette);
  }
  name->setBuddy(field);
  grid->addWidget(name, row, 0);
  grid->addWidget(field, row, 1);
  grid->addWidget(new QLabel(ParameterUnit(p)), row, 2);
  auto* explanation = new QLabel(ParameterExplanation(p));
  explanation->setObjectName(QString::fromLatin1(p.Name) + QStringLiteral("Explanation"));
  grid->addWidget(explanation, row, 3);
  return field;
}

}  // namespace

ModelParametersDialog::ModelParametersDialog(const TNeuron& model, char decimalSeparator,
                                             QWidget* parent)
    : QDialog(parent), separator_(decimalSeparator), values_(ParameterValuesOf(model)) {
  setObjectName(QStringLiteral("ModelParametersDlg"));
  setWindowTitle(tr("Model parameters"));

  auto* layout = new QVBoxLayout(this);
  // The two tables scroll on a screen too small for them; the buttons stay.
  auto* contents = new QWidget;
  contents->setObjectName(QStringLiteral("ParameterTables"));
  auto* tables = new QVBoxLayout(contents);
  tables->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new FittingScrollArea(contents, this), 1);
  auto* editable = new QGroupBox(tr("Cell"), contents);
  editable->setObjectName(QStringLiteral("CellParameters"));
  auto* grid = new QGridLayout(editable);
  const auto params = EditableParameters();
  for (std::size_t i = 0; i < params.size(); ++i)
    fields_[i] = AddRow(grid, static_cast<int>(i), params[i], {}, !KeptForFilesOnly(params[i]));
  grid->setColumnStretch(3, 1);
  tables->addWidget(editable);
  // Both tables line up: names, fields and units in columns of one width.
  const QFontMetrics fm(font());
  int nameWidth = 0, unitWidth = 0;
  for (const std::span<const ParameterInfo> table : {params, FixedParameters()}) {
    for (const ParameterInfo& p : table) {
      nameWidth = std::max(nameWidth, fm.horizontalAdvance(RowName(p)));
      unitWidth = std::max(unitWidth, fm.horizontalAdvance(ParameterUnit(p)));
    }
  }

  auto* fixed = new QGroupBox(tr("Fixed: inputs and drawing"), contents);
  fixed->setObjectName(QStringLiteral("FixedParameters"));
  auto* fixedGrid = new QGridLayout(fixed);
  int row = 0;
  for (const ParameterInfo& p : FixedParameters())
    AddRow(fixedGrid, row++, p, QString::number(FixedParameterValue(model, p)), false);
  fixedGrid->setColumnStretch(3, 1);
  for (QGridLayout* g : {grid, fixedGrid}) {
    g->setColumnMinimumWidth(0, nameWidth + 4);
    g->setColumnMinimumWidth(2, unitWidth + 2);
  }
  tables->addWidget(fixed);

  auto* buttons = new QDialogButtonBox(this);
  okBtn_ = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
  okBtn_->setObjectName(QStringLiteral("OKBtn"));
  okBtn_->setDefault(true);
  cancelBtn_ = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
  cancelBtn_->setObjectName(QStringLiteral("CancelBtn"));
  defaultsBtn_ = buttons->addButton(tr("Defaults"), QDialogButtonBox::ResetRole);
  defaultsBtn_->setObjectName(QStringLiteral("DefaultsBtn"));
  for (QPushButton* b : {cancelBtn_, defaultsBtn_}) b->setAutoDefault(false);
  connect(okBtn_, &QPushButton::clicked, this, &ModelParametersDialog::AcceptValues);
  connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
  connect(defaultsBtn_, &QPushButton::clicked, this, [this] { Show(DefaultParameterValues()); });
  layout->addWidget(buttons);

  Show(values_);
  FitDialogToScreen(*this);
}

void ModelParametersDialog::Show(const ParameterValues& values) {
  const auto params = EditableParameters();
  for (std::size_t i = 0; i < params.size(); ++i)
    fields_[i]->setText(
        QString::fromStdString(FormatParameterValue(params[i], values[i], separator_)));
}

void ModelParametersDialog::AcceptValues() {
  // Every field is read and the set checked before the dialog closes; the
  // first fault is shown and its field gets the focus.
  const auto params = EditableParameters();
  ParameterValues values{};
  for (std::size_t i = 0; i < params.size(); ++i) {
    try {
      values[i] = ParseParameterValue(params[i], fields_[i]->text().toStdString(), separator_);
    } catch (const Error& e) {
      fields_[i]->setFocus();
      ShowErrorBox(this, QString::fromStdString(e.what()));
      return;
    }
  }
  if (const auto fault = FindParameterFault(values, separator_)) {
    fields_[fault->Index]->setFocus();
    ShowErrorBox(this, QString::fromStdString(fault->Message));
    return;
  }
  values_ = values;
  accept();
}

std::optional<ParameterValues> ModelParametersDialog::Ask(const TNeuron& model,
                                                          char decimalSeparator, QWidget* parent) {
  ModelParametersDialog dlg(model, decimalSeparator, parent);
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  return dlg.values_;
}

}  // namespace vandrel
