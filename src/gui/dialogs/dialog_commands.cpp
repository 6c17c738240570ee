#include "gui/dialogs/dialog_commands.h"

#include <QAction>

#include "gui/application.h"
#include "gui/dialogs/config_dialog.h"
#include "gui/dialogs/const_dialog.h"
#include "gui/main_window.h"

namespace vandrel {

void InstallDialogCommands(TForm1& form) {
  QObject::connect(form.Setfrequency1(), &QAction::triggered, &form, [&form] {
    Guarded([&] { ShowFrequenciesDialog(form.simulation().Stim, &form); });
  });
  QObject::connect(form.Setinitialvalues1(), &QAction::triggered, &form, [&form] {
    Guarded([&] { ShowInitialValuesDialog(form.simulation().TheNeuron, &form); });
    form.ShowState();
  });
}

}  // namespace vandrel
