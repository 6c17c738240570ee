/*
 * Undoable changes to a simulation, each holding a reference to it, so it must outlive them. The
 * parameter and schedule commands store complete states from before and after, and redo and undo
 * just apply one or the other. The rest command is given no states: its redo records what undo
 * later restores.
 */
#include "gui/edit_commands.h"

#include <QCoreApplication>
#include <cstddef>
#include <utility>

namespace vandrel {

ParametersCommand::ParametersCommand(Simulation& sim, const ParameterValues& before,
                                     const ParameterValues& after)
    : sim_(sim), before_(before), after_(after) {
  const auto params = EditableParameters();
  int changed = -1, count = 0;
  // Both value sets are indexed in the order of EditableParameters. If only index 3 differs, count
  // is 1 and the text names params[3]; with no difference or several, the general text is used and
  // changed is not read.
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (before[i] == after[i]) continue;
    changed = static_cast<int>(i);
    ++count;
  }
  // The key, not a translated name: it is the name the files, the dialog's
  // rows and the lessons use.
  setText(count == 1 ? QCoreApplication::translate("vandrel::EditCommands", "Change %1").arg(QString::fromLatin1(params[std::size_t(changed)].Name))
                     : QCoreApplication::translate("vandrel::EditCommands", "Change model parameters"));
}

void ParametersCommand::redo() { sim_.ChangeParameters(after_); }
void ParametersCommand::undo() { sim_.ChangeParameters(before_); }

ScheduleCommand::ScheduleCommand(Simulation& sim, TFreqTab before, TFreqTab after, bool reprogram)
    : sim_(sim), before_(std::move(before)), after_(std::move(after)), reprogram_(reprogram) {
  std::size_t changed = 0, count = 0;
  // Reads the members, as the arguments have been moved from. With five rows on both sides and
  // only row 2 different, the text says input 3. Growing from four rows to five also gives a count
  // of 1, but the size test below then picks the general text.
  for (std::size_t k = 0; k < after_.size(); ++k) {
    if (k < before_.size() && before_[k] == after_[k]) continue;
    changed = k;
    ++count;
  }
  setText(count == 1 && before_.size() == after_.size()
              ? QCoreApplication::translate("vandrel::EditCommands", "Change frequencies of input %1").arg(changed + 1)
              : QCoreApplication::translate("vandrel::EditCommands", "Change frequencies"));
}

void ScheduleCommand::redo() { sim_.ChangeSchedule(after_, reprogram_); }
void ScheduleCommand::undo() { sim_.ChangeSchedule(before_, reprogram_); }

RestCommand::RestCommand(Simulation& sim) : sim_(sim) { setText(QCoreApplication::translate("vandrel::EditCommands", "Set initial values")); }

// Each redo records the state afresh, so undo is meaningful only after a redo.
void RestCommand::redo() { before_ = sim_.PutCellToRest(); }
void RestCommand::undo() { sim_.RestoreCellRest(before_); }

}  // namespace vandrel
