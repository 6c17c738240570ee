#include "gui/dialogs/dialog_commands.h"

#include <QAction>

#include "gui/application.h"
#include "gui/dialogs/config_dialog.h"
#include "gui/dialogs/const_dialog.h"
#include "gui/dialogs/save_dialog.h"
#include "gui/main_window.h"

namespace vandrel {

void InstallDialogCommands(TForm1& form) {
  QObject::connect(form.Setfrequency1(), &QAction::triggered, &form, [&form] {
    Guarded([&] { ShowFrequenciesDialog(form.simulation().Stim, &form); });
  });
  QObject::connect(form.Setinitialvalues1(), &QAction::triggered, &form, [&form] {
    Guarded([&] {
      ShowInitialValuesDialog(form.simulation().TheNeuron, form.simulation().DecimalSeparator, &form);
    });
    form.ShowState();
  });

  // A run can be saved at any moment, so saving is offered from the start;
  // "&Save" follows the save state (a confirmed save enables it, New not).
  form.Savetodatabase1()->setEnabled(true);
  QObject::connect(form.Savetodatabase1(), &QAction::triggered, &form, [&form] {
    Guarded([&] { Savetodatabase1Click(form.simulation(), &form); });
    form.ShowState();
  });
  QObject::connect(form.Save1(), &QAction::triggered, &form, [&form] {
    Guarded([&] { Save1Click(form.simulation(), &form); });
    form.ShowState();
  });
}

}  // namespace vandrel
