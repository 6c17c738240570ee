// The main window's commands that open dialogs: Options > "Frequencies" and
// "Set initial values", and the two save commands of the Simulation menu.
#pragma once

namespace vandrel {

class TForm1;

// Connects the window's actions to their dialogs; called once by the window.
void InstallDialogCommands(TForm1& form);

}  // namespace vandrel
