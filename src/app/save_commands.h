// "&Save as a new database" and "&Save" without their windows.
//
// "Save as a new database" is three calls, so that the save dialog can sit
// between them: BeginSaveAsNew makes SimulationName; the dialog's Save button
// runs ConfirmSaveDialog (directories and "desc.txt"; an Error keeps the
// dialog's result Cancel and the command ends there, nothing further written
// and the save state unchanged); a confirmed dialog is followed by
// FinishSaveAsNew (the file set). SaveAsNewDatabase runs all three for a
// caller without a dialog.
#pragma once

#include <string>

#include "app/simulation.h"
#include "archive/date_time.h"
#include "archive/file_set.h"

namespace vandrel {

inline constexpr const char* kSavedMessage = "Saved to database";
inline constexpr const char* kSavedCaption = "Success";

// SimulationName := date + " " + time of now; returns it for the dialog.
const std::string& BeginSaveAsNew(Simulation& sim, const Clock& clock = LocalDateTime);

// The dialog's Save button: creates the base directory (pathText) and the
// simulation directory for simName, writes "desc.txt" with the end date and
// time taken now, and returns the simulation directory (ending with '/').
// Throws Error: kEmptyBaseDirMessage, a path with a NUL byte (CheckNoNulByte,
// before anything is made), "Cannot crate " + base directory,
// "Cannot create " + simulation directory, or the failure of "desc.txt".
std::string ConfirmSaveDialog(const std::string& pathText, const std::string& simName,
                              const std::string& description, const Clock& clock = LocalDateTime);

// After a confirmed dialog: DatabaseDir := targetDir and SaveLinearCharts as
// chosen, then the file set; only when every file was written is "&Save"
// enabled, the simulation marked kept (Simulation::MarkKept) and
// kSavedMessage returned. A file that cannot be written throws
// its Error and leaves "&Save" as it was.
std::string FinishSaveAsNew(Simulation& sim, const std::string& targetDir, bool saveLinearCharts);

// The whole command; returns the simulation directory.
std::string SaveAsNewDatabase(Simulation& sim, const std::string& pathText,
                              const std::string& description, bool saveLinearCharts,
                              const Clock& clock = LocalDateTime);

// "&Save": the file set again into DatabaseDir, with the SaveLinearCharts of
// the last confirmed dialog; "desc.txt" and the save state stay. Marks the
// simulation kept and returns kSavedMessage. Throws Error when no "Save as a new database" was confirmed
// since the last New, or when a file cannot be written.
std::string SaveAgain(Simulation& sim);

}  // namespace vandrel
