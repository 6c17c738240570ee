#include "gui/dialogs/dialog_commands.h"

#include <QAction>

#include "gui/application.h"
#include "gui/dialogs/config_dialog.h"
#include "gui/dialogs/const_dialog.h"
#include "gui/dialogs/save_dialog.h"
#include "gui/dialogs/view_commands.h"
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

  // The picture commands of a view window join it when the window opens;
  // these run after the window's own View menu handlers.
  auto* linear = form.findChild<QAction*>(QStringLiteral("Linearchart1"));
  QObject::connect(linear, &QAction::triggered, &form, [&form] {
    if (TlinearViewer* v = form.linearViewer()) InstallLinearViewCommands(*v);
  });
  auto* phase = form.findChild<QAction*>(QStringLiteral("Phasechart1"));
  QObject::connect(phase, &QAction::triggered, &form, [&form] {
    if (TphaseViewer* v = form.phaseViewer()) InstallPhaseViewCommands(*v, form.simulation());
  });
}

}  // namespace vandrel
